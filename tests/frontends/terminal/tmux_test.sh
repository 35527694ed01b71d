#!/usr/bin/env bash
# Drives the real program in a terminal under tmux: types a menu choice and
# answers (with Backspace, Left arrow and Esc), reads the screen with
# capture-pane and checks it row by row against what the key-file replay of
# the same keys writes, resizes the window, waits at the pauses and answers
# them with a blank, and checks that the terminal is given back (main screen,
# cursor shown, normal line mode) after choice 7 and after SIGTERM. A fatal
# error and a printer fault show their "Error" line and its explanation,
# wait for the space bar and bring the menu back; once the run has ended,
# the "Error" line stays on the terminal.
#
# usage: tmux_test.sh PRUMO_BINARY CASE
#   CASE: menu, module, sigterm, interrupt, crash, hangup, fatal, printer, record,
#   memorial, short (the worked lever beam at 80x24) or warning (answers read
#   otherwise than they look, told under the screen); or checks, with PRUMO_BINARY the program around a fixed
#   session that gives independent checks (tests/program/checks_probe.cpp):
#   the rows below the screen at its pause, after it and in smaller terminals
# Exit status 77 (skipped) when tmux is not installed.
set -u
bin=$1
case=$2
export LANG=C.UTF-8 LC_ALL=C.UTF-8
. "$(dirname "$0")/../../support/harness.sh"
need tmux tmux
# A tmux server of its own, its socket in the test's folder: both go when
# the test ends, however it ends.
T() { tmux -u -S "$tmp/tmux" -f /dev/null "$@"; }
cleanup() { T kill-server >/dev/null 2>&1; }
# The worked examples typed, from their case files.
lever=$(case_keys vigal/worked_example)
lever_answers=$(case_answers vigal/worked_example)
tank=$(case_keys tanque/example)
tank_answers=$(case_answers tanque/example)

# The pane is larger than 80x25, so the screen is centred in it.
W=100
H=30
top=$(((H - 25) / 2))
left=$(((W - 80) / 2))
pad=$(printf '%*s' "$left" '')

# Starts the program in a new tmux session of its own. The wrapper records
# the program's process id, then its exit status and the line mode of the
# terminal once it has ended, and keeps the pane open.
start() {  # extra options for the program
  cat > "$tmp/run.sh" <<EOF
#!/bin/sh
cd "$tmp"
sh -c 'echo \$\$ > "$tmp/pid"; exec "\$0" "\$@"' "$bin" "\$@"
echo \$? > "$tmp/status"
stty -a > "$tmp/stty"
exec sleep 600
EOF
  rm -f "$tmp/status" "$tmp/stty" "$tmp/pid"
  T kill-server >/dev/null 2>&1
  T new-session -d -s p -x "$W" -y "$H" sh "$tmp/run.sh" "$@"
}

pane_has() { pane | grep -q -- "$1"; }
pane_has_line() { pane | grep -qxF -- "$1"; }

# Every row of the pane from row $1 down is blank.
blank_from() { [ -z "$(pane | tail -n +"$1" | tr -d ' \n')" ]; }
ended() { [ -s "$tmp/status" ] && [ -s "$tmp/stty" ]; }


# The pane shows the screen of dump K exactly, centred, with nothing above it.
screen_matches() {  # dumpfile, k
  [ -z "$(pane | head -n "$top" | tr -d '\n')" ] && screen_matches_at "$1" "$2" "$top"
}

replay() {  # keys text, output file; the key-file run of the same keys
  printf '%b' "$1" > "$tmp/keys"
  (cd "$tmp" && "$bin" --keys "$tmp/keys" --printer "$tmp/scripted-printer.txt" > "$2" 2>/dev/null)
}

menu_row=$((top + 14))   # the row of the "? " after the 13 menu lines
menu_title="${pad}PRUMO........estruturas de concreto"

