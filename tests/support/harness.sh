# The helpers of the shell tests, sourced by each of them:
#   . "$(dirname "$0")/../support/harness.sh"   (the path from the test's folder)
# It makes $tmp, a private folder removed when the test ends however it ends
# (after the test's own `cleanup` function, when it defines one; an
# interruption ends the test through exit), and starts the verdict: `check`
# counts in $passed and $failed and sets $fail, which the test ends with
# (`exit $fail`).
#
# For a program in a tmux pane the test defines T (tmux with its socket) and
# the session is named p; for keys typed elsewhere it defines `send_line`
# and `send_enter`.

harness_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
tmp=$(mktemp -d)
harness_exit() {
  if declare -F cleanup > /dev/null; then cleanup; fi
  rm -rf "$tmp"
}
trap harness_exit EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM
fail=0 passed=0 failed=0

# Skipped: the reason, then status 77 (the tests' SKIP_RETURN_CODE).
skip() { echo "skipped: $*"; exit 77; }
# Skipped unless program $1 is found; $2 names its package.
need() { command -v "$1" > /dev/null 2>&1 || skip "$1 ($2) is not installed"; }

# A description, then a command that must succeed. A failure also runs the
# test's `on_failure` function, when it defines one (what the screen shows).
check() {
  local what=$1
  shift
  if "$@"; then
    echo "ok: $what"
    passed=$((passed + 1))
  else
    echo "FAILED: $what"
    if declare -F on_failure > /dev/null; then on_failure; fi
    failed=$((failed + 1))
    fail=1
  fi
}

