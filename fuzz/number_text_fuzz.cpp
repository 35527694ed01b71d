// Fuzzes the number text and the fixed field over arbitrary finite single and
// extended values.
//
// The number text must have its form (sign position, no zero before a
// leading point, no trailing zeros, exponent form below 0.1 and from the
// 17th digit on) and read back to the same value to 16 significant digits;
// a whole number below 1E15 reads back exactly. The fixed field is compared
// with a reading of the same number text in whole hundredths done with
// integer arithmetic. Both must also be, character for character, those of
// the printf-based reference implementation (tests/support).
//
// Input: the first byte chooses the kind (even: a single value from the next
// 4 bytes; odd: an extended value from the next 10 bytes).
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <regex>
#include <string>

#include "console/numtext.h"
#include "console/real.h"
#include "support/numtext_reference.h"

namespace {

[[noreturn]] void fail(const char* what, long double x, const std::string& got) {
  std::fprintf(stderr, "mismatch: %s\nvalue: %.20Lg\ngot: [%s]\n", what, x, got.c_str());
  std::abort();
}

std::string digits16(long double x) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.15Le", x);
  return buf;
}

// The fixed field of a number text, read as an integer mantissa times a
// power of ten and rounded half up to whole hundredths.
std::string ref_fixed_field(const std::string& text) {
  const bool negative = text[0] == '-';
  std::string body = text.substr(1);
  long shift = 0;
  if (const auto e = body.find('E'); e != std::string::npos) {
    shift = std::strtol(body.c_str() + e + 1, nullptr, 10);
    body.resize(e);
  }
  std::string digits;
  for (char c : body)
    if (c != '.') digits += c;
  if (const auto dot = body.find('.'); dot != std::string::npos)
    shift -= static_cast<long>(body.size() - dot - 1);
  // value = digits * 10^shift; hundredths = digits * 10^(shift + 2).
  const unsigned long long mantissa = std::strtoull(digits.c_str(), nullptr, 10);  // <= 16 digits
  const long k = shift + 2;
  unsigned long long hundredths = 0;
  bool overflow = false;
  if (k >= 0) {
    hundredths = mantissa;
    for (long i = 0; i < k && !overflow; ++i) {
      if (hundredths > 100000000ULL) overflow = true;
      hundredths *= 10;
    }
  } else if (-k <= 19) {
    unsigned long long p = 1;
    for (long i = 0; i < -k; ++i) p *= 10;
    hundredths = mantissa / p + ((mantissa % p) * 2 >= p ? 1 : 0);
  } else {
    hundredths = 0;  // below a ten-thousandth of the last digit
  }
  // Integer digits and the "-" of a negative value in at most 3 places.
  const unsigned long long limit = negative ? 10000 : 100000;
  if (overflow || hundredths >= limit) return "%" + text.substr(negative ? 0 : 1) + " ";
  char buf[32];
  std::snprintf(buf, sizeof buf, "%s%llu.%02llu", negative ? "-" : "", hundredths / 100,
                hundredths % 100);
  std::string field = buf;
  return std::string(6 - field.size(), ' ') + field;
}

void check(long double x) {
  const std::string text = console::number_text(x);
  if (text.empty() || (text[0] != ' ' && text[0] != '-')) fail("sign position", x, text);
  if ((text[0] == '-') != (x < 0)) fail("sign", x, text);
  if (console::print_form(console::Ext(x)) != text + " ") fail("print form", x, text);
  if (console::string_form(console::Ext(x)) != text) fail("string form", x, text);

  static const std::regex whole_form("^[ -](0|[1-9][0-9]{0,14})$");
  // Fixed notation; the 16 digits may leave no fraction at all (from 1E15 on,
  // or for a value within half a unit of the 16th digit of a whole number).
  static const std::regex fixed_form(
      "^[ -]([1-9][0-9]*\\.[0-9]*[1-9]|\\.[1-9]([0-9]*[1-9])?|[1-9][0-9]{0,15})$");
  static const std::regex exp_form("^[ -][1-9](\\.[0-9]*[1-9])?E[+-][0-9]{3,4}$");
  const long double a = std::fabs(x);
  const bool whole = a < 1e15L && std::floor(a) == a;
  if (whole) {
    if (!std::regex_match(text, whole_form)) fail("whole number form", x, text);
  } else if (!std::regex_match(text, fixed_form) && !std::regex_match(text, exp_form)) {
    fail("number form", x, text);
  }
  // At most 16 significant digits.
  int significant = 0;
  for (char c : text.substr(1)) {
    if (c == 'E') break;
    if (c >= '0' && c <= '9') ++significant;
  }
  if (significant > 16) fail("more than 16 digits", x, text);
  const bool exponent_form = text.find('E') != std::string::npos;
  // A value just below 0.1 whose rounding carries to .1 may take either form.
  if (a != 0 && a < 0.1L && !exponent_form && digits16(a).find("e-01") == std::string::npos)
    fail("below 0.1 without exponent", x, text);
  if (a >= 0.1L && a < 1e15L && exponent_form) fail("exponent form between 0.1 and 1E15", x, text);

  // Read back.
  const long double back = std::strtold(text.c_str(), nullptr);
  if (whole && back != x) fail("whole number read back", x, text);
  // (At the very top of the extended range the 16-digit text can round past
  // the largest value and read back as an overflow.)
  if (x != 0 && !std::isinf(back) && digits16(back) != digits16(x))
    fail("read back to 16 digits", x, text);

  const std::string field = console::fixed_field(console::Ext(x));
  if (field != ref_fixed_field(text)) fail("fixed field", x, field);

  if (text != numtext_reference::number_text(x)) fail("number text against the reference", x, text);
  if (field != numtext_reference::fixed_field(x)) fail("fixed field against the reference", x, field);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  if ((data[0] & 1) == 0) {
    if (size < 5) return 0;
    float f;
    std::memcpy(&f, data + 1, sizeof f);
    if (!std::isfinite(f)) return 0;
    check(console::Real::from_float(f).x());
    return 0;
  }
  if (size < 11) return 0;
  // An extended value built from its fields, so that every encoding is a
  // valid one: sign and 15-bit exponent, then 63 fraction bits under the
  // explicit integer bit.
  std::uint16_t se;
  std::uint64_t fraction;
  std::memcpy(&se, data + 1, 2);
  std::memcpy(&fraction, data + 3, 8);
  const int exponent = se & 0x7FFF;
  if (exponent == 0x7FFF) return 0;  // infinities and NaNs
  fraction &= ~(1ULL << 63);
  long double x = exponent == 0
                      ? std::ldexp(static_cast<long double>(fraction), -16382 - 63)
                      : std::ldexp(static_cast<long double>(fraction | (1ULL << 63)),
                                   exponent - 16383 - 63);
  if (se & 0x8000) x = -x;
  check(x);
  return 0;
}
