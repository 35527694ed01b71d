#!/usr/bin/env bash
# The Debian package: a Release build with prefix /usr, `cpack -G DEB`,
# lintian without errors, the package's dependencies (SDL2, for the window
# part only, recommended), then the program run
# from the package's files unpacked into a temporary root: the lever beam's
# worked example shows the same screens as the build, the window opens from
# the unpacked part under Xvfb, the desktop entry and the manual page are
# checked; and the start-up cost against a bare C++ program.
set -euo pipefail
cd "$(dirname "$0")/../.."
out=build-package
rm -rf "$out"
cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DPRUMO_BUILD_TESTS=OFF -DPRUMO_BUILD_BENCH=OFF -DPRUMO_WERROR=ON -DPRUMO_MEMORIAL=ON -DPRUMO_WINDOW=ON
cmake --build "$out"
(cd "$out" && cpack -G DEB)
deb=$(ls "$out"/prumo_*.deb)
echo "=== $deb"
dpkg-deb --info "$deb"
contents=$(dpkg-deb --contents "$deb")
echo "$contents"

# lintian: errors fail the step, warnings are listed.
lintian --tag-display-limit 0 "$deb" | tee "$out/lintian.txt" || true
if grep -q '^E:' "$out/lintian.txt"; then
  echo "lintian reports errors"
  exit 1
fi

depends=$(dpkg-deb --field "$deb" Depends)
echo "Depends: $depends"
grep -q libncurses <<<"$depends" || { echo "Depends does not name libncurses"; exit 1; }
grep -q '/prumo/prumo-janela.so$' <<<"$contents" ||
  { echo "the package lacks the window part"; exit 1; }
grep -q '/prumo/prumo-memorial.so$' <<<"$contents" ||
  { echo "the package lacks the memorial part"; exit 1; }
grep -q fonts-dejavu-core <<<"$depends" || { echo "Depends does not name the memorial's font"; exit 1; }
# SDL2 only for the window part, loaded for --janela alone: recommended, so
# that a server for browsers installs no desktop library.
if grep -qi sdl <<<"$depends"; then echo "Depends names SDL2"; exit 1; fi
recommends=$(dpkg-deb --field "$deb" Recommends)
echo "Recommends: $recommends"
grep -q libsdl2 <<<"$recommends" || { echo "Recommends does not name SDL2"; exit 1; }

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
bin=$root/usr/bin/prumo
if grep -qi 'NEEDED.*sdl' <<<"$(readelf -d "$bin")"; then
  echo "the packaged program links SDL2"
  exit 1
fi
"$bin" --keys tests/e2e/vigal/worked_example.keys | cmp - tests/e2e/vigal/worked_example.out
echo "ok: the packaged program shows the worked example's screens"
if grep -qi 'NEEDED.*cairo' <<<"$(readelf -d "$bin")"; then
  echo "the packaged program links cairo"
  exit 1
fi
"$bin" --keys tests/e2e/vigal/worked_example.keys --pdf "$root/memorial.pdf" --svg "$root/svg" >/dev/null
# Read whole before grep: grep -q stops at the first match, and under pipefail
# the reader cut off by it would fail the step.
memorial_text=$(pdftotext -fixed 6.02 "$root/memorial.pdf" -)
grep -q 'armacao principal na sapata  9.18 cm2' <<<"$memorial_text"
[ -s "$root/svg/prumo-1.svg" ]
echo "ok: the packaged program writes the memorial and the drawing from its part"
desktop-file-validate "$root/usr/share/applications/prumo.desktop"
grep -qx 'Exec=prumo --janela' "$root/usr/share/applications/prumo.desktop"
echo "ok: desktop entry"
grep -q '^NOME' <<<"$(MANWIDTH=80 man -l "$root/usr/share/man/man1/prumo.1.gz")"
echo "ok: manual page"
# The window of the packaged program, typed at under Xvfb with the
# screenshot helper of the main build.
check_bin=$(find build -name window_check -type f | head -1)
bash tests/frontends/window/window_test.sh "$bin" sketch "$check_bin"

# Start-up: the scripted worked example within 3 times a bare C++ start.
PRUMO_STARTUP_LIMIT=3 bench/startup.sh "$out"