case "$case" in
menu)
  start
  check "menu centred in the larger terminal" wait_until 50 row_is $((top + 1)) "$menu_title"
  check "input row of the menu" row_is "$menu_row" "${pad}?"
  check "alternate screen in use" [ "$(T display -p -t p '#{alternate_on}')" = 1 ]
  check "cursor after the question mark" \
    [ "$(T display -p -t p '#{cursor_x},#{cursor_y},#{cursor_flag}')" = "$((left + 2)),$((menu_row - 1)),1" ]
  T send-keys -t p x BSpace 1 2
  check "Backspace removes the last character" wait_until 30 row_is "$menu_row" "${pad}? 12"
  T send-keys -t p Escape
  # Esc must not wait for the rest of an escape sequence as long as the
  # usual one second.
  check "Esc clears the line at once" wait_until 6 row_is "$menu_row" "${pad}?"
  T send-keys -t p 9 Left 8
  check "Left arrow removes the last character" wait_until 30 row_is "$menu_row" "${pad}? 8"
  T send-keys -t p F1 Up Tab
  sleep 0.3
  check "other keys are ignored" row_is "$menu_row" "${pad}? 8"
  T send-keys -t p Enter
  # 8 is outside the menu: the menu is drawn again.
  check "menu drawn again after 8" wait_until 30 row_is "$menu_row" "${pad}?"
  T resize-window -t p -x 70 -y 20
  check "request to enlarge a small terminal" \
    wait_until 30 pane_has 'aumente a janela para 80x24 (agora 70x20)'
  T send-keys -t p 3
  sleep 0.3
  T resize-window -t p -x "$W" -y "$H"
  check "menu back after enlarging" wait_until 30 row_is $((top + 1)) "$menu_title"
  check "keys typed while too small were dropped" row_is "$menu_row" "${pad}?"
  T send-keys -t p 7 Enter
  check "choice 7 ends the program" wait_until 50 ended
  check "exit status 0 after choice 7" status_is 0
  check "terminal restored after choice 7" restored keypad
  ;;
module)
  # The lower tank with the worked answers: a text report, a sketch on the
  # graphics screen and a summary, each ending at a pause.
  replay "$tank" "$tmp/scripted.out"
  pictures=()
  has_part png && pictures=(--png "$tmp/pictures")
  start --transcript "$tmp/transcript.txt" "${pictures[@]}" --printer "$tmp/printer.txt"
  check "menu shown" wait_until 50 row_is $((top + 1)) "$menu_title"
  type_keys "$tank_answers"
  check "report at the first pause as the replay shows it" wait_until 50 screen_matches "$tmp/scripted.out" 1
  check "cursor hidden at the pause" [ "$(T display -p -t p '#{cursor_flag}')" = 0 ]
  check "the pause says what to press on the row under the screen" \
    row_is $((top + 26)) "${pad}$pause_hint"
  T send-keys -t p Enter x
  sleep 0.3
  check "the pause waits for the space bar" screen_matches "$tmp/scripted.out" 1
  T send-keys -t p Space
  check "sketch on the graphics screen" wait_until 50 screen_matches "$tmp/scripted.out" 2
  check "drawing shown in braille" shows_braille
  T send-keys -t p Space
  check "summary screen" wait_until 50 screen_matches "$tmp/scripted.out" 3
  T send-keys -t p Space
  check "back at the menu" wait_until 50 row_is $((top + 1)) "$menu_title"
  check "no pause hint at the menu" row_is $((top + 26)) ""
  T send-keys -t p 7 Enter
  check "program ended" wait_until 50 ended
  check "exit status 0" status_is 0
  check "terminal restored" restored keypad
  check "transcript holds the same dumps as the replay" cmp -s "$tmp/transcript.txt" "$tmp/scripted.out"
  if [ "${#pictures[@]}" != 0 ]; then
    check "one picture for the one graphics screen" \
      [ "$(ls "$tmp/pictures")" = prumo-1.png ]
    check "picture of 640x480 pixels" \
      [ "$(od -An -tu1 -j16 -N8 "$tmp/pictures/prumo-1.png" | tr -s ' ')" = " 0 0 2 128 0 0 1 224" ]
  fi
  ;;
