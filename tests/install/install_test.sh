#!/usr/bin/env bash
# The installed program: `cmake --install` into a temporary root with prefix
# /usr puts every file in its place, and the program run from there is the
# one built; the executable does not link the window's library, and without
# its part --janela says so, and with a part whose SDL2 is not installed it
# names the package to install.
#
# usage: install_test.sh BUILD_DIR PRUMO_BINARY SOURCE_DIR HAS_WINDOW(0|1) NO_SDL_PART
set -u
build=$1
bin=$(realpath "$2")
src=$3
has_window=$4
no_sdl_part=${5:-}
. "$(dirname "$0")/../support/harness.sh"

# A text-screen or scripted run loads neither SDL2 nor anything it brings.
needed=$(readelf -d "$bin" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | tr '\n' ' ')
check "the program does not link SDL2 (needs: $needed)" bash -c "! grep -qi sdl <<<'$needed'"

# Alone, without its part, the program refuses the window with a message.
cp "$bin" "$tmp/prumo"
DISPLAY=:0 "$tmp/prumo" --janela </dev/null >/dev/null 2>"$tmp/err"
status=$?
check "--janela without the part: status 2 (got $status)" test "$status" = 2
if [ "$has_window" = 1 ]; then
  check "--janela without the part: says the part is missing ($(cat "$tmp/err"))" \
    grep -q "prumo-janela.so nao foi instalado" "$tmp/err"
fi

# Beside a window part whose SDL2 is missing: one line that names it (a
# build without the window never looks for its part).
if [ -n "$no_sdl_part" ] && [ "$has_window" = 1 ]; then
  mkdir "$tmp/no-sdl"
  cp "$bin" "$tmp/no-sdl/prumo"
  cp "$no_sdl_part" "$tmp/no-sdl/prumo-janela.so"
  DISPLAY=:0 "$tmp/no-sdl/prumo" --janela </dev/null >/dev/null 2>"$tmp/err"
  status=$?
  check "--janela without SDL2: status 2 (got $status)" test "$status" = 2
  check "--janela without SDL2: one line naming the package ($(cat "$tmp/err"))" \
    bash -c "[ \$(wc -l < '$tmp/err') = 1 ] && grep -q 'precisa da biblioteca SDL2: instale o pacote libsdl2-2.0-0' '$tmp/err'"
fi

# Installed with prefix /usr under a temporary root.
root=$tmp/root
DESTDIR=$root cmake --install "$build" --prefix /usr >"$tmp/install.log" 2>&1 ||
  { cat "$tmp/install.log"; exit 1; }
for f in bin/prumo share/man/man1/prumo.1.gz share/applications/prumo.desktop \
         share/icons/hicolor/scalable/apps/prumo.svg share/icons/hicolor/48x48/apps/prumo.png \
         share/doc/prumo/README.md share/doc/prumo/copyright share/doc/prumo/changelog.gz; do
  check "installed: $f" test -s "$root/usr/$f"
done
check "the desktop entry starts the window" grep -qx "Exec=prumo --janela" \
  "$root/usr/share/applications/prumo.desktop"
if [ "$has_window" = 1 ]; then
  part=$(find "$root/usr/lib" -name prumo-janela.so)
  check "installed: the window part ($part)" test -n "$part"
  # The installed program finds its installed part: without a display it
  # gets as far as the desktop.
  env -u DISPLAY -u WAYLAND_DISPLAY "$root/usr/bin/prumo" --janela </dev/null >/dev/null 2>"$tmp/err"
  check "the installed program loads its part ($(cat "$tmp/err"))" grep -q "ambiente grafico" "$tmp/err"
fi
"$root/usr/bin/prumo" --keys "$src/tests/e2e/vigal/worked_example.keys" >"$tmp/out"
check "the installed program shows the worked example's screens" \
  cmp -s "$tmp/out" "$src/tests/e2e/vigal/worked_example.out"
if command -v desktop-file-validate >/dev/null; then
  check "desktop-file-validate" desktop-file-validate "$root/usr/share/applications/prumo.desktop"
else
  echo "not checked: desktop-file-validate is not installed (Debian package desktop-file-utils)"
fi
if command -v man >/dev/null; then
  check "man -l reads the manual page" bash -c \
    "MANWIDTH=80 man -l '$root/usr/share/man/man1/prumo.1.gz' 2>&1 | grep -q '^NOME'"
else
  echo "not checked: man is not installed (Debian package man-db)"
fi
exit $fail
