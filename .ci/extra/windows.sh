#!/usr/bin/env bash
# The Windows build: the memorial's libraries cross-built from Debian's
# sources (tools/windows/build-deps.sh, kept in build-windows-deps), prumo.exe
# and its unit tests cross-built with mingw-w64 (cmake/mingw-w64-x86_64.cmake),
# the zip made by CPack, and under Wine:
#   - prumo.exe imports only libraries of Windows itself;
#   - the unit tests of the machine, the shell, the modules, the command line,
#     the console front end's screen and keys, and the started programs;
#   - the end-to-end key files, and the same key files with CR LF line ends;
#   - the regression corpus (tests/regression/replay.sh);
#   - files named with accented letters (keys, printer, transcript, record, checks,
#     pictures), and the PNG pictures' pixels the same as the Linux build's;
#   - 3000 retaining walls over friction angle and slope, the same screens as
#     the Linux build's (tools/windows/wall_sweep.sh);
#   - the memorial (--pdf) and the SVG drawings (--svg) of a session of all
#     six modules: the same text, pages and drawings as the Linux build's;
#   - the window (--janela) on Wine's display driver under Xvfb: the worked
#     example's sketch the same pixels as the Linux build's picture;
#   - prumo.exe double-clicked: the window, and the memorial and the record
#     in the documents folder, told in a message box at the end;
#   - the web server (--web 127.0.0.1:PORT): headless Chromium on this system
#     types the worked example into its page, sees the Linux build's screens
#     and picture, and downloads a memorial with the Linux build's text; no
#     session outlives the server (tests/frontends/web/windows_server_test.py);
#   - the zip unpacked into a folder with an accented letter, run from there,
#     the memorial too;
#   - the console front end driven in tmux (tests/frontends/wincon/tmux_test.sh).
# Every run goes through tools/windows/wine_run.sh, which starts a run again
# once when Wine's own start fails; the number of such runs is reported.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$(pwd)
out=build-windows
rm -rf "$out"
# The memorial's libraries (cairo and what it needs), cross-built once from
# Debian's sources into a cache that later runs on this machine reuse.
deps=$(tools/windows/build-deps.sh "${PRUMO_WINDOWS_DEPS_CACHE:-$root/build-windows-deps}")
cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DPRUMO_BUILD_BENCH=OFF \
  -DPRUMO_WINDOWS_DEPS="$deps" -DPRUMO_WERROR=ON \
  -DPRUMO_PNG=ON -DPRUMO_MEMORIAL=ON -DPRUMO_WINDOW=ON -DPRUMO_WEB=ON
cmake --build "$out"
(cd "$out" && cpack)
exe=$root/$out/prumo.exe
zip=$(ls "$root/$out"/prumo-*-windows-x86_64.zip)

# The Linux program, for the comparisons, with the parts the comparisons
# load (the memorial, the window): .ci/run's build (then already up to
# date), or one made now.
linux=$root/build/prumo
window_check=$root/build/tests/window_check
if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DPRUMO_WERROR=ON \
    -DPRUMO_MEMORIAL=ON -DPRUMO_WINDOW=ON -DPRUMO_PNG=ON
fi
cmake --build build --target prumo prumo-memorial prumo-janela window_check

tmp=$(mktemp -d)
export WINEPREFIX=$tmp/wine
cleanup() {
  wineserver -k >/dev/null 2>&1 || true
  rm -rf "$tmp"
}
trap cleanup EXIT
export PRUMO_WINE_RETRIES=$tmp/retries
: > "$PRUMO_WINE_RETRIES"
# The program as a program of this system, for the scripts that take one.
prumo=$tmp/prumo
printf '#!/bin/sh\nexec "%s" "%s" "$@"\n' "$root/tools/windows/wine_run.sh" "$exe" > "$prumo"
chmod +x "$prumo"

failed=0
step() {  # description, then a command
  local what=$1
  shift
  echo "=== windows: $what"
  if "$@"; then echo "ok: $what"; else echo "FAILED: $what"; failed=$((failed + 1)); fi
}

# Only the libraries of Windows itself.
imports() {
  local dll bad=0
  for dll in $(x86_64-w64-mingw32-objdump -p "$exe" | awk '/DLL Name:/ {print tolower($3)}'); do
    echo "imports $dll"
    case $dll in
      kernel32.dll | msvcrt.dll | shell32.dll | bcrypt.dll | user32.dll | advapi32.dll | ws2_32.dll | mswsock.dll | \
        gdi32.dll | imm32.dll | ole32.dll | oleaut32.dll | setupapi.dll | version.dll | winmm.dll) ;;
      *) echo "not a library of Windows: $dll"; bad=1 ;;
    esac
  done
  return $bad
}
step "prumo.exe imports only Windows libraries" imports