sigterm)
  start
  check "menu shown" wait_until 50 row_is $((top + 1)) "$menu_title"
  T send-keys -t p 1 2
  wait_until 30 row_is "$menu_row" "${pad}? 12"
  kill -TERM "$(cat "$tmp/pid")"
  check "SIGTERM ends the program" wait_until 50 ended
  check "exit status of SIGTERM" status_is 143
  check "terminal restored after SIGTERM" restored keypad
  ;;
interrupt)
  # The memorial completed at the interruption, where the build has it.
  memorial=()
  has_memorial && memorial=(--pdf "$tmp/m.pdf")
  start "${memorial[@]}"
  check "menu shown" wait_until 50 row_is $((top + 1)) "$menu_title"
  T send-keys -t p 4 C-c
  check "Ctrl-C ends the program" wait_until 50 ended
  check "exit status of Ctrl-C" status_is 130
  check "terminal restored after Ctrl-C" restored keypad
  [ "${#memorial[@]}" = 0 ] || check "memorial written after Ctrl-C" whole_pdf "$tmp/m.pdf"
  ;;
crash)
  # The last-resort restore: a crash still gives the terminal back.
  start
  check "menu shown" wait_until 50 row_is $((top + 1)) "$menu_title"
  T send-keys -t p 1
  wait_until 30 row_is "$menu_row" "${pad}? 1"
  kill -SEGV "$(cat "$tmp/pid")"
  check "the crash ends the program" wait_until 50 ended
  check "exit status of the crash signal" status_is 139
  check "terminal restored after a crash" restored keypad
  ;;
hangup)
  # Closing the window: the program must end, not wait on a dead terminal,
  # and completes its memorial where the build has it.
  memorial=()
  has_memorial && memorial=(--pdf "$tmp/m.pdf")
  start "${memorial[@]}"
  check "menu shown" wait_until 50 row_is $((top + 1)) "$menu_title"
  pid=$(cat "$tmp/pid")
  T kill-pane -t p
  check "program ended after its terminal closed" wait_until 50 sh -c "! kill -0 $pid 2>/dev/null"
  [ "${#memorial[@]}" = 0 ] || check "memorial written after the terminal closed" whole_pdf "$tmp/m.pdf"
  ;;
fatal)
  # A lever beam whose fck makes its section impossible to compute (Error
  # 11), then the worked lever beam in the same session: the pause after the
  # error shows what the key-file replay shows, the space bar brings the
  # menu back, and the beam is computed as in the replay.
  fatal_answers=$(with_line "$lever_answers" $lever_fck 1E30)
  keys="$fatal_answers $lever"
  replay "$keys" "$tmp/scripted.out"
  replay_status=$?
  error_line=$(grep '^Error' "$tmp/scripted.out" | tail -1)
  if [ "$replay_status" != 1 ] || [ -z "$error_line" ]; then
    echo "FAILED: the key-file replay shows no fatal error (status $replay_status)"
    exit 1
  fi
  start
  check "menu shown" wait_until 50 row_is $((top + 1)) "$menu_title"
  type_keys "$fatal_answers"
  check "the Error line and its explanation, as the replay shows them" \
    wait_until 50 screen_matches "$tmp/scripted.out" 1
  check "the program waits at the error" sh -c "! [ -s '$tmp/status' ]"
  T send-keys -t p Space
  check "back at the menu" wait_until 50 row_is $((top + 1)) "$menu_title"
  type_keys "$lever_answers"
  check "the next beam's report as the replay shows it" wait_until 50 screen_matches "$tmp/scripted.out" 2
  T send-keys -t p Space
  check "its sketch" wait_until 50 screen_matches "$tmp/scripted.out" 3
  T send-keys -t p Space
  check "back at the menu again" wait_until 50 row_is $((top + 1)) "$menu_title"
  T send-keys -t p 7 Enter
  check "program ended" wait_until 50 ended
  check "exit status 1 after a session with a fatal error" status_is 1
  check "terminal restored" restored keypad
  check "the Error line stays on the terminal" pane_has_line "$error_line"
  ;;
