#!/usr/bin/env bash
# Drives the Windows console front end in a terminal under tmux, the program
# run by Wine, whose console shows itself in that terminal: the menu centred
# in a larger console with the cursor at the input, Backspace, Esc and the
# Left arrow at the input, the lower tank's report, its sketch in braille and
# its summary as the key-file replay of the same keys shows them, the request
# to enlarge a console smaller than 80x24, the usual console of 80x24, Ctrl-C,
# and a printer fault: its
# "Error" line and explanation, the menu again after the space bar, the
# "Error" line kept on the console at the end; after every end the terminal is given
# back (main screen, cursor shown, line mode).
#
# usage: tmux_test.sh PRUMO
#   PRUMO runs the Windows program as a program of this system
#   (tools/windows/wine_run.sh PROGRAM.exe, through a script of one line).
# Exit status 77 (skipped) when tmux is not installed.
set -u
bin=$(readlink -f "$1")
export LANG=C.UTF-8 LC_ALL=C.UTF-8
. "$(dirname "$0")/../../support/harness.sh"
need tmux tmux
# Each start has a server of its own, its socket in the test's folder: a
# server still ending after kill-server cannot take the next session with it.
starts=0
sock="$tmp/tmux-0"
T() { tmux -u -S "$sock" -f /dev/null "$@"; }
cleanup() { T kill-server >/dev/null 2>&1; }
# A check that fails shows the console.
on_failure() {
  echo "  the console shows:"
  T capture-pane -p -t p 2>&1 | sed 's/^/| /'
}

W=100 H=30
top=$(((H - 25) / 2))
left=$(((W - 80) / 2))
pad=$(printf '%*s' "$left" '')

# Starts the program in a new tmux session of the given size; the wrapper
# records its exit status and the terminal's line mode once it has ended. A
# Ctrl-C typed in the terminal interrupts every program of the terminal's
# foreground (Wine's console takes it from there): the wrapper outlives it.
start() {  # width, height, then options for the program
  local w=$1 h=$2
  shift 2
  cat > "$tmp/run.sh" <<EOS
#!/usr/bin/env bash
trap : INT
cd "$tmp"
"$bin" "\$@"
echo \$? > "$tmp/status"
stty -a > "$tmp/stty"
exec sleep 600
EOS
  rm -f "$tmp/status" "$tmp/stty"
  T kill-server >/dev/null 2>&1
  starts=$((starts + 1))
  sock="$tmp/tmux-$starts"
  T new-session -d -s p -x "$w" -y "$h" bash "$tmp/run.sh" "$@"
}

ended() { [ -s "$tmp/status" ] && [ -s "$tmp/stty" ]; }
pane_has() { pane | grep -qF -- "$1"; }

# The pane shows dump K: the text cells as the text, and on a graphics screen
# every other cell blank or braille. Wine's console, handing its output on
# to the terminal, now and then leaves the terminal scrolled up by a row or
# two after a run of typed lines (the program's own rows are where it put
# them: the menu's checks find them there); the screen is looked for at
# those places too, and a shifted find is told.
screen_matches() {  # dumpfile, k
  local shift
  for shift in 0 1 2; do
    if screen_matches_at "$1" "$2" $((top - shift)); then
      ((shift == 0)) || echo "  (the terminal shows the screen $shift rows higher: Wine's console scrolled it)"
      return 0
    fi
  done
  return 1
}

menu_title="${pad}PRUMO........estruturas de concreto"
menu_row=$((top + 14))

echo "== the menu and the input line's keys"
start "$W" "$H"
check "menu centred in the larger console" wait_until 300 row_is $((top + 1)) "$menu_title"
check "input row of the menu" wait_until 300 row_is "$menu_row" "${pad}?"
check "alternate screen in use" [ "$(T display -p -t p '#{alternate_on}')" = 1 ]
check "cursor after the question mark" \
  wait_until 100 [ "$(T display -p -t p '#{cursor_x},#{cursor_y},#{cursor_flag}')" = "$((left + 2)),$((menu_row - 1)),1" ]
T send-keys -t p x BSpace 1 2
check "Backspace removes the last character" wait_until 100 row_is "$menu_row" "${pad}? 12"
T send-keys -t p Escape
check "Esc clears the line" wait_until 100 row_is "$menu_row" "${pad}?"
T send-keys -t p 9 Left 8
check "Left arrow removes the last character" wait_until 100 row_is "$menu_row" "${pad}? 8"
T send-keys -t p F1 Up Tab
sleep 0.5
check "other keys are ignored" row_is "$menu_row" "${pad}? 8"
T send-keys -t p Enter
check "menu drawn again after 8" wait_until 100 row_is "$menu_row" "${pad}?"
T send-keys -t p 7 Enter
check "choice 7 ends the program" wait_until 300 ended
check "exit status 0 after choice 7" status_is 0
check "terminal restored after choice 7" restored

