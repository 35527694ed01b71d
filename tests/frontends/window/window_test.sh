#!/usr/bin/env bash
# Drives the real program in a real window on a virtual X display (Xvfb):
# types with xdotool, takes screenshots with window_check and compares them,
# pixel for pixel, with the screens the program wrote (the text screens of
# its transcript, the graphics screens of its --png pictures), also after the
# window has been resized, and checks how the run ends.
#
# usage: window_test.sh PRUMO_BINARY CASE WINDOW_CHECK_BINARY
# With PRUMO_WINDOW_SHOT=FILE.png the sketch, checks and documents cases
# also save a screenshot there (the sketch, the strip's checks, the strip
# naming the kept files).
#   CASE: sketch  the lever beam worked example up to its sketch, with
#                 editing keys, then choice 7; the transcript must equal the
#                 key-file replay of the same keys
#         close   the window closed by the desktop in the middle of a
#                 dialogue, and SIGTERM in another run
#         fatal   answers that end in a fatal error: the window shows the
#                 "Error" line and its explanation until the space bar, then
#                 the menu, and the next beam as the key-file replay shows it
#         no_display  without a desktop (or in a build without the window)
#                 --janela ends at once with status 2 and a message
#         documents  without --pdf and --record (as the desktop entry
#                 starts it) the memorial and the key record are written in
#                 the documents folder under the run's date, and named at
#                 the end in the strip, where the window stays until a key
#                 or a close, and on standard output
#         checks  PRUMO_BINARY is prumo-checks-probe (tests/program): the
#                 strip under the screen shows the ATENCAO rows of its
#                 checks and the note from its report until the next module
#                 starts, and the title says what to press at its pause
# Exit status 77 (skipped) when the window cannot be tried here: no window
# front end in the build, no Xvfb or xdotool, no screenshot helper, or no X
# server that starts.
set -u
bin=$(realpath "$1")
case=$2
check_bin=${3:+$(realpath "$3")}

# Everything the test makes is in one folder, and the processes it starts
# are ended, when it ends however it ends.
. "$(dirname "$0")/../../support/harness.sh"
xvfb_pid=""
prumo_pid=""
runner_pid=""
cleanup() {
  if [ -n "$runner_pid" ]; then
    [ -s "$tmp/status" ] || kill "$prumo_pid" 2>/dev/null
    wait "$runner_pid"
  fi
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid"
}

# Without a desktop to open the window on, or in a build without the window
# front end, the option refuses at once with status 2 and says why.
env -u DISPLAY -u WAYLAND_DISPLAY timeout 20 "$bin" --janela </dev/null >/dev/null 2>"$tmp/nodisplay.err"
nodisplay_status=$?
nodisplay_err=$(cat "$tmp/nodisplay.err")
no_window_build=false
has_part window || no_window_build=true
if [ "$case" = no_display ]; then
  if [ "$nodisplay_status" != 2 ]; then
    echo "FAILED: --janela without a display: status $nodisplay_status, not 2"
    exit 1
  fi
  if $no_window_build; then
    if ! grep -q "nao esta disponivel nesta compilacao" <<<"$nodisplay_err"; then
      echo "FAILED: --janela in a build without the window: message $nodisplay_err"
      exit 1
    fi
    echo "ok: a build without the window front end says so: $nodisplay_err"
  elif grep -q "ambiente grafico" <<<"$nodisplay_err"; then
    echo "ok: without a display the window is refused: $nodisplay_err"
  else
    echo "FAILED: --janela without a display: message $nodisplay_err"
    exit 1
  fi
  exit 0
fi
$no_window_build && skip "this build of prumo has no window front end"
command -v Xvfb >/dev/null 2>&1 || skip "Xvfb is not installed (Debian package xvfb)"
command -v xdotool >/dev/null 2>&1 || skip "xdotool is not installed (Debian package xdotool)"
[ -n "$check_bin" ] && [ -x "$check_bin" ] ||
  skip "no screenshot helper (needs SDL2, libpng and Xlib at build time)"