printer)
  # A printer fault: the balcony beam printed on a full disk. Fatal error
  # 27, the space bar, the menu again; its Error line kept on the restored
  # terminal.
  start --printer /dev/full
  check "menu shown" wait_until 50 row_is $((top + 1)) "$menu_title"
  # The balcony beam of the printer fault's end-to-end case, up to its print.
  type_keys "$(case_answers printer/disk_full)"
  check "the Error 27 line and its explanation" \
    wait_until 50 sh -c "tmux -u -S '$tmp/tmux' -f /dev/null capture-pane -p -t p | grep -A1 '^ *Error 27  at pgm-ctr:' | grep -q 'impressora sem papel: disco cheio; tecle espaco para voltar ao menu'"
  T send-keys -t p Space
  check "back at the menu" wait_until 50 row_is $((top + 1)) "$menu_title"
  T send-keys -t p 7 Enter
  check "program ended" wait_until 50 ended
  check "exit status 1 after the printer fault" status_is 1
  check "terminal restored after the printer fault" restored keypad
  check "the Error 27 line stays on the terminal" \
    pane_has '^Error 27  at pgm-ctr:'
  ;;
record)
  # The lower tank typed with corrections: its record replays to the
  # screens the terminal showed, and the drawings and memorial are written
  # (where the build has them).
  replay "$tank" "$tmp/scripted.out"
  memorial=()
  has_memorial && memorial=(--svg "$tmp/svg" --pdf "$tmp/m.pdf")
  start --record "$tmp/typed.keys" "${memorial[@]}"
  check "menu shown" wait_until 50 row_is $((top + 1)) "$menu_title"
  T send-keys -t p 5 Enter
  sleep 0.3
  T send-keys -t p 1 5 x BSpace 0 Enter
  sleep 0.3
  T send-keys -t p 9 Escape 5 0 Enter
  sleep 0.3
  type_keys "$(lines_of "$tank_answers" 4 5)"
  T send-keys -t p 1 2 , 3 Left 2 . 5 Enter
  check "report as the replay shows it" wait_until 50 screen_matches "$tmp/scripted.out" 1
  T send-keys -t p Space
  check "sketch as the replay shows it" wait_until 50 screen_matches "$tmp/scripted.out" 2
  T send-keys -t p Space
  check "summary as the replay shows it" wait_until 50 screen_matches "$tmp/scripted.out" 3
  T send-keys -t p Space
  check "back at the menu" wait_until 50 row_is $((top + 1)) "$menu_title"
  T send-keys -t p 7 Enter
  check "program ended" wait_until 50 ended
  check "exit status 0" status_is 0
  check "the record holds the corrections" grep -q $'15x\b0' "$tmp/typed.keys"
  (cd "$tmp" && "$bin" --keys "$tmp/typed.keys" --printer "$tmp/p2.txt" > "$tmp/recorded.out" 2>/dev/null)
  check "the record replays to the same screens" cmp -s "$tmp/recorded.out" "$tmp/scripted.out"
  if [ "${#memorial[@]}" != 0 ]; then
    check "the sketch as SVG" [ "$(ls "$tmp/svg")" = prumo-1.svg ]
    check "memorial written" whole_pdf "$tmp/m.pdf"
  fi
  ;;
