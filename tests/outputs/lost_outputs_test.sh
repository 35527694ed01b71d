#!/usr/bin/env bash
# The real program's key file read as it comes, its outputs completed at a
# request to end, and its outputs on a full disk.
#
# usage: lost_outputs_test.sh PRUMO_BINARY E2E_DIR CASE
#   keys_stream: /dev/zero as keys under a 1 GiB address-space limit ends
#     with one line and status 2; 100 MB of keys through a pipe under a
#     64 MiB limit run to their end; keys written to a FIFO in two pieces
#     give the first screens (--dump-inputs) before the second piece is
#     written.
#   signals: SIGTERM, SIGHUP and SIGINT in the middle of a run on a FIFO
#     leave a whole memorial and end the program by that signal; after
#     SIGKILL nothing is under the memorial's name, and the key record
#     rebuilds it (--keys RECORD --pdf) with the same text.
#   full_disk: each output on a 200 KB tmpfs filled to its last page (or
#     whole): one line naming the file, status 3, no file left that looks
#     complete (an older transcript cut back to what it was, an older
#     memorial whole), the screens as without it (skipped where no tmpfs can
#     be mounted).
#   not_started: a run that cannot start (no terminal, an output that cannot
#     be opened) leaves no file behind.
# Exit status 77 (skipped) when what the case needs is missing. With
# PRUMO_NO_MEMORY_LIMIT set (a sanitizer build, whose shadow memory no
# address-space limit leaves room for) the keys run without the limits.
set -u
bin=$1
e2e=$2
case=$3
export LANG=C.UTF-8 LC_ALL=C.UTF-8 SOURCE_DATE_EPOCH=1766491200
. "$(dirname "$0")/../support/harness.sh"
tank=$e2e/tanque/example.keys
# The buried tank's run cut after its first answers: the menu, the tank's
# title and its first question answered, then nothing more for a while.
first_piece() { head -c 9 "$tank"; }

# An address-space limit of $1 KiB, where the build allows one.
limit_memory() { [ -n "${PRUMO_NO_MEMORY_LIMIT:-}" ] || ulimit -v "$1"; }

case $case in
keys_stream)
  (limit_memory 1048576; "$bin" --keys /dev/zero > "$tmp/out" 2> "$tmp/err")
  status=$?
  check "/dev/zero: status 2, the keys having ended" [ "$status" = 2 ]
  check "/dev/zero: one line on standard error" [ "$(wc -l < "$tmp/err")" = 1 ]
  check "/dev/zero: the line says why" grep -q "arquivo de teclas /dev/zero tem mais de 1048576 bytes de controle seguidos" "$tmp/err"
  check "/dev/zero: the menu's screen at the end" grep -q "^=== screen 1 text" "$tmp/out"
  head -c 100000000 /dev/zero | tr '\0' '\033' | (limit_memory 65536; "$bin" --keys /dev/stdin > "$tmp/out" 2> "$tmp/err")
  status=$?
  check "100 MB of Esc keys under 64 MiB: to their end (status 2), no abort" [ "$status" = 2 ]
  check "100 MB of Esc keys: nothing on standard error" [ ! -s "$tmp/err" ]
  mkfifo "$tmp/fifo"
  "$bin" --keys "$tank" --dump-inputs > "$tmp/whole.out" 2> /dev/null
  "$bin" --keys "$tmp/fifo" --dump-inputs > "$tmp/out" 2> "$tmp/err" &
  pid=$!
  exec 3> "$tmp/fifo"
  first_piece >&3
  seen=no
  for _ in $(seq 100); do
    grep -q "^=== screen" "$tmp/out" 2> /dev/null && { seen=yes; break; }
    sleep 0.05
  done
  check "FIFO: the first screens come before the rest of the keys" [ "$seen" = yes ]
  tail -c +10 "$tank" >&3
  exec 3>&-
  wait "$pid"
  check "FIFO: the run ends normally once the rest is written" [ "$?" = 0 ]
  check "FIFO: the screens of the whole key file" cmp -s "$tmp/out" "$tmp/whole.out"
  ;;
signals)
  need pdftotext poppler-utils
  has_memorial || skip "this build has no memorial"
  # Starts a run on a FIFO that has been given the first piece of the tank's
  # keys and is then held open; `$pid` is the program.
  start_cut_run() {
    rm -f "$tmp/fifo" "$tmp"/m.pdf* "$tmp/r.keys"
    mkfifo "$tmp/fifo"
    "$bin" --keys "$tmp/fifo" --pdf "$tmp/m.pdf" --record "$tmp/r.keys" > "$tmp/out" 2> "$tmp/err" &
    pid=$!
    exec 3> "$tmp/fifo"
    first_piece >&3
    for _ in $(seq 100); do
      [ "$(wc -c < "$tmp/r.keys" 2> /dev/null)" = 9 ] && break
      sleep 0.05
    done
  }
  for sig in TERM HUP INT; do
    start_cut_run
    kill -s "$sig" "$pid"
    wait "$pid"
    status=$?
    exec 3>&-
    check "SIG$sig: the program ends by the signal" [ "$status" = $((128 + $(kill -l "$sig"))) ]
    check "SIG$sig: a whole memorial under its name" sh -c "pdftotext '$tmp/m.pdf' - | grep -q 'TANQUE reservatorio inferior'"
    check "SIG$sig: no temporary file left" [ -z "$(ls "$tmp" | grep parcial)" ]
    [ "$sig" = TERM ] && pdftotext "$tmp/m.pdf" "$tmp/term.txt"
  done
  start_cut_run
  kill -s KILL "$pid"
  wait "$pid"
  exec 3>&-
  check "SIGKILL: nothing under the memorial's name" [ ! -e "$tmp/m.pdf" ]
  check "SIGKILL: the record up to the last answer" cmp -s "$tmp/r.keys" <(first_piece)
  "$bin" --keys "$tmp/r.keys" --pdf "$tmp/m.pdf" > /dev/null 2>&1
  check "SIGKILL: the record rebuilds the memorial (status 2, the keys having run out)" [ "$?" = 2 ]
  pdftotext "$tmp/m.pdf" "$tmp/rebuilt.txt"
  check "SIGKILL: the rebuilt memorial reads as the one a SIGTERM completed" cmp -s "$tmp/rebuilt.txt" "$tmp/term.txt"
  ;;
