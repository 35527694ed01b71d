#!/usr/bin/env bash
# The real program with --pdf, --svg and --record.
#
# usage: memorial_test.sh PRUMO_BINARY E2E_DIR CASE
#   worked_example: the lever beam's memorial holds every answered question,
#     the report and the sketch's labels as text; no image; every font
#     embedded; the same bytes twice under SOURCE_DATE_EPOCH.
#   every_module: each module's worked example writes a memorial holding
#     every row of every screen shown at a pause.
#   printer: the printed balcony beam's lines are in its memorial; a printer
#     fault's fatal error is in the memorial with its explanation.
#   fatal: a session with a fatal error in the middle: its memorial holds the
#     rows before the error, the Error line and its explanation, and the rows
#     of the lever beam computed after it, in that order.
#   unwritable: a memorial or record file that cannot be created stops the
#     run before it begins; a memorial that cannot be written at the end and
#     an SVG folder that cannot be made are told and the run goes on as
#     without them.
# Exit status 77 (skipped) when poppler-utils is not installed.
set -u
bin=$1
e2e=$2
case=$3
. "$(dirname "$0")/../../support/harness.sh"
for tool in pdftotext pdffonts pdfimages; do need "$tool" poppler-utils; done
export LANG=C.UTF-8 LC_ALL=C.UTF-8 SOURCE_DATE_EPOCH=1766491200
memorial() {  # example, pdf: runs the example with --pdf
  (cd "$tmp" && "$bin" --keys "$e2e/$1.keys" --pdf "$2" --printer "$tmp/printer.txt" > "$tmp/out" 2> "$tmp/err")
}
# The memorial's text, each character at its column (the body font is 6
# points across a character).
text_of() { pdftotext -fixed 6.02 "$1" - ; }
# Every line of standard input, blanks at both ends trimmed, is a line of
# file $1 so trimmed.
# A row that fills the 80 columns and the row after it may be one text that
# went on past column 80 (an answer typed to the screen's edge): the
# memorial shows it whole, broken at its last blank within the 80 columns.
lines_in() {
  local want=$1 line next
  local ok=0
  sed -E 's/^ +//; s/ +$//' "$want" > "$tmp/trimmed"
  local rows=()
  while IFS= read -r line; do rows+=("$(printf '%s' "$line" | sed -E 's/ +$//')"); done
  local i=0
  while [ "$i" -lt "${#rows[@]}" ]; do
    line=${rows[$i]}
    i=$((i + 1))
    if [ "${#line}" = 80 ] && [ "$i" -lt "${#rows[@]}" ]; then
      local whole="$line${rows[$i]}" head=${line% *}
      local first rest=${whole:$((${#head} + 1))}
      first=$(printf '%s' "$head" | sed -E 's/^ +//; s/ +$//')
      if [ "$head" != "$line" ] && grep -qxF -- "$first" "$tmp/trimmed" && grep -qxF -- "$rest" "$tmp/trimmed"; then
        i=$((i + 1))
        continue
      fi
    fi
    line=$(printf '%s' "$line" | sed -E 's/^ +//')
    [ -z "$line" ] && continue
    if ! grep -qxF -- "$line" "$tmp/trimmed"; then echo "  missing: [$line]"; ok=1; fi
  done
  return $ok
}

case "$case" in
worked_example)
  memorial vigal/worked_example "$tmp/a.pdf"
  check "exit status 0" [ "$?" = 0 ]
  check "standard output as without --pdf" cmp -s "$tmp/out" "$e2e/vigal/worked_example.out"
  text_of "$tmp/a.pdf" > "$tmp/a.txt"
  check "answers, report and labels in the text" lines_in "$tmp/a.txt" <<'LINES'
carga da coluna (t)? 60
forneca na forma (A , B) em cm? 40,30
taxa admissivel do solo (t/m2)? 20
nome da viga alavanca ? V1
(60 , 90 , 120 , 150 , 180 , 210 , 240 , 270 , 310 , ou outra xxx)? 200
armacao principal na sapata  9.18 cm2 ferro 1/2 c/  14
estribos na viga
base 1.73 x 1.73
? 7
LINES
  check "header on every page" [ "$(grep -c 'PRUMO - memorial de calculo' "$tmp/a.txt")" = "$(pdfinfo "$tmp/a.pdf" | awk '/^Pages:/{print $2}')" ]
  check "module, date and version in the header" \
    grep -qE '^ *VIGAL viga alavanca +23/12/2025 12:00 UTC  versao 1\.0\.0$' "$tmp/a.txt"
  pages=$(pdfinfo "$tmp/a.pdf" | awk '/^Pages:/{print $2}')
  check "page K of N" grep -qE "pagina $pages de $pages\$" "$tmp/a.txt"
  check "no image" [ "$(pdfimages -list "$tmp/a.pdf" | tail -n +3 | wc -l)" = 0 ]
  pdffonts "$tmp/a.pdf" | tail -n +3 > "$tmp/fonts"
  check "fonts listed" [ -s "$tmp/fonts" ]
  check "every font embedded" awk '$(NF-4) != "yes" { exit 1 }' "$tmp/fonts"
  check "dates of the file from SOURCE_DATE_EPOCH" \
    sh -c "pdfinfo '$tmp/a.pdf' | grep -q '^CreationDate: *Tue Dec 23 12:00:00 2025'"
  memorial vigal/worked_example "$tmp/b.pdf"
  check "the same run gives the same bytes" cmp "$tmp/a.pdf" "$tmp/b.pdf"
  ;;
every_module)
  for example in vigal/worked_example vibal/l_beam sapil/left_of_middle caixa/example \
                 tanque/example murol/first_wall murol/second_wall; do
    memorial "$example" "$tmp/m.pdf"
    check "$example: memorial written" [ -s "$tmp/m.pdf" ]
    text_of "$tmp/m.pdf" > "$tmp/m.txt"
    # Every row of every screen at a pause or at the end (the dumps).
    check "$example: every row shown is in the memorial" \
      lines_in "$tmp/m.txt" < <(grep -v '^=== screen ' "$e2e/$example.out")
  done
  ;;
printer)
  memorial vibal/l_beam_printed "$tmp/p.pdf"
  text_of "$tmp/p.pdf" > "$tmp/p.txt"
  check "printed lines in the memorial" lines_in "$tmp/p.txt" < <(tr -d '\r' < "$e2e/vibal/l_beam_printed.printed")
  check "printed lines come after the session" \
    [ "$(grep -n 'impressao:' "$tmp/p.txt" | cut -d: -f1)" -gt "$(grep -n '? 7$' "$tmp/p.txt" | tail -1 | cut -d: -f1)" ]
  # A printer fault: its Error line and the row that explains it, then the
  # menu to which the session went back.
  (cd "$tmp" && "$bin" --keys "$e2e/printer/disk_full.keys" --printer /dev/full --pdf "$tmp/f.pdf" > /dev/null 2>&1)
  check "fatal error: exit status 1" [ "$?" = 1 ]
  check "fatal error: the Error line, its explanation, the menu" \
    sh -c "pdftotext -fixed 6.02 '$tmp/f.pdf' - | grep -v -e '^[[:space:]]*$' | sed -E 's/^ +//' | grep -A2 '^Error 27  at pgm-ctr:' | tr '\n' '|' | grep -q '^Error 27  at pgm-ctr: [0-9]*|impressora sem papel: disco cheio; tecle espaco para voltar ao menu|PRUMO\.\.\.'"
  ;;
fatal)
  # fck 1E30 (Error 11), the blank of the pause after it, the worked lever
  # beam.
  { printf '%b ' "$(with_line "$(case_answers vigal/worked_example)" $lever_fck 1E30)"; cat "$e2e/vigal/worked_example.keys"; } > "$tmp/k.keys"
  (cd "$tmp" && "$bin" --keys "$tmp/k.keys" --pdf "$tmp/m.pdf" --printer "$tmp/printer.txt" > "$tmp/out" 2> "$tmp/err")
  check "exit status 1" [ "$?" = 1 ]
  text_of "$tmp/m.pdf" | sed -E 's/^ +//; s/ +$//' > "$tmp/m.txt"
  check "every row shown is in the memorial" lines_in "$tmp/m.txt" < <(grep -v '^=== screen ' "$tmp/out")
  line_of() { grep -nxF -- "$1" "$tmp/m.txt" | head -1 | cut -d: -f1; }
  line_like() { grep -nE -- "$1" "$tmp/m.txt" | head -1 | cut -d: -f1; }
  before=$(line_of '(60 , 90 , 120 , 150 , 180 , 210 , 240 , 270 , 310 , ou outra xxx)? 1E30')
  error=$(line_like '^Error 11  at pgm-ctr: [0-9]+$')
  explained=$(line_of 'calculo impossivel: divisao por zero; tecle espaco para voltar ao menu')
  after=$(line_of '(60 , 90 , 120 , 150 , 180 , 210 , 240 , 270 , 310 , ou outra xxx)? 200')
  report=$(line_of 'armacao principal na sapata  9.18 cm2 ferro 1/2 c/  14')
  in_order() {  # line numbers, each found and each after the one before
    local last=0 n
    for n in "$@"; do [ -n "$n" ] && [ "$n" -gt "$last" ] || return 1; last=$n; done
  }
  check "the answer before the error, the Error line, its explanation, the next beam's answers and report, in order" \
    in_order "$before" "$error" "$explained" "$after" "$report"
  ;;
