#!/usr/bin/env bash
# Cross-builds for mingw-w64 the libraries of the memorial (--pdf, --svg) that
# Debian ships for Linux only: libpng, FreeType, pixman and cairo, and of the
# window (--janela), SDL2, from
# Debian's own source packages of this release (apt-get source, with Debian's
# patches applied), as static libraries under CACHE/x86_64-w64-mingw32. zlib
# is Debian's libz-mingw-w64-dev. cairo is built without fontconfig: the
# memorial hands it its font's files (src/outputs/memorial/mono_font_files.cpp).
#
# usage: tools/windows/build-deps.sh CACHE
#
# A library already in the cache (its stamp file present) is not built again,
# so CI and a developer's machine build each once.
set -euo pipefail
cache=$(mkdir -p "$1" && cd "$1" && pwd)
host=x86_64-w64-mingw32
prefix=$cache/$host
jobs=$(nproc)
mkdir -p "$cache/sources" "$cache/apt/lists/partial" "$prefix"

# The source packages come from the release this machine runs, through a
# private apt configuration: the machine's own lists are left as they are.
suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
echo "deb-src http://deb.debian.org/debian $suite main" > "$cache/apt/sources.list"
echo "deb-src http://deb.debian.org/debian-security $suite-security main" >> "$cache/apt/sources.list"
apt_opts=(-o "Dir::Etc::SourceList=$cache/apt/sources.list" -o Dir::Etc::SourceParts=/dev/null
          -o "Dir::State::Lists=$cache/apt/lists" -o Debug::NoLocking=1)
lists_ready=""

# The version of source package $1 that this machine's Linux library $2 was
# built from (empty when it is not installed: the newest of the release), so
# that the Windows memorial is made by the same code as the Linux one.
pinned() {
  dpkg-query -W -f '${source:Version}' "$2" 2>/dev/null || true
}

# Unpacks source package $1 (at the version of Linux library $2) into
# sources/, once; prints its folder.
unpack() {
  local pkg=$1 version
  version=$(pinned "$1" "$2")
  local dir
  dir=$(find "$cache/sources" -maxdepth 1 -mindepth 1 -type d -name "$pkg-*" | head -1)
  if [ -z "$dir" ]; then
    if [ -z "$lists_ready" ]; then
      apt-get "${apt_opts[@]}" update >&2
      lists_ready=1
    fi
    # The archive keeps only the newest update of a release: when the
    # installed version has gone, that one.
    (cd "$cache/sources" && { apt-get "${apt_opts[@]}" source --download-only "$pkg${version:+=$version}" >&2 ||
                              apt-get "${apt_opts[@]}" source --download-only "$pkg" >&2 || true; })
    local dsc
    dsc=$(ls "$cache/sources/${pkg}"_*.dsc | head -1)
    if ! (cd "$cache/sources" && dpkg-source --no-check -x "$dsc" >&2); then
      # A source package whose Debian diff the archive no longer serves: the
      # original tarball, which holds the whole library.
      local orig
      orig=$(ls "$cache/sources/${pkg}"_*.orig.tar.* | head -1)
      (cd "$cache/sources" && tar xf "$orig")
    fi
    dir=$(find "$cache/sources" -maxdepth 1 -mindepth 1 -type d -name "$pkg-*" | head -1)
  fi
  echo "$dir"
}

export PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig:/usr/$host/lib/pkgconfig
export PKG_CONFIG_PATH=""
export CC=$host-gcc-posix CXX=$host-g++-posix AR=$host-ar RANLIB=$host-ranlib STRIP=$host-strip
export CPPFLAGS="-I$prefix/include -I/usr/$host/include" LDFLAGS="-L$prefix/lib"
export CFLAGS="-O2"
conf=(--host=$host --prefix="$prefix" --enable-static --disable-shared)

# True when library $1 is already in the cache.
built() { [ -e "$prefix/.built-$1" ]; }
# Marks library $1 built, and keeps the terms of its source package $2 (as
# Debian states them, or its own COPYING where only the original tarball
# could be had) for the Windows zip's licencas/ folder.
stamp() {
  mkdir -p "$prefix/share/licencas"
  if [ -e "$2/debian/copyright" ]; then
    cp "$2/debian/copyright" "$prefix/share/licencas/$1.txt"
  else
    cp "$2/COPYING" "$prefix/share/licencas/$1.txt"
  fi
  touch "$prefix/.built-$1"
  echo "=== $1 built" >&2
}