# A display of its own: Xvfb picks a free number and writes it on fd 3.
# A full-HD desktop: the first window is the largest picture with its strip
# that fits under a title bar's room (1032 rows): 1236x927 and the strip,
# 1236x1031, between scale 1 and scale 2.
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$tmp/display" >"$tmp/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$tmp/display" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || break
  sleep 0.1
done
[ -s "$tmp/display" ] || skip "the X server did not start: $(tail -1 "$tmp/xvfb.log")"
export DISPLAY=":$(head -1 "$tmp/display")"

# Runs the command (the program in a window) in the background, in $tmp;
# sets win to the window's id once it is mapped.
start_with() {
  rm -rf "$tmp/png" "$tmp/transcript" "$tmp/status" "$tmp/out" "$tmp/err" "$tmp/pid" \
    "$tmp/svg" "$tmp/record" "$tmp/memorial.pdf"
  (
    cd "$tmp" || exit
    "$@" >"$tmp/out" 2>"$tmp/err" &
    echo $! >"$tmp/pid"
    wait $!
    echo $? >"$tmp/status.part"
    mv "$tmp/status.part" "$tmp/status"
  ) &
  runner_pid=$!
  local i
  for ((i = 0; i < 50; ++i)); do [ -s "$tmp/pid" ] && break; sleep 0.1; done
  prumo_pid=$(cat "$tmp/pid")
  win=""
  for ((i = 0; i < 100; ++i)); do
    win=$(xdotool search --onlyvisible --name '^PRUMO' 2>/dev/null | head -1)
    [ -n "$win" ] && break
    sleep 0.1
  done
  if [ -z "$win" ]; then
    echo "FAILED: no window appeared; standard error: $(cat "$tmp/err")"
    exit 1
  fi
  xdotool windowfocus --sync "$win"
}
# The window with every output named.
# The memorial and the drawings where the build has them.
memorial_outputs=()
has_part memorial && memorial_outputs=(--svg "$tmp/svg" --pdf "$tmp/memorial.pdf")
start() {
  start_with "$bin" --janela --png "$tmp/png" --transcript "$tmp/transcript" \
    --record "$tmp/record" "${memorial_outputs[@]}" --printer "$tmp/printer.txt"
}
ended() { [ -s "$tmp/status" ]; }
# Keys typed into the window (type_keys).
send_line() { xdotool type --delay 15 "$1"; }
send_enter() { xdotool key Return; }

# Number of screens in the transcript so far (pauses and the end).
dumps() {
  if [ -f "$tmp/transcript" ]; then grep -c '^=== screen ' "$tmp/transcript"; else echo 0; fi
}
has_dumps() { [ "$(dumps)" -ge "$1" ]; }
# The window shows dump K of the transcript (a text screen) or picture K of
# --png (a graphics screen); the screenshot is retried while the window may
# still be drawing.
shows_text() { wait_until 20 "$check_bin" text "$win" "$tmp/transcript" "$1" >"$tmp/cmp" 2>&1; }
shows_picture() {
  wait_until 20 "$check_bin" graphics "$win" "$tmp/png/prumo-$1.png" >"$tmp/cmp" 2>&1
}
window_size() { xdotool getwindowgeometry "$win" | awk '/Geometry/{print $2}'; }
title() { xdotool getwindowname "$win"; }
title_is() { [ "$(title)" = "$1" ]; }
# The strip under the screen shows the lines of file $1 (an empty file:
# nothing).
strip_shows() { wait_until 20 "$check_bin" strip "$win" "$1" >"$tmp/cmp" 2>&1; }
# Moved to the top left first, so that the window stays on the screen.
resize() { xdotool windowmove --sync "$win" 0 0 && xdotool windowsize --sync "$win" "$1" "$2"; }
geometry_is() { grep -q "window $1, screen $2 at $3" "$tmp/cmp"; }

# The lever beam worked example from its end-to-end case: its keys and its
# answers (up to the sketch's pause).
example_keys=$(case_keys vigal/worked_example)
example=$(case_answers vigal/worked_example)