echo "=== windows: Wine's first start"
WINEDEBUG=-all setarch "$(uname -m)" -R wineboot -i >/dev/null 2>&1 || true

unit_tests() {
  local t bad=0
  for t in "$root/$out"/tests/test_*.exe; do
    echo "--- $(basename "$t")"
    (cd "$tmp" && "$root/tools/windows/wine_run.sh" "$t" --gtest_brief=1) || bad=1
  done
  return $bad
}
step "unit tests" unit_tests

e2e() {  # key files with LF line ends, or "crlf" for the same with CR LF
  local keys case name bad=0 n=0
  while IFS= read -r keys; do
    case=${keys%.keys}
    name=${case#"$root"/tests/e2e/}
    if [ "${1:-}" = crlf ]; then
      mkdir -p "$tmp/crlf/$(dirname "$name")"
      for f in "$case".*; do cp "$f" "$tmp/crlf/$(dirname "$name")/"; done
      sed 's/$/\r/' "$keys" > "$tmp/crlf/$name.keys"
      case=$tmp/crlf/$name
    fi
    n=$((n + 1))
    if ! tests/e2e/check.sh "$prumo" "$case" > "$tmp/e2e.log" 2>&1; then
      echo "FAIL $name"; head -20 "$tmp/e2e.log"; bad=1
    fi
  done < <(find "$root/tests/e2e" -name '*.keys' | sort)
  echo "e2e: $n key files"
  return $bad
}
step "end-to-end key files" e2e
step "end-to-end key files with CR LF line ends" e2e crlf

step "regression corpus" tests/regression/replay.sh "$prumo"

# Files named in Portuguese, and the pictures against the Linux build's.
files() {
  local d=$tmp/"arquivos ação" keys=$root/tests/e2e/vibal/l_beam_printed
  mkdir -p "$d"
  cp "$keys.keys" "$d/teclas é.keys"
  (cd "$d" && "$prumo" --keys "teclas é.keys" --printer "impressão.txt" --transcript "telas ç.txt" \
     --record "gravadas ü.keys" --png "figuras à" --verificacoes "verificações.txt" > telas.txt) ||
    return 1
  (cd "$tmp" && "$linux" --keys "$keys.keys" --printer linux-printer.txt --png linux-png \
     --verificacoes linux-verificacoes.txt > /dev/null) || return 1
  cmp "$d/telas.txt" "$keys.out" && cmp "$d/impressão.txt" "$keys.printed" &&
    cmp "$d/telas ç.txt" "$keys.out" && cmp "$d/verificações.txt" "$tmp/linux-verificacoes.txt" &&
    (cd "$d" && "$prumo" --keys "gravadas ü.keys" --printer outra.txt | cmp - "$keys.out") &&
    [ -n "$(ls "$tmp/linux-png")" ] &&
    /usr/bin/python3 - "$d/figuras à" "$tmp/linux-png" <<'PY'
import os, sys
from PIL import Image
win, lin = sys.argv[1], sys.argv[2]
names = sorted(os.listdir(lin))
assert sorted(os.listdir(win)) == names, (os.listdir(win), names)
for n in names:
    a, b = Image.open(os.path.join(win, n)), Image.open(os.path.join(lin, n))
    assert a.size == b.size == (640, 480), n
    assert list(a.convert("L").getdata()) == list(b.convert("L").getdata()), n
print("pictures with the same pixels:", ", ".join(names))
PY
}
step "files named with accented letters; the pictures' pixels" files

# A session of all six modules: the memorial's text and pages and the SVG
# drawings the same as the Linux build's (the same SOURCE_DATE_EPOCH, so the
# same date line), run from folder $1 with names in Portuguese.
six_keys() {
  local e2e=$root/tests/e2e k
  for k in vigal/worked_example vibal/l_beam sapil/left_of_middle caixa/example tanque/example; do
    head -c -2 "$e2e/$k.keys"  # all but the 7 that ends the program at the menu
  done
  cat "$e2e/murol/first_wall.keys"
}
memorial_as_linux() {
  local program=$1 d=$2
  mkdir -p "$d" && six_keys > "$d/seis módulos.keys" || return 1
  if [ ! -e "$tmp/linux-six.txt" ]; then
    (cd "$tmp" && six_keys > six.keys && SOURCE_DATE_EPOCH=0 "$linux" --keys six.keys \
       --pdf linux-six.pdf --svg linux-six-svg > linux-six.out 2> /dev/null)
    pdftotext -layout "$tmp/linux-six.pdf" "$tmp/linux-six.txt" || return 1
  fi
  (cd "$d" && SOURCE_DATE_EPOCH=0 "$root/tools/windows/wine_run.sh" "$program" --keys "seis módulos.keys" \
     --pdf "memória.pdf" --svg "desenhos ç" > telas.txt 2> /dev/null)
  cmp "$d/telas.txt" "$tmp/linux-six.out" && pdftotext -layout "$d/memória.pdf" "$d/memoria.txt" &&
    cmp "$d/memoria.txt" "$tmp/linux-six.txt" &&
    [ "$(pdfinfo "$d/memória.pdf" | grep Pages)" = "$(pdfinfo "$tmp/linux-six.pdf" | grep Pages)" ] &&
    diff -r "$d/desenhos ç" "$tmp/linux-six-svg" &&
    echo "memorial: $(pdfinfo "$d/memória.pdf" | grep Pages), $(ls "$d/desenhos ç" | wc -l) drawings"
}
step "the memorial and the SVG drawings the same as on Linux" memorial_as_linux "$exe" "$tmp/memorial"

# Runs function $2 on a virtual X display (Xvfb) of its own, $1 its folder:
# Wine's server and desktop, started by the steps before without a display,
# are ended first, so that the function's start them on the X display, and
# again after it, for the steps that follow. The function's status.
on_x_display() {
  local d=$1 i st=1
  Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3> "$d/display" > "$d/xvfb.log" 2>&1 &
  local xvfb=$!
  for ((i = 0; i < 100; ++i)); do [ -s "$d/display" ] && break; sleep 0.1; done
  wineserver -k > /dev/null 2>&1 || true
  wineserver -w > /dev/null 2>&1 || true
  (export DISPLAY=":$(head -1 "$d/display")" && "$2" "$d") && st=0
  wineserver -k > /dev/null 2>&1 || true
  wineserver -w > /dev/null 2>&1 || true
  kill "$xvfb" 2>/dev/null
  wait "$xvfb" 2>/dev/null
  return $st
}

# The window (--janela) on Wine's own display driver, under Xvfb: the lever
# beam's worked example typed into it up to its sketch, which must show the
# Linux build's --png picture pixel for pixel (tests/frontends/window/window_check.cpp),
# then the program ended at its menu, status 0. Wine hands the program the
# X display's DISPLAY, so, as on Linux, the window keeps the memorial and the
# record in the documents folder and names them at the end until a key.
window_on_display() {
  local d=$1 win="" i line shown
  (cd "$d" && "$root/tools/windows/wine_run.sh" "$exe" --janela > out.txt 2> err.txt; echo $? > status) &
  for ((i = 0; i < 300; ++i)); do
    win=$(xdotool search --onlyvisible --name '^PRUMO' 2>/dev/null | head -1)
    [ -n "$win" ] && break
    sleep 0.1
  done
  [ -n "$win" ] || { echo "no window appeared: $(cat "$d/err.txt")"; return 1; }
  xdotool windowfocus --sync "$win"
  while IFS= read -r line; do
    [ -z "$line" ] || xdotool type --delay 30 "$line"
    xdotool key Return
  done < <(sed '$d' "$root/tests/e2e/vigal/worked_example.keys")  # its answers, up to the report
  sleep 1
  xdotool key space
  shown=1
  for ((i = 0; i < 50; ++i)); do
    "$window_check" graphics "$win" "$d/linux-png/prumo-1.png" > "$d/cmp" 2>&1 && { shown=0; break; }
    sleep 0.2
  done
  cat "$d/cmp"
  xdotool key space
  sleep 0.5
  xdotool type --delay 30 7
  xdotool key Return
  local told=1
  for ((i = 0; i < 100; ++i)); do
    [ "$(xdotool getwindowname "$win" 2>/dev/null)" = "PRUMO - qualquer tecla: fechar" ] && { told=0; break; }
    sleep 0.1
  done
  echo "window: the kept files named at the end: $([ "$told" = 0 ] && echo yes || echo no)"
  xdotool key Return
  for ((i = 0; i < 100; ++i)); do [ -s "$d/status" ] && break; sleep 0.1; done
  echo "window: status $(cat "$d/status" 2>/dev/null)"
  [ "$shown" = 0 ] && [ "$told" = 0 ] && [ "$(cat "$d/status" 2>/dev/null)" = 0 ]
}
window_as_linux() {
  mkdir -p "$tmp/janela"
  (cd "$tmp/janela" && "$linux" --keys "$root/tests/e2e/vigal/worked_example.keys" --png linux-png \
     > /dev/null 2>&1)
  on_x_display "$tmp/janela" window_on_display
}
step "the window under Wine shows the Linux build's picture" window_as_linux

# Double-clicked (started by Wine's `start` in a console of its own, as
# Explorer starts it): the window opens, 7 ends the session, a message box
# titled PRUMO tells where the memorial and the record went, and they are
# in the user's documents folder: a whole PDF, and the record holding the 7.
double_click_on_display() {
  local d=$1 win="" i box="" docs before pdf keys st
  docs=$(WINEDEBUG=-all wine winepath -u 'C:\users\'"${USER:-$(id -un)}"'\Documents' 2> /dev/null | tr -d '\r')
  [ -d "$docs" ] || { echo "no documents folder: $docs"; return 1; }
  before=$(ls "$docs" | grep -c '^prumo-.*-memorial\.pdf$' || true)
  (cd "$d" && WINEDEBUG=-all setarch "$(uname -m)" -R wine start /wait /unix "$exe" > out.txt 2> err.txt
   echo $? > status) &
  for ((i = 0; i < 300; ++i)); do
    win=$(xdotool search --onlyvisible --name '^PRUMO$' 2>/dev/null | head -1)
    [ -n "$win" ] && break
    sleep 0.1
  done
  [ -n "$win" ] || { echo "no window appeared"; return 1; }
  sleep 1
  xdotool mousemove --window "$win" 100 100 click 1
  xdotool type --delay 50 7
  xdotool key Return
  for ((i = 0; i < 100; ++i)); do
    box=$(xdotool search --onlyvisible --name '^PRUMO$' 2>/dev/null | grep -vx "$win" | head -1)
    [ -n "$box" ] && break
    sleep 0.1
  done
  [ -n "$box" ] || { echo "no message box after the session"; return 1; }
  xdotool key --window "$box" Return
  for ((i = 0; i < 100; ++i)); do [ -s "$d/status" ] && break; sleep 0.1; done
  pdf=$(ls -t "$docs"/prumo-*-memorial.pdf | head -1)
  keys=${pdf%-memorial.pdf}-teclas.txt
  echo "double-click: $(basename "$pdf"), $(basename "$keys"), status $(cat "$d/status")"
  [ "$(ls "$docs" | grep -c '^prumo-.*-memorial\.pdf$')" -gt "$before" ] &&
    [ "$(head -c 5 "$pdf")" = "%PDF-" ] && [ "$(cat "$keys")" = 7 ] && [ "$(cat "$d/status")" = 0 ]
  st=$?
  rm -f "$pdf" "$keys"
  return $st
}
double_click() {
  mkdir -p "$tmp/duplo"
  on_x_display "$tmp/duplo" double_click_on_display
}
step "double-clicked: the window, the memorial and the record in the documents folder" double_click

# The web server, started by Wine directly (so that ending it ends Wine's
# process of it at once, as closing its console does on Windows), its messages
# read as they come.
# The page it opens in the default browser is left unopened: Wine would hand
# it to this system's own browser through winebrowser, which is switched off
# for the run; the test's Chromium opens the address itself.
web_server() {
  local web=$tmp/prumo-web
  printf '#!/bin/sh\nexport WINEDLLOVERRIDES=winebrowser.exe=d\nexec setarch "%s" -R wine "%s" "$@"\n' \
    "$(uname -m)" "$exe" > "$web"
  chmod +x "$web"
  WINEDEBUG=-all /usr/bin/python3 tests/frontends/web/windows_server_test.py "$linux" "$web"
}
step "the web server under Wine in headless Chromium" web_server

step "3000 retaining walls the same as on Linux" tools/windows/wall_sweep.sh "$linux" "$prumo" 3000

from_zip() {
  local d=$tmp/"instalação" keys=$root/tests/e2e/murol/first_wall
  mkdir -p "$d"
  (cd "$d" && cmake -E tar xf "$zip") || return 1
  local program
  program=$(ls "$d"/prumo-*-windows-x86_64/prumo.exe)
  ls "$(dirname "$program")" "$(dirname "$program")/licencas"
  [ -f "$(dirname "$program")/LEIA-ME.txt" ] && [ -f "$(dirname "$program")/LICENCA.txt" ] || return 1
  [ -f "$(dirname "$program")/fonts/DejaVuSansMono.ttf" ] || return 1
  (cd "$(dirname "$program")" && "$root/tools/windows/wine_run.sh" ./prumo.exe --version &&
     "$root/tools/windows/wine_run.sh" ./prumo.exe --keys "$keys.keys" | cmp - "$keys.out") &&
    memorial_as_linux "$program" "$d/sessão"
}
step "the zip unpacked into a folder with an accented letter" from_zip

# Wine's console in a terminal now and then shows a screen scrolled by a
# row or two, the typed answer echoed under it (about one run in eight when
# two run side by side, none seen alone): the whole test is run once more
# when it fails, and the first run's failures stay in the log above.
console_test() {
  tests/frontends/wincon/tmux_test.sh "$prumo" && return 0
  echo "the console front end's test failed; running it once more"
  tests/frontends/wincon/tmux_test.sh "$prumo"
}
step "the console front end in tmux" console_test

echo "windows: $(wc -l < "$PRUMO_WINE_RETRIES") runs started again after Wine failed to start"
cat "$PRUMO_WINE_RETRIES"
echo "windows: $failed steps failed"
[ "$failed" = 0 ]