unwritable)
  printf '7\n' > "$tmp/k"
  for opt in --pdf --record; do
    "$bin" --keys "$tmp/k" "$opt" "$tmp/no/such/folder/f" > "$tmp/out" 2> "$tmp/err"
    check "$opt that cannot be written: status 2" [ "$?" = 2 ]
    check "$opt that cannot be written: message" grep -q "nao foi possivel abrir" "$tmp/err"
    check "$opt that cannot be written: nothing run" [ ! -s "$tmp/out" ]
  done
  "$bin" --keys "$e2e/tanque/example.keys" --pdf /dev/full > "$tmp/out" 2> "$tmp/err"
  check "memorial on a full disk: the run as without it" cmp -s "$tmp/out" "$e2e/tanque/example.out"
  check "memorial on a full disk: told on standard error" grep -q "nao foi possivel gravar o memorial /dev/full" "$tmp/err"
  : > "$tmp/file"
  "$bin" --keys "$e2e/tanque/example.keys" --svg "$tmp/file/svg" > "$tmp/out" 2> "$tmp/err"
  check "--svg folder that cannot be made: run as without it" cmp -s "$tmp/out" "$e2e/tanque/example.out"
  check "--svg folder that cannot be made: one message" [ "$(grep -c 'sem figuras SVG' "$tmp/err")" = 1 ]
  # The pictures too where the build has them.
  pictures=()
  has_part png && pictures=(--png "$tmp/png")
  "$bin" --keys "$e2e/tanque/example.keys" --svg "$tmp/svg" "${pictures[@]}" --pdf "$tmp/t.pdf" \
    --record "$tmp/rec" > "$tmp/out" 2> "$tmp/err"
  check "all together: screens as without them" cmp -s "$tmp/out" "$e2e/tanque/example.out"
  [ "${#pictures[@]}" = 0 ] ||
    check "all together: SVG numbered as the PNG" [ "$(ls "$tmp/svg" | sed 's/svg$//')" = "$(ls "$tmp/png" | sed 's/png$//')" ]
  check "all together: the record is the keys read" cmp -s "$tmp/rec" "$e2e/tanque/example.keys"
  ;;
*)
  echo "unknown case $case"
  exit 2
  ;;
esac
exit $fail