case "$case" in
sketch)
  start
  check "first window is 1236x1031 (the largest that fits a 1920x1080 desktop)" [ "$(window_size)" = 1236x1031 ]
  # A wrong menu choice corrected with Backspace, a wrong fck removed with
  # Esc and one with the Left arrow: the keys must act as in the terminal.
  xdotool type --delay 15 9
  xdotool key BackSpace
  type_keys '1'
  xdotool type --delay 15 999
  xdotool key Escape
  xdotool type --delay 15 2001
  xdotool key Left
  # Enter after the fck typed, then the answers from the steel grade on.
  type_keys "\\n$(lines_of "$example" $lever_grade $lever_soil)"
  check "report pause reached" wait_until 100 has_dumps 1
  check "report: the first window shows the text screen reduced from scale 2" shows_text 1
  tail -2 "$tmp/cmp"
  check "report: 1236x927 at the window's top, its strip under it" geometry_is 1236x1031 1236x927 0,0
  xdotool key space
  check "sketch pause reached" wait_until 100 has_dumps 2
  # The transcript and the picture are written one after the other at the
  # pause: wait for the picture too.
  check "a picture written by --png" wait_until 100 test -s "$tmp/png/prumo-1.png"
  check "sketch: the first window shows the frame buffer reduced from scale 2" shows_picture 1
  tail -2 "$tmp/cmp"
  if [ -n "${PRUMO_WINDOW_SHOT:-}" ]; then "$check_bin" shot "$win" "$PRUMO_WINDOW_SHOT"; fi
  # Exactly scale 2: every pixel as it is.
  resize 1280 1068
  check "resized to 1280x1068: pixel for pixel at scale 2" shows_picture 1
  check "sketch at scale 2 fills the window over its strip" geometry_is 1280x1068 1280x960 0,0
  # The smallest window: scale 1.
  resize 640 534
  check "resized to 640x534: pixel for pixel at scale 1" shows_picture 1
  check "resized to 640x534: 640x480 over its strip" geometry_is 640x534 640x480 0,0
  # Taller than wide: the width decides, centred.
  resize 1000 900
  check "resized to 1000x900: reduced from scale 2" shows_picture 1
  check "resized to 1000x900: 1000x750 centred" geometry_is 1000x900 1000x750 0,33
  check "the title says what to press at the pause" [ "$(title)" = "PRUMO - $pause_hint" ]
  xdotool key space
  type_keys '7'
  check "choice 7 ends the program" wait_until 50 ended
  check "exit status 0" status_is 0
  check "nothing on standard error" [ ! -s "$tmp/err" ]
  printf '%b' "$example_keys" >"$tmp/keys"
  (cd "$tmp" && "$bin" --keys "$tmp/keys" --printer "$tmp/replay-printer.txt" >"$tmp/replay.out")
  check "the transcript of the window run equals the key-file replay" cmp "$tmp/transcript" "$tmp/replay.out"
  (cd "$tmp" && "$bin" --keys "$tmp/record" --printer "$tmp/replay-printer.txt" >"$tmp/record.out")
  check "the record of the keys typed replays to the same screens" cmp "$tmp/transcript" "$tmp/record.out"
  if [ "${#memorial_outputs[@]}" != 0 ]; then
    check "the sketch as SVG" [ "$(ls "$tmp/svg")" = prumo-1.svg ]
    check "memorial written" whole_pdf "$tmp/memorial.pdf"
  fi
  ;;
