#!/usr/bin/env bash
# Builds the seed corpora of the fuzz targets in DIR (default build-fuzz/corpus):
#   DIR/program     every end-to-end key file, as it stands
#   DIR/input_line  every line of those key files, typed to one, two and three
#                   number variables and to one text variable (first byte: the kinds)
#   DIR/number_text the single values typed in the key files and a few extended ones
# Running it again only adds files (named by their content).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="${1:-$root/build-fuzz/corpus}"
mkdir -p "$dir/program" "$dir/input_line" "$dir/number_text"

put() {  # put FOLDER < bytes
  local tmp
  tmp="$(mktemp)"
  cat > "$tmp"
  mv "$tmp" "$1/$(sha1sum "$tmp" | cut -c1-40)"
}

find "$root/tests/e2e" -name '*.keys' -print0 | sort -z | while IFS= read -r -d '' keys; do
  put "$dir/program" < "$keys"
  while IFS= read -r line || [ -n "$line" ]; do
    for kinds in '\001' '\002' '\003' '\005'; do
      { printf "$kinds"; printf '%s' "$line"; } | put "$dir/input_line"
    done
    # A line that reads as one number gives a single-precision seed too.
    if [[ "$line" =~ ^[[:space:]]*[-+]?[0-9.]+([eEdD][-+]?[0-9]+)?[[:space:]]*$ ]]; then
      python3 -c 'import struct,sys; sys.stdout.buffer.write(b"\0" + struct.pack("<f", float(sys.argv[1].strip().lower().replace("d","e"))))' "$line" 2>/dev/null \
        | put "$dir/number_text" || true
    fi
  done < "$keys"
done

# Edge lines of the input rules.
for line in '45 , 25' 'abc,5' '12x,5' '1,5' '12E' '12E2' '-0.5' '.5' '&HFFFF' '&O777' '&B101' \
            '1E39' '-1E39' '3.4028235E38' '1E-46' '1234567890123456789' '"VIGA V1, lado A"'; do
  { printf '\003'; printf '%s' "$line"; } | put "$dir/input_line"
done
# Extended values: 838/100, 0.1, 999.995 and the top of the range.
python3 - "$dir/number_text" <<'PY'
import hashlib, os, struct, sys
from fractions import Fraction
def ext(q):
    # Nearest 80-bit extended value to q > 0: 64-bit significand and exponent.
    e = q.numerator.bit_length() - q.denominator.bit_length()
    while Fraction(2) ** e > q: e -= 1
    while Fraction(2) ** (e + 1) <= q: e += 1
    m = round(q / Fraction(2) ** (e - 63))
    if m == 1 << 64: m, e = m >> 1, e + 1
    return b"\x01" + struct.pack("<HQ", e + 16383, m & ~(1 << 63))
for q in [Fraction(838, 100), Fraction(1, 10), Fraction(999995, 1000), Fraction(999994, 1000),
          Fraction(12345, 1000), Fraction(9, 100), Fraction(10**15), Fraction(10**16 - 1)]:
    b = ext(q)
    open(os.path.join(sys.argv[1], hashlib.sha1(b).hexdigest()), "wb").write(b)
PY
echo "corpora in $dir: $(ls "$dir/program" | wc -l) key files, $(ls "$dir/input_line" | wc -l) lines, $(ls "$dir/number_text" | wc -l) values"