memorial)
  # Ended by SIGTERM after its first report, the session leaves a memorial
  # holding that report.
  need pdftotext poppler-utils
  has_memorial || skip "this build has no memorial"
  replay "$tank_answers" "$tmp/scripted.out"
  start --pdf "$tmp/m.pdf"
  check "menu shown" wait_until 50 row_is $((top + 1)) "$menu_title"
  type_keys "$tank_answers"
  check "first report shown" wait_until 50 screen_matches "$tmp/scripted.out" 1
  kill -TERM "$(cat "$tmp/pid")"
  check "SIGTERM ends the program" wait_until 50 ended
  check "exit status of SIGTERM" status_is 143
  check "terminal restored" restored keypad
  pdftotext -fixed 6.02 "$tmp/m.pdf" - 2>/dev/null | sed -E 's/^ +//; s/ +$//' > "$tmp/m.txt"
  # An answer typed to the screen's edge went on to the next row: the
  # memorial shows it whole, the row broken at its last blank.
  missing=0
  mapfile -t rows < <(dump "$tmp/scripted.out" 1 | sed -E 's/ +$//')
  for ((i = 0; i < ${#rows[@]}; ++i)); do
    row=${rows[$i]}
    if [ "${#row}" = 80 ] && [ $((i + 1)) -lt "${#rows[@]}" ]; then
      head=${row% *}
      whole="$row${rows[$((i + 1))]}"
      if grep -qxF -- "$(printf '%s' "$head" | sed -E 's/^ +//')" "$tmp/m.txt" &&
        grep -qxF -- "${whole:$((${#head} + 1))}" "$tmp/m.txt"; then
        i=$((i + 1))
        continue
      fi
    fi
    row=$(printf '%s' "$row" | sed -E 's/^ +//')
    [ -z "$row" ] || grep -qxF -- "$row" "$tmp/m.txt" || { echo "  missing: [$row]"; missing=1; }
  done
  check "the memorial holds the first report" [ "$missing" = 0 ]
  check "and the answers typed" grep -qxF 'forneca na forma em (m) [Comp , Larg , Prof]? 5,3,2.5' "$tmp/m.txt"
  ;;
short)
  # The usual terminal of 80x24: rows 1 to 24 of each screen in view (row 25
  # is blank all through the worked lever beam), and the beam runs to its end.
  W=80 H=24
  replay "$lever" "$tmp/scripted.out"
  start
  check "menu shown at 80x24" wait_until 50 row_is 1 "PRUMO........estruturas de concreto"
  type_keys "$lever_answers"
  first24() { dump "$tmp/scripted.out" "$1" | head -24; }
  text_shown() { [ "$(pane | sed -E 's/ +$//')" = "$(first24 "$1" | sed -E 's/ +$//')" ]; }
  check "the report's rows 1 to 24 as the replay shows them" wait_until 50 text_shown 1
  no_mark() { ! pane | grep -qF "$(printf '\342\226\274')"; }  # U+25BC, the mark of row 25
  check "no mark: row 25 is blank" no_mark
  T send-keys -t p Space
  check "the sketch in braille" wait_until 50 shows_braille
  T send-keys -t p Space
  check "back at the menu" wait_until 50 row_is 1 "PRUMO........estruturas de concreto"
  T send-keys -t p 7 Enter
  check "program ended" wait_until 50 ended
  check "exit status 0" status_is 0
  check "terminal restored" restored keypad
  ;;
warning)
  # 80x30: the hint on the row under the screen, the warning on the next.
  W=80 H=30
  top=$(((H - 25) / 2))
  under=$((top + 26))
  start
  check "menu shown" wait_until 50 row_is $((top + 1)) "PRUMO........estruturas de concreto"
  # The worked lever beam's answers: up to a capital steel type, the
  # material again and the data up to a distance typed with a comma, then
  # the soil pressure.
  type_keys "$(lines_of "$(with_line "$lever_answers" $lever_type A)" 1 $lever_type)"
  check "an upper-case steel type is told, and the material asked again" \
    wait_until 50 row_is $((under + 1)) "A foi lido como tipo invalido: digite a, minuscula; material pedido de novo"
  type_keys "$(lines_of "$(with_line "$lever_answers" $lever_distance 4,5)" $lever_fck $lever_distance)"
  check "a decimal comma is told under the screen" \
    wait_until 50 row_is $((under + 1)) "4,5 foi lido como 4: decimais com ponto, 4.5"
  check "the screen keeps the answer as typed" pane_has_line "distancia entre centros de colunas alavancadas em (m)? 4,5"
  type_keys "$(lines_of "$lever_answers" $lever_soil $lever_soil)"
  check "the next answer, read as it looks, takes the warning away" wait_until 50 row_is "$under" "$pause_hint"
  check "nothing after the hint" row_is $((under + 1)) ""
  T send-keys -t p Space
  row_starts() { pane_row "$1" | grep -q "^$2"; }
  check "at the sketch's pause the checks follow the hint" \
    wait_until 50 row_starts $((under + 1)) "ATENCAO pressao no solo sob a sapata de divisa (t/m2) = "
  kill -TERM "$(cat "$tmp/pid")"
  check "SIGTERM ends the program" wait_until 50 ended
  check "terminal restored" restored keypad
  ;;
checks)
  # A taller pane: 5 rows under the screen, the hint's and four more.
  H=34
  top=$(((H - 25) / 2))
  under=$((top + 26))
  first_atencao="${pad}ATENCAO pressao no solo sob a sapata de divisa (t/m2) = 23.4, limite <= 20"
  first_remedy="${pad}  para atender: lado da sapata de divisa >= 1.85 m"
  second_atencao="${pad}ATENCAO armadura de estribos da viga (cm2/m) = 32.3, limite >= 61.0"
  # Run without --pdf: the note says how to have them all in a memorial, or
  # in the file of the checks where this build has no memorial.
  if has_memorial; then
    where="todas as verificacoes num memorial: prumo --pdf ARQ"
  else
    where="todas as verificacoes: prumo --verificacoes ARQ"
  fi
  note="${pad}$where"
  replay '1\n 2\nS1\n' "$tmp/scripted.out"
  start
  check "first question shown" wait_until 50 row_is $((top + 1)) "${pad}resposta?"
  check "nothing under the screen before the report" blank_from "$under"
  type_keys '1\n'
  check "the report's pause as the replay shows it" wait_until 50 screen_matches "$tmp/scripted.out" 1
  check "the pause hint right under the screen" row_is "$under" "${pad}$pause_hint"
  check "then the first ATENCAO row" row_is $((under + 1)) "$first_atencao"
  check "what would meet it under it" row_is $((under + 2)) "$first_remedy"
  check "the second ATENCAO row (the check met and the note of presentation are not shown)" \
    row_is $((under + 3)) "$second_atencao"
  check "and where all the checks are" row_is $((under + 4)) "$note"
  T send-keys -t p Space
  check "the hint gone once the pause ended" wait_until 30 row_is "$under" ""
  check "the rows stay at the same module's next question" row_is $((under + 1)) "$first_atencao"
  check "the question itself on the screen" row_is $((top + 1)) "${pad}segunda?"
  # One row under the screen: the rows in one line; none: nothing.
  T resize-window -t p -x "$W" -y 26
  check "one row under the screen: how many, and where they all are" wait_until 30 row_is 26 \
    "${pad}ATENCAO em 2 verificacoes; $where"
  T resize-window -t p -x 80 -y 25
  check "no row under the screen: the screen alone" wait_until 30 row_is 1 "segunda?"
  check "and its last row is the screen's" [ "$(pane | wc -l)" = 25 ]
  T resize-window -t p -x "$W" -y "$H"
  check "the rows back in the taller terminal" wait_until 30 row_is $((under + 1)) "$first_atencao"
  type_keys '2\n'
  check "the next module's question" wait_until 30 row_is $((top + 1)) "${pad}nome?"
  check "the rows gone when the next module started" blank_from "$under"
  type_keys 'S1\n'
  check "program ended" wait_until 50 ended
  check "exit status 0" status_is 0
  check "terminal restored" restored keypad
  ;;
*)
  echo "unknown case $case"
  exit 2
  ;;
esac
exit $fail
