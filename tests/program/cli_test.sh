#!/usr/bin/env bash
# The command line: --help, --version, an unknown option, a missing value,
# a transcript or checks file that cannot be opened, no terminal, and the
# manual page (its source, and rendered as a reader sees it, against --help).
# usage: cli_test.sh PRUMO_BINARY MANUAL_PAGE OUTPUT_OPTIONS
# (OUTPUT_OPTIONS prints the options of the table of outputs, one a line.)
set -u
bin=$1
manual=$2
. "$(dirname "$0")/../support/harness.sh"
# Every option of --help: the outputs' from their table, among the others.
outputs=$("$3" | tr '\n' ' ')
[ -n "$outputs" ] || { echo "FAILED: no options from $3"; exit 1; }
options="--keys --dump-inputs --janela $outputs--obra --cliente --responsavel --registro --balcao-fck --balcao-aco --web --help --version"
run() {  # runs the program with stdin from /dev/null; sets out, err, status
  "$bin" "$@" < /dev/null > "$tmp/out" 2> "$tmp/err"
  status=$?
}
has() { grep -q -- "$2" "$tmp/$1"; }

run --help
check "--help exits 0" [ "$status" = 0 ]
for opt in $options; do
  check "--help lists $opt" has out "^  $opt"
done
check "--help is in Portuguese" has out "^uso: prumo"
check "--help opens with what the program is and its six modules" \
  sh -c "head -1 '$tmp/out' | grep -q '^PRUMO calcula' && for m in VIGAL VIBAL SAPIL CAIXA TANQUE MUROL; do grep -q \$m '$tmp/out' || exit 1; done"
out_help=$(cat "$tmp/out")
run -h
check "-h is --help" [ "$status:$(cat "$tmp/out")" = "0:$out_help" ]

run --version
check "--version" [ "$status:$(cat "$tmp/out")" = "0:prumo 1.0.0" ]

run --colour
check "unknown option: status 2" [ "$status" = 2 ]
check "unknown option: named in the message" has err "opcao desconhecida: --colour"

printf '7\n' > "$tmp/k"
run --keys "$tmp/k" --balcao-fck 19
check "concrete below C20: status 2" [ "$status" = 2 ]
check "concrete below C20: message" has err "valor invalido para --balcao-fck: 19 (MPa, de 20 a 50)"
run --keys "$tmp/k" --balcao-aco CA-40
check "unknown steel: status 2" [ "$status" = 2 ]
check "unknown steel: message" has err "valor invalido para --balcao-aco: CA-40 (CA-25, CA-50 ou CA-60)"
run --keys "$tmp/k" --balcao-fck 30 --balcao-aco 60
check "concrete and steel of the balcony beam accepted" [ "$status" = 0 ]

run --keys
check "option without its value: status 2" [ "$status" = 2 ]
check "option without its value: message" has err "a opcao --keys precisa de um valor"

printf '7\n' > "$tmp/k"
run --keys "$tmp/k" --transcript "$tmp/no/such/folder/t.txt"
check "transcript that cannot be opened: status 2" [ "$status" = 2 ]
check "transcript that cannot be opened: message" has err "nao foi possivel abrir o arquivo de transcricao"

run --keys "$tmp/k" --verificacoes "$tmp/no/such/folder/v.txt"
check "checks file that cannot be opened: status 2" [ "$status" = 2 ]
check "checks file that cannot be opened: message" \
  has err "nao foi possivel abrir o arquivo de verificacoes $tmp/no/such/folder/v.txt: "
check "checks file that cannot be opened: no session" [ ! -s "$tmp/out" ]
printf 'velho\n' > "$tmp/v.txt"
run --keys "$tmp/k" --verificacoes "$tmp/v.txt"
check "checks file made anew, empty after no module" \
  sh -c "[ '$status' = 0 ] && [ -f '$tmp/v.txt' ] && [ ! -s '$tmp/v.txt' ]"

run --keys "$tmp/k" --transcript "$tmp/t.txt"
run --keys "$tmp/k" --transcript "$tmp/t.txt"
check "transcript appended run after run" [ "$(grep -c '^=== screen 1 text' "$tmp/t.txt")" = 2 ]
check "transcript holds what standard output shows" cmp -s "$tmp/out" <(head -26 "$tmp/t.txt")

# Without a terminal the interactive mode refuses to start, with a hint.
run
check "no terminal: status 2" [ "$status" = 2 ]
check "no terminal: message" has err "terminal"
check "no terminal: nothing on standard output" [ ! -s "$tmp/out" ]

check "manual page present" [ -s "$manual" ]
for opt in $options; do
  check "manual page documents $opt" grep -q -- "${opt//-/\\\\-}" "$manual"
done
if command -v groff >/dev/null 2>&1; then
  groff -man -Tutf8 -ww -z "$manual" 2> "$tmp/groff"
  check "manual page formats without warnings" [ ! -s "$tmp/groff" ]
  # The manual as its reader sees it, without bold or underlining: the
  # entries of OPCOES (their tags, indented 7 columns) are the options of
  # --help in the same order, and nothing else; the synopsis names every
  # option of --help and of --web --help, and no other.
  LC_ALL=C.UTF-8 groff -man -Tutf8 -P -cbou "$manual" > "$tmp/manual.txt" 2> /dev/null
  section_of() { awk -v want="$1" '/^[^ ]/ { section = $0; next } section == want' "$tmp/manual.txt"; }
  run --help
  grep -oE '^  --[a-z-]+' "$tmp/out" | tr -d ' ' > "$tmp/help-options"
  section_of OPCOES | awk '/^       [^ ]/ { print $1 }' > "$tmp/manual-options"
  check "manual's OPCOES entries are the options of --help, in order" \
    diff "$tmp/help-options" "$tmp/manual-options"
  section_of SINOPSE | grep -oE -- '--[a-z-]+' | sort -u > "$tmp/synopsis-options"
  run --web --help
  if [ "$status" = 0 ]; then
    grep -oE '^  --[a-z-]+' "$tmp/out" | tr -d ' ' > "$tmp/web-options"
    check "manual's synopsis names the options of --help and --web --help" \
      diff <(sort -u "$tmp/help-options" "$tmp/web-options") "$tmp/synopsis-options"
  else
    # A build without the web server documents its options all the same.
    echo "skipped: the synopsis against --web --help (this build has no web server)"
    check "manual's synopsis names the options of --help" \
      [ -z "$(sort -u "$tmp/help-options" | comm -23 - "$tmp/synopsis-options")" ]
  fi
fi
exit $fail