echo "== a module: report, sketch, summary"
keys=$(case_answers tanque/example)
printf '%b' "$keys    7\n" > "$tmp/keys"
(cd "$tmp" && "$bin" --keys "$tmp/keys" --printer "$tmp/scripted-printer.txt" > "$tmp/scripted.out" 2>/dev/null)
start "$W" "$H" --printer "$tmp/printer.txt"
check "menu shown" wait_until 300 row_is $((top + 1)) "$menu_title"
type_keys "$keys"
check "report at the first pause as the replay shows it" wait_until 300 screen_matches "$tmp/scripted.out" 1
check "cursor hidden at the pause" [ "$(T display -p -t p '#{cursor_flag}')" = 0 ]
hint_under_screen() {  # right under the screen, or as much higher as the screen was found
  row_is $((top + 26)) "${pad}$pause_hint" || row_is $((top + 25)) "${pad}$pause_hint" ||
    row_is $((top + 24)) "${pad}$pause_hint"
}
check "the pause's hint under the screen" wait_until 300 hint_under_screen
T send-keys -t p Space
check "sketch on the graphics screen as the replay shows it" wait_until 300 screen_matches "$tmp/scripted.out" 2
check "drawing shown in braille" shows_braille
T send-keys -t p Space
check "summary screen" wait_until 300 screen_matches "$tmp/scripted.out" 3
T send-keys -t p Space
check "back at the menu" wait_until 300 row_is $((top + 1)) "$menu_title"
# The sketch and the summary pause too: only at the menu, which does not,
# is the hint sure to be gone.
check "no hint at the menu" wait_until 300 sh -c "! tmux -u -S '$sock' capture-pane -p -t p | grep -qF '$pause_hint'"
T send-keys -t p 7 Enter
check "program ended" wait_until 300 ended
check "exit status 0" status_is 0
check "terminal restored" restored

echo "== Ctrl-C"
start "$W" "$H"
check "menu shown" wait_until 300 row_is $((top + 1)) "$menu_title"
T send-keys -t p 4 C-c
check "Ctrl-C ends the program" wait_until 300 ended
check "exit status of Ctrl-C" status_is 130
check "terminal restored after Ctrl-C" restored

echo "== a console smaller than the screen"
start 70 20
check "request to enlarge the console" wait_until 300 pane_has "aumente a janela para 80x24 (agora 70x20)"
check "nothing of the screen shown" sh -c "! tmux -u -S '$sock' capture-pane -p -t p | grep -q PRUMO"
T send-keys -t p 7 Enter
sleep 0.5
T send-keys -t p C-c
check "Ctrl-C ends it" wait_until 300 ended
check "exit status of Ctrl-C" status_is 130
check "terminal restored" restored

echo "== the usual console of 80x24: 24 of the 25 rows"
start 80 24
check "menu shown at 80x24" wait_until 300 row_is 1 "PRUMO........estruturas de concreto"
check "its question" wait_until 300 row_is 13 "....entre com item desejado......"
T send-keys -t p 7 Enter
check "choice 7 ends the program" wait_until 300 ended
check "exit status 0" status_is 0
check "terminal restored" restored

echo "== a printer fault: the Error line, the menu again, the Error line kept"
start "$W" "$H" --printer /dev/full
check "menu shown" wait_until 300 row_is $((top + 1)) "$menu_title"
# The balcony beam of the printer fault's end-to-end case, up to its print.
type_keys "$(case_answers printer/disk_full)"
check "the Error 27 line and its explanation" \
  wait_until 300 sh -c "tmux -u -S '$sock' capture-pane -p -t p | grep -A1 '^ *Error 27  at pgm-ctr:' | grep -q 'impressora sem papel: disco cheio; tecle espaco para voltar ao menu'"
T send-keys -t p Space
check "back at the menu" wait_until 300 row_is $((top + 1)) "$menu_title"
T send-keys -t p 7 Enter
check "program ended" wait_until 300 ended
check "exit status 1 after the printer fault" status_is 1
check "terminal restored after the printer fault" restored
check "the Error 27 line stays on the terminal" \
  sh -c "tmux -u -S '$sock' capture-pane -p -t p | grep -q '^Error 27  at pgm-ctr:'"

echo "console front end: $passed passed, $failed failed"
exit $fail