close)
  start
  # An upper-case steel type: told in the strip, and the material asked
  # again; the next answer, read as it looks, takes the warning away.
  printf '%s\n' 'A foi lido como tipo invalido: digite a, minuscula; material pedido de novo' >"$tmp/warning"
  : >"$tmp/nothing"
  resize 1280 1068  # the strip's text is compared at a whole scale
  type_keys "$(lines_of "$(with_line "$example" $lever_type A)" 1 $lever_type)"
  check "the strip tells the answer read otherwise than it looks" strip_shows "$tmp/warning"
  type_keys "$(lines_of "$example" $lever_fck $lever_fck)"
  check "and is empty again after the next answer" strip_shows "$tmp/nothing"
  type_keys "$(lines_of "$example" $lever_grade $lever_name)"
  sleep 0.5
  "$check_bin" close "$win"
  check "closing the window ends the program" wait_until 50 ended
  check "exit status 130 (interrupted)" status_is 130
  check "the transcript holds the last screen" has_dumps 1
  [ "${#memorial_outputs[@]}" = 0 ] || check "memorial written after the window was closed" whole_pdf "$tmp/memorial.pdf"
  check "nothing on standard error" [ ! -s "$tmp/err" ]

  start
  type_keys "$(lines_of "$example" 1 $lever_fck)"
  sleep 0.3
  kill -TERM "$prumo_pid"
  check "SIGTERM ends the program" wait_until 50 ended
  check "exit status 130 after SIGTERM" status_is 130
  ;;
fatal)
  # A lever beam whose fck makes its section impossible to compute (Error
  # 11), then the worked lever beam in the same session.
  fatal_keys=$(with_line "$example" $lever_fck 1E30)
  printf '%b' "$fatal_keys $example_keys" >"$tmp/keys"
  (cd "$tmp" && "$bin" --keys "$tmp/keys" --printer "$tmp/replay-printer.txt" >"$tmp/replay.out")
  replay_status=$?
  error_line=$(grep '^Error' "$tmp/replay.out" | tail -1)
  if [ "$replay_status" != 1 ] || [ -z "$error_line" ]; then
    echo "FAILED: the key-file replay shows no fatal error (status $replay_status)"
    exit 1
  fi
  start
  type_keys "$fatal_keys"
  check "the pause after the error reached" wait_until 100 has_dumps 1
  sleep 0.5
  check "the window stays open at the error" sh -c "! [ -s '$tmp/status' ]"
  check "it shows the Error line and its explanation pixel for pixel" shows_text 1
  # Only the space bar goes on.
  xdotool type --delay 15 a
  sleep 0.3
  check "another key does not" shows_text 1
  xdotool key space
  type_keys "$example"
  check "the next beam's report reached" wait_until 100 has_dumps 2
  check "the report pixel for pixel" shows_text 2
  xdotool key space
  check "its sketch reached" wait_until 100 has_dumps 3
  xdotool key space
  type_keys '7'
  check "choice 7 ends the program" wait_until 50 ended
  check "exit status 1 after a session with a fatal error" status_is 1
  check "the transcript equals the key-file replay" cmp "$tmp/transcript" "$tmp/replay.out"
  check "the Error line written on standard output" grep -qxF "$error_line" "$tmp/out"
  check "nothing on standard error" [ ! -s "$tmp/err" ]
  ;;
checks)
  printf '%s\n' \
    'ATENCAO pressao no solo sob a sapata de divisa (t/m2) = 23.4, limite <= 20' \
    '  para atender: lado da sapata de divisa >= 1.85 m' \
    'ATENCAO armadura de estribos da viga (cm2/m) = 32.3, limite >= 61.0' \
    'ver o memorial (--pdf) para todas as verificacoes' >"$tmp/attention"
  : >"$tmp/nothing"
  start
  check "first window with its strip" [ "$(window_size)" = 1236x1031 ]
  # The strip's text is compared at a whole scale.
  resize 1280 1068
  check "no checks before the report: an empty strip" strip_shows "$tmp/nothing"
  check "no hint while an answer is read" title_is PRUMO
  type_keys '1'
  check "report pause reached" wait_until 100 has_dumps 1
  check "the report: the window shows the text screen pixel for pixel" shows_text 1
  check "the strip shows the two ATENCAO rows, the first one's remedy and the note" strip_shows "$tmp/attention"
  tail -1 "$tmp/cmp"
  check "the title says what to press at the pause" wait_until 20 title_is "PRUMO - $pause_hint"
  if [ -n "${PRUMO_WINDOW_SHOT:-}" ]; then "$check_bin" shot "$win" "$PRUMO_WINDOW_SHOT"; fi
  xdotool key space
  check "the title says nothing more once the pause ends" wait_until 20 title_is PRUMO
  check "the same module's next question: the rows still shown" strip_shows "$tmp/attention"
  type_keys '2'
  check "the next module started: the strip is empty again" strip_shows "$tmp/nothing"
  type_keys 'S1'
  check "the session ended" wait_until 50 ended
  check "exit status 0" status_is 0
  ;;