# Runs `$@` until it succeeds, up to $1 tenths of a second.
wait_until() {
  local tenths=$1 i
  shift
  for ((i = 0; i < tenths; ++i)); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

# Whether program $bin was built with the memorial (--pdf writes a file).
has_memorial() {
  rm -f "$tmp/has-memorial.pdf"
  "$bin" --keys /dev/null --pdf "$tmp/has-memorial.pdf" > /dev/null 2>&1
  [ -s "$tmp/has-memorial.pdf" ]
}
# The exit status the test's runner left in $tmp/status is $1.
status_is() { [ "$(cat "$tmp/status" 2> /dev/null)" = "$1" ]; }
# A whole PDF file: its header and its end marker.
whole_pdf() { [ "$(head -c 5 "$1" 2> /dev/null)" = "%PDF-" ] && tail -c 6 "$1" | grep -q '%%EOF'; }

# --- the end-to-end cases' files (tests/e2e) ---
# The shared inputs: a test types a worked example's answers as its case
# file holds them. Key texts are written as printf '%b' reads them (\n for a
# line end), as the tests' own key texts are.
cases_dir=$(cd "$harness_dir/../e2e" && pwd)
# Case $1's keys as a key text.
case_keys() { awk '{ gsub(/\\/, "\\\\"); printf "%s\\n", $0 }' "$cases_dir/$1.keys"; }
# Case $1's answers: its keys but the last line (the blanks of its last
# pauses and the menu choice that ends the run).
case_answers() { sed '$d' "$cases_dir/$1.keys" | awk '{ gsub(/\\/, "\\\\"); printf "%s\\n", $0 }'; }
# Key text $1 with line $2 (from 1) answered $3 instead.
with_line() {
  local text=$1 n=$2 answer=$3 out="" i=1
  while [[ $text == *'\n'* ]]; do
    if ((i == n)); then out+="$answer\\n"; else out+="${text%%'\n'*}\\n"; fi
    text=${text#*'\n'}
    i=$((i + 1))
  done
  printf '%s' "$out$text"
}
# Lines $2 to $3 (from 1) of key text $1.
lines_of() {
  local text=$1 from=$2 to=$3 out="" i=1
  while [[ $text == *'\n'* ]] && ((i <= to)); do
    ((i < from)) || out+="${text%%'\n'*}\\n"
    text=${text#*'\n'}
    i=$((i + 1))
  done
  printf '%s' "$out"
}
# The lines of the lever beam's worked example (vigal/worked_example.keys) in
# the order its dialogue asks them.
lever_fck=2 lever_grade=3 lever_type=4 lever_name=5 lever_distance=8 lever_soil=9

# --- what the program says ---
# What every front end says at a space-bar pause, read from the one place the
# program keeps it (frontends/front_end.h), so no test writes it again.
pause_hint=$(sed -n 's/^inline constexpr std::string_view kPauseHint = "\(.*\)";$/\1/p' \
  "$harness_dir/../../src/frontends/front_end.h")
[ -n "$pause_hint" ] || { echo "the pause hint is not in src/frontends/front_end.h"; exit 1; }

# --- keys typed ---
# Types a key text as a key file gives it, its escapes (\n) read as printf
# reads them: each line, then Enter (a last line without its end too).
type_keys() {
  local line
  while IFS= read -r line || [ -n "$line" ]; do
    [ -z "$line" ] || send_line "$line"
    send_enter
  done < <(printf '%b' "$1")
}
# The default way of typing: into the tmux pane.
send_line() { T send-keys -t p -l -- "$1"; }
send_enter() { T send-keys -t p Enter; }

# --- a program in a tmux pane ---
pane() { T capture-pane -p -t p; }
# Row N (from 1) of the pane.
pane_row() { pane | sed -n "${1}p"; }
row_is() { [ "$(pane_row "$1")" = "$2" ]; }
shows_braille() { pane | LC_ALL=C grep -q $'\xe2[\xa0-\xa3]'; }
# Dump K of a key-file run, its 25 rows.
dump() { awk -v k="$2" '/^=== screen /{n++; next} n==k' "$1"; }
# The terminal was given back: main screen, cursor shown, and the line
# discipline in its usual mode (line editing and echo); with `keypad`, the
# keypad in normal mode too.
restored() {
  [ "$(T display -p -t p '#{alternate_on}')" = 0 ] &&
    [ "$(T display -p -t p '#{cursor_flag}')" = 1 ] &&
    { [ "${1:-}" != keypad ] || [ "$(T display -p -t p '#{keypad_cursor_flag}')" = 0 ]; } &&
    grep -qw icanon "$tmp/stty" && grep -qw echo "$tmp/stty" && ! grep -qw -- -icanon "$tmp/stty"
}
# The pane shows dump K of a key-file run with the screen's row 1 on pane row
# $3 (from 0) and its column 1 after $left columns ($pad, as many blanks):
# the text rows as the text, and on a graphics screen the text cells as the
# text and every other cell blank or braille.
screen_matches_at() {  # dumpfile, k, pane row of the screen's row 1
  local mode r c at=$3
  mode=$(grep '^=== screen ' "$1" | sed -n "${2}p" | awk '{print $4}')
  local -a want got
  mapfile -t want < <(dump "$1" "$2")
  mapfile -t got < <(pane)
  [ "${#want[@]}" = 25 ] || return 1
  for ((r = 0; r < 25; ++r)); do
    local w=${want[r]} g=${got[r + at]:-}
    if [ "$mode" = text ]; then
      if [ -n "$w" ]; then [ "$g" = "$pad$w" ] || return 1; else [ -z "$g" ] || return 1; fi
    else
      [ -z "$g" ] || [ "${g:0:left}" = "$pad" ] || return 1
      for ((c = 0; c < 80; ++c)); do
        local wc=${w:c:1} gc=${g:left+c:1} cp
        [ -n "$wc" ] || wc=' '
        [ -n "$gc" ] || gc=' '
        if [ "$wc" != ' ' ]; then
          [ "$gc" = "$wc" ] || return 1
        elif [ "$gc" != ' ' ]; then
          printf -v cp '%d' "'$gc"
          ((cp >= 0x2800 && cp <= 0x28FF)) || return 1
        fi
      done
    fi
  done
}