if ! built libpng; then
  d=$(unpack libpng1.6 libpng16-16)
  (cd "$d" && ./configure "${conf[@]}" && make -j"$jobs" && make install) >"$cache/libpng.log" 2>&1
  stamp libpng "$d"
fi
if ! built freetype; then
  d=$(unpack freetype libfreetype6)
  (cd "$d" && ./configure "${conf[@]}" --with-zlib=yes --with-png=no --with-bzip2=no \
     --with-harfbuzz=no --with-brotli=no && make -j"$jobs" && make install) >"$cache/freetype.log" 2>&1
  stamp freetype "$d"
fi
if ! built pixman; then
  d=$(unpack pixman libpixman-1-0)
  cat > "$cache/meson-cross.txt" <<CROSS
[binaries]
c = '$host-gcc-posix'
ar = '$host-ar'
strip = '$host-strip'
pkgconfig = 'pkg-config'
[host_machine]
system = 'windows'
cpu_family = 'x86_64'
cpu = 'x86_64'
endian = 'little'
CROSS
  rm -rf "$d/build-mingw"
  (cd "$d" && meson setup build-mingw --cross-file "$cache/meson-cross.txt" --prefix="$prefix" \
     --libdir=lib --default-library=static --buildtype=release -Dtests=disabled -Dgtk=disabled \
     -Dlibpng=disabled -Dopenmp=disabled && ninja -C build-mingw install) >"$cache/pixman.log" 2>&1
  stamp pixman "$d"
fi
# cairo writes the numbers of an SVG file with printf: mingw-w64's own
# printf (__USE_MINGW_ANSI_STDIO) rounds a half as the Linux C library does
# (to even), where the system's msvcrt rounds it up (441.601562 against
# 441.601563), so that the drawings are the same files on both systems.
# cairo's header sends snprintf to msvcrt's _snprintf on Windows: that line
# is taken out, mingw-w64 having the C99 function.
if ! built cairo; then
  d=$(unpack cairo libcairo2)
  # Debian's patches change cairo's configure.ac and Makefile.am, so its
  # build system is made again first, as Debian's own build does (its
  # documentation is not built, so gtk-doc's step is passed over).
  # Debian's patch that limits the exported symbols of the Linux shared
  # library is taken back: on Windows libtool already exports by a .def file
  # and refuses a second list, and a static library exports nothing.
  (cd "$d" && if ! [ -e .export-symbols-reverted ]; then
     patch -R -p1 < debian/patches/03_export-symbols.patch && touch .export-symbols-reverted; fi &&
     sed -i '/^#define snprintf _snprintf$/d; /^#define vsnprintf _vsnprintf$/d' src/cairo-compiler-private.h &&
     GTKDOCIZE=true autoreconf -fi) >"$cache/cairo.log" 2>&1
  (cd "$d" && ./configure "${conf[@]}" --enable-pdf --enable-svg --enable-png --enable-ft --enable-fc=no \
     --enable-ps=no --enable-script=no --enable-interpreter=no --enable-trace=no --enable-xlib=no \
     --enable-xcb=no --enable-gobject=no --enable-full-testing=no --disable-gtk-doc \
     CFLAGS="-O2 -DCAIRO_WIN32_STATIC_BUILD -D__USE_MINGW_ANSI_STDIO=1" && make -j"$jobs" -C src && make -C src install &&
     make install-pkgconfigDATA) >>"$cache/cairo.log" 2>&1 || true
  [ -e "$prefix/lib/libcairo.a" ] || { tail -30 "$cache/cairo.log" >&2; exit 1; }
  stamp cairo "$d"
fi
# SDL2, for the window (--janela), with its own CMake build as Debian's
# package builds it, static.
if ! built sdl2; then
  d=$(unpack libsdl2 libsdl2-2.0-0)
  rm -rf "$d/build-mingw"
  (cd "$d" && cmake -S . -B build-mingw -G Ninja -DCMAKE_SYSTEM_NAME=Windows -DCMAKE_C_COMPILER=$CC \
     -DCMAKE_CXX_COMPILER=$CXX -DCMAKE_RC_COMPILER=$host-windres -DCMAKE_BUILD_TYPE=Release \
     -DCMAKE_INSTALL_PREFIX="$prefix" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF &&
     cmake --build build-mingw -j"$jobs" && cmake --install build-mingw) >"$cache/sdl2.log" 2>&1
  stamp sdl2 "$d"
fi
echo "$prefix"