full_disk)
  need unshare util-linux
  mkdir "$tmp/disk"
  if ! unshare -rm sh -c "mount -t tmpfs -o size=200k tmpfs '$tmp/disk'" 2> "$tmp/why"; then
    echo "no tmpfs can be mounted here: $(cat "$tmp/why")"
    exit 77
  fi
  # Each output alone on the disk, filled but for ROOM KiB after the file's
  # older contents (or none) were put there: NAME KEYS ROOM FILE BEFORE LEFT
  # ARGUMENTS (commas for blanks; DISK the disk's folder). After the run the
  # file must be gone (LEFT none) or hold LEFT: an older record or checks
  # file was emptied when the run began and is gone, an older transcript is
  # cut back to it, an older memorial is never replaced by a broken one.
  # The outputs of the parts a build lacks are left out.
  beam=$tmp/beam.keys
  python3 "$(dirname "$0")/../../tools/vibal/make_keys.py" 1000 > "$beam"
  while read -r name keys room file before left arguments; do
    case $arguments in
    *--pdf* | *--svg*) has_part memorial || { echo "skipped: $name (this build has no memorial)"; continue; } ;;
    *--png*) has_part png || { echo "skipped: $name (this build has no PNG pictures)"; continue; } ;;
    esac
    arguments=${arguments//,/ }
    arguments=${arguments//DISK/$tmp/disk}
    "$bin" --keys "$keys" $(echo "$arguments" | grep -o -- '--dump-inputs') > "$tmp/plain.out" 2> /dev/null
    # In a mount namespace of its own, with the disk mounted there alone.
    unshare -rm bash -c '
      disk=$1; bin=$2; keys=$3; room=$4; file=$5; before=$6; shift 6
      mount -t tmpfs -o size=200k tmpfs "$disk" || exit 99
      [ "$before" = none ] || printf "%s\n" "$before" > "$disk/$file"
      cat /dev/zero > "$disk/filler" 2> /dev/null
      truncate -s "-${room}K" "$disk/filler"
      "$bin" --keys "$keys" "$@" > "$disk/../out" 2> "$disk/../err"
      echo $? > "$disk/../status"
      if [ -e "$disk/$file" ]; then head -c 100 "$disk/$file" | tr -d "\0" > "$disk/../left"; else echo none > "$disk/../left"; fi
      ls -R "$disk" > "$disk/../listing"
    ' _ "$tmp/disk" "$bin" "$keys" "$room" "$file" "$before" $arguments
    check "$name: status 3" [ "$(cat "$tmp/status")" = 3 ]
    check "$name: one line naming the file" [ "$(grep -c "nao foi possivel gravar .*$tmp/disk/$file" "$tmp/err")" = 1 ]
    check "$name: the screens as without it" cmp -s "$tmp/out" "$tmp/plain.out"
    check "$name: under its name: $left" [ "$(cat "$tmp/left")" = "$left" ]
    check "$name: no temporary file left" [ -z "$(grep parcial "$tmp/listing")" ]
  done <<END
record $beam 4 r.keys none none --record,DISK/r.keys
record_older $beam 4 r.keys antes none --record,DISK/r.keys
transcript_older $beam 4 t.txt antes antes --transcript,DISK/t.txt,--dump-inputs
transcript_new $beam 4 t.txt none none --transcript,DISK/t.txt,--dump-inputs
checks $tank 0 v.txt none none --verificacoes,DISK/v.txt
memorial $beam 4 m.pdf none none --pdf,DISK/m.pdf
memorial_older $beam 4 m.pdf antes antes --pdf,DISK/m.pdf
picture_png $beam 0 png/prumo-1.png none none --png,DISK/png
picture_svg $beam 4 svg/prumo-1.svg none none --svg,DISK/svg
END
  ;;
not_started)
  printf '7\n' > "$tmp/k"
  "$bin" --record "$tmp/r.keys" --transcript "$tmp/t.txt" < /dev/null > "$tmp/out" 2> "$tmp/err"
  check "no terminal: status 2" [ "$?" = 2 ]
  check "no terminal: no record and no transcript left" [ ! -e "$tmp/r.keys" ] && [ ! -e "$tmp/t.txt" ]
  "$bin" --keys "$tmp/k" --record "$tmp/r.keys" --pdf "$tmp/no/such/m.pdf" > "$tmp/out" 2> "$tmp/err"
  check "memorial that cannot be opened: status 2" [ "$?" = 2 ]
  check "memorial that cannot be opened: no record left" [ ! -e "$tmp/r.keys" ]
  printf 'antigo\n' > "$tmp/r.keys"
  "$bin" --keys "$tmp/k" --record "$tmp/r.keys" --verificacoes "$tmp/no/such/v.txt" --pdf "$tmp/m.pdf" \
    > "$tmp/out" 2> "$tmp/err"
  check "checks file that cannot be opened: the older record untouched" [ "$(cat "$tmp/r.keys")" = antigo ]
  check "checks file that cannot be opened: no memorial nor its temporary file" [ -z "$(ls "$tmp" | grep m.pdf)" ]
  ;;
*)
  echo "unknown case $case"
  exit 2
  ;;
esac
exit $fail