documents)
  # As the desktop entry starts it (no --pdf, no --record): the memorial and
  # the key record in the documents folder the desktop names, under the
  # run's date; once the session ends the window names them in its strip
  # (a path too long for it shortened from the left) and stays until a key
  # is pressed or it is closed; standard output names them too.
  mkdir -p "$tmp/home/.config"
  printf '# written by the desktop\nXDG_DOCUMENTS_DIR="$HOME/Meus documentos/projetos de estruturas/2027"\n' \
    >"$tmp/home/.config/user-dirs.dirs"
  folder="$tmp/home/Meus documentos/projetos de estruturas/2027"
  start_desktop() {
    # The transcript (not a file the desktop start keeps) tells the pauses.
    start_with env HOME="$tmp/home" XDG_CONFIG_HOME="" "$bin" --janela --printer "$tmp/printer.txt" \
      --transcript "$tmp/transcript"
  }
  kept_title='PRUMO - qualquer tecla: fechar'
  start_desktop
  resize 1280 1068  # the strip's text is compared at a whole scale
  type_keys "$example"
  check "report pause reached" wait_until 100 has_dumps 1
  xdotool key space
  check "sketch pause reached" wait_until 100 has_dumps 2
  xdotool key space
  type_keys '7'
  check "the session over, the title says how to close" wait_until 100 title_is "$kept_title"
  day=$(date +%Y-%m-%d)
  memorial=$(ls "$folder/"prumo-"$day"-*-memorial.pdf 2>/dev/null | head -1)
  record=$(ls "$folder/"prumo-"$day"-*-teclas.txt 2>/dev/null | head -1)
  check "the memorial in the documents folder, dated" whole_pdf "$memorial"
  check "the key record beside it" test -s "$record"
  # Both paths are longer than the strip's indented row (78 columns): each
  # shown as its last 75 characters after "...".
  check "the paths are too long for the strip" [ "${#memorial}" -gt 78 -a "${#record}" -gt 78 ]
  printf '%s\n' 'memorial gravado em' "  ...${memorial: -75}" 'teclas gravadas em' \
    "  ...${record: -75}" 'qualquer tecla fecha a janela' >"$tmp/kept"
  check "the strip names them" strip_shows "$tmp/kept"
  tail -1 "$tmp/cmp"
  if [ -n "${PRUMO_WINDOW_SHOT:-}" ]; then "$check_bin" shot "$win" "$PRUMO_WINDOW_SHOT"; fi
  sleep 0.5
  check "the window stays open until a key" sh -c "! [ -s '$tmp/status' ]"
  xdotool key Return
  check "a key closes it" wait_until 50 ended
  check "exit status 0" status_is 0
  check "their names said at the end" grep -qxF "prumo: memorial gravado em $memorial" "$tmp/out"
  check "the record's too" grep -qxF "prumo: teclas gravadas em $record" "$tmp/out"
  printf '%b' "$example_keys" >"$tmp/keys"
  check "the record is the keys typed, not the one that closed the window" cmp "$record" "$tmp/keys"

  # Closed by the desktop while it names the files: the session's end as
  # it was.
  start_desktop
  type_keys '7'
  check "a session of the menu alone: the files named" wait_until 100 title_is "$kept_title"
  "$check_bin" close "$win"
  check "closing the window then ends the program" wait_until 50 ended
  check "exit status 0 after the close" status_is 0
  check "the names said on standard output" [ "$(grep -c '^prumo: .* gravad[oa]s\? em ' "$tmp/out")" = 2 ]
  ;;
*)
  echo "unknown case $case"
  exit 2
  ;;
esac
exit $fail
