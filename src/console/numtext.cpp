// The number text: the one conversion every shown or printed number passes
// through, and the fixed field "###.##" built on it.
//
// Both start from the same reading of a value: its sign, and either the
// whole number itself (below 1E15) or its 16 significant digits correctly
// rounded, d1.d2...d16 times 10^e. The digits come from std::to_chars, which
// rounds exactly (halves to even, as the C library's formatted output does
// in the default rounding mode); the rest is placing them.
#include "console/numtext.h"

#include <array>
#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

namespace console {

namespace {

// A value read for its text. Zero is len 0.
struct Decimal {
  bool negative = false;
  bool whole = false;  // digits are the whole number itself, below 1E15
  char d[20];          // significant digits; for a fraction, trailing zeros left out
  int len = 0;
  int e = 0;           // decimal exponent of the first digit
};

// "d.ddddddddddddddde[+-]x..." of to_chars, 15 decimals, into digits and
// exponent.
void take_scientific(const char* s, const char* end, Decimal& v) {
  v.d[0] = s[0];
  std::memcpy(v.d + 1, s + 2, 15);
  v.len = 16;
  while (v.len > 1 && v.d[v.len - 1] == '0') --v.len;
  const char* p = s + 18;  // the exponent's sign
  int e = 0;
  for (const char* q = p + 1; q < end; ++q) e = e * 10 + (*q - '0');
  v.e = *p == '-' ? -e : e;
}

constexpr int kSci = 32;  // room for "d.ddddddddddddddde-4951"

int sixteen_digits(double a, char* buf) {
  return static_cast<int>(
      std::to_chars(buf, buf + kSci, a, std::chars_format::scientific, 15).ptr - buf);
}

// The 16 digits of an extended value a > 0 that is not whole below 1E15.
//
// When a is a double (every stored single, and most working values) its
// digits are those of the double. Otherwise a lies strictly between two
// neighbouring doubles lo < a < hi. Rounding to 16 significant digits never
// decreases as the value grows, so when lo and hi round to the same digits
// and exponent, so does every value between them, a included. Only when a
// 16-digit rounding boundary falls between lo and hi (or a is outside the
// range of normal doubles) are the digits taken from the extended value
// itself, through the library's conversion of long double.
// The digits of recent doubles, by their bits: tables repeat coordinates,
// loads and the opposite end forces of a member (a value and its negative
// share their digits), and the digits of a double are a function of its
// bits alone. Each thread has its own.
struct Recent {
  std::uint64_t bits = 0;  // 0 (the double +0, never looked up): empty
  char d[16];
  int len = 0, e = 0;
};
thread_local std::array<Recent, 256> recent;

void digits_of_double(double d, Decimal& v) {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(d);
  Recent& r = recent[(bits ^ (bits >> 29) ^ (bits >> 52)) & 255];
  if (r.bits == bits) {
    std::memcpy(v.d, r.d, 16);
    v.len = r.len;
    v.e = r.e;
    return;
  }
  char buf[kSci];
  take_scientific(buf, buf + sixteen_digits(d, buf), v);
  r.bits = bits;
  std::memcpy(r.d, v.d, 16);
  r.len = v.len;
  r.e = v.e;
}

void digits_of(long double a, Decimal& v) {
  char buf[kSci];
  const double d = static_cast<double>(a);
  if (static_cast<long double>(d) == a) {
    digits_of_double(d, v);
    return;
  }
  if (a >= DBL_MIN && a <= DBL_MAX) {
    const bool below = static_cast<long double>(d) < a;
    const double lo = below ? d : std::nextafter(d, 0.0);
    const double hi = below ? std::nextafter(d, DBL_MAX) : d;
    char other[kSci];
    const int n = sixteen_digits(lo, buf);
    if (sixteen_digits(hi, other) == n && std::memcmp(buf, other, n) == 0) {
      take_scientific(buf, buf + n, v);
      return;
    }
  }
  const int n = static_cast<int>(
      std::to_chars(buf, buf + kSci, a, std::chars_format::scientific, 15).ptr - buf);
  take_scientific(buf, buf + n, v);
}

Decimal read(long double x) {
  Decimal v;
  if (x == 0) return v;  // a negative zero too
  v.negative = x < 0;
  const long double a = v.negative ? -x : x;
  // A whole number below 1E15 < 2^53 is a double, so the test is done on
  // the double, when a is one.
  const double da = static_cast<double>(a);
  if (da < 1e15 && static_cast<long double>(da) == a) {
    const auto w = static_cast<std::uint64_t>(da);  // truncates
    if (static_cast<double>(w) == da) {
      v.whole = true;
      v.len = static_cast<int>(std::to_chars(v.d, v.d + sizeof v.d, w).ptr - v.d);
      v.e = v.len - 1;
      return v;
    }
  }
  digits_of(a, v);
  return v;
}

// Digit i of the value, counting from the first significant one; 0 past the
// last.
char digit(const Decimal& v, int i) { return i >= 0 && i < v.len ? v.d[i] : '0'; }

char* put_text(const Decimal& v, char* p) {
  *p++ = v.negative ? '-' : ' ';
  if (v.len == 0) {
    *p++ = '0';
    return p;
  }
  if (v.whole) {
    std::memcpy(p, v.d, v.len);
    return p + v.len;
  }
  if (v.e >= -1 && v.e <= 15) {
    // Fixed notation, the point after digit e + 1; no zero before a leading
    // point, and no point when no fraction digit is left.
    for (int i = 0; i <= v.e; ++i) *p++ = digit(v, i);
    if (v.len > v.e + 1) {
      *p++ = '.';
      for (int i = v.e + 1; i < v.len; ++i) *p++ = v.d[i];
    }
    return p;
  }
  *p++ = v.d[0];
  if (v.len > 1) {
    *p++ = '.';
    std::memcpy(p, v.d + 1, v.len - 1);
    p += v.len - 1;
  }
  *p++ = 'E';
  *p++ = v.e < 0 ? '-' : '+';
  const int ae = v.e < 0 ? -v.e : v.e;
  if (ae < 100) *p++ = '0';
  if (ae < 10) *p++ = '0';
  return std::to_chars(p, p + 8, ae).ptr;
}

}  // namespace

std::string_view put_number_text(long double x, NumberChars& out) {
  out.n = static_cast<int>(put_text(read(x), out.c) - out.c);
  return out.view();
}

std::string_view put_print_form(long double x, NumberChars& out) {
  char* p = put_text(read(x), out.c);
  *p++ = ' ';
  out.n = static_cast<int>(p - out.c);
  return out.view();
}

std::string_view put_fixed_field(long double x, NumberChars& out) {
  const Decimal v = read(x);
  // The value in whole hundredths, rounded half up on the third decimal of
  // the number text: the integer digits are the digits before position
  // e + 1 (none below 1), then two decimals. Four integer digits or more
  // (three with the "-") overflow the field; from e = 3 on they are there
  // before any rounding.
  const int point = v.len == 0 ? 0 : v.e + 1;  // integer digits
  bool overflow = point + (v.negative ? 1 : 0) > 3;
  char all[8];  // integer digits (at least one) and two decimals
  int n = 0;
  if (!overflow) {
    if (point <= 0) all[n++] = '0';
    for (int i = 0; i < point; ++i) all[n++] = digit(v, i);
    all[n++] = digit(v, point);
    all[n++] = digit(v, point + 1);
    if (digit(v, point + 2) >= '5') {
      int i = n - 1;
      while (i >= 0 && all[i] == '9') all[i--] = '0';
      if (i < 0) {
        std::memmove(all + 1, all, n++);
        all[0] = '1';
      } else {
        ++all[i];
      }
    }
    // The first digit is not 0 unless it is the one integer digit of a
    // value below 1, which the field keeps ("0.25").
    const int int_digits = n - 2;
    overflow = int_digits + (v.negative ? 1 : 0) > 3;
    if (!overflow) {
      const int field = (v.negative ? 1 : 0) + int_digits + 3;
      char* p = out.c;
      for (int i = field; i < 6; ++i) *p++ = ' ';
      if (v.negative) *p++ = '-';
      for (int i = 0; i < n - 2; ++i) *p++ = all[i];
      *p++ = '.';
      *p++ = all[n - 2];
      *p++ = all[n - 1];
      out.n = static_cast<int>(p - out.c);
      return out.view();
    }
  }
  char text[32];
  const char* t = text;
  const char* end = put_text(v, text);
  if (!v.negative) ++t;  // the sign position's blank is left out
  char* p = out.c;
  *p++ = '%';
  std::memcpy(p, t, end - t);
  p += end - t;
  *p++ = ' ';
  out.n = static_cast<int>(p - out.c);
  return out.view();
}

std::string typed_text(Real x) {
  // Plain decimals over the range a typed dimension or load lives in; an
  // extreme value keeps the exponent form (1E+39 would be 40 digits).
  char buf[64];
  const float f = x.f();
  const float a = f < 0 ? -f : f;
  const bool plain = a == 0 || (a >= 1e-4f && a < 1e15f);
  auto r = plain ? std::to_chars(buf, buf + sizeof buf, f, std::chars_format::fixed)
                 : std::to_chars(buf, buf + sizeof buf, f, std::chars_format::scientific);
  std::string text(buf, r.ptr);
  if (!plain) {
    for (char& c : text)
      if (c == 'e') c = 'E';
  }
  return text;
}

}  // namespace console
