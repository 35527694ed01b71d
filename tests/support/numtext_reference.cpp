// The printf-based number text and fixed field, kept as the reference.
#include "support/numtext_reference.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace numtext_reference {

std::string number_text(long double x) {
  if (x == 0) return " 0";  // a negative zero too
  const char* sign = x < 0 ? "-" : " ";
  const long double a = std::fabs(x);
  char buf[64];
  if (a < 1e15L && std::floor(a) == a) {
    std::snprintf(buf, sizeof buf, "%.0Lf", a);
    return sign + std::string(buf);
  }
  // 16 significant digits d1.d2...d16 and the decimal exponent e.
  std::snprintf(buf, sizeof buf, "%.15Le", a);
  std::string digits;
  const char* p = buf;
  for (; *p != 'e'; ++p)
    if (*p != '.') digits += *p;
  const int e = std::atoi(p + 1);

  std::string out;
  if (e >= -1 && e <= 15) {
    // Fixed notation, the point after digit e + 1; no zero before a leading point.
    out = digits.substr(0, e + 1) + "." + digits.substr(e + 1);
    while (out.back() == '0') out.pop_back();
    if (out.back() == '.') out.pop_back();
  } else {
    std::string mantissa = digits.substr(0, 1) + "." + digits.substr(1);
    while (mantissa.back() == '0') mantissa.pop_back();
    if (mantissa.back() == '.') mantissa.pop_back();
    char ebuf[16];
    std::snprintf(ebuf, sizeof ebuf, "E%c%03d", e < 0 ? '-' : '+', std::abs(e));
    out = mantissa + ebuf;
  }
  return sign + out;
}

std::string fixed_field(long double x) {
  const std::string text = number_text(x);
  const bool negative = text[0] == '-';

  // Read the digits of the number text into an integer part and a fraction,
  // shifting the point by the exponent part.
  std::string mantissa = text.substr(1);
  int shift = 0;
  if (auto epos = mantissa.find('E'); epos != std::string::npos) {
    shift = std::atoi(mantissa.c_str() + epos + 1);
    mantissa.resize(epos);
  }
  std::string int_part = mantissa, frac_part;
  if (auto dot = mantissa.find('.'); dot != std::string::npos) {
    int_part = mantissa.substr(0, dot);
    frac_part = mantissa.substr(dot + 1);
  }
  for (; shift > 0; --shift) {
    int_part += frac_part.empty() ? '0' : frac_part[0];
    if (!frac_part.empty()) frac_part.erase(0, 1);
  }
  for (; shift < 0; ++shift) {
    frac_part.insert(frac_part.begin(), int_part.empty() ? '0' : int_part.back());
    if (!int_part.empty()) int_part.pop_back();
  }
  while (int_part.size() > 1 && int_part[0] == '0') int_part.erase(0, 1);
  if (int_part.empty()) int_part = "0";

  // Two decimals, rounding half up on the third digit.
  const bool round_up = frac_part.size() > 2 && frac_part[2] >= '5';
  frac_part.resize(2, '0');
  std::string all = int_part + frac_part;
  if (round_up) {
    int i = static_cast<int>(all.size()) - 1;
    while (i >= 0 && all[i] == '9') all[i--] = '0';
    if (i < 0) all.insert(all.begin(), '1');
    else ++all[i];
  }
  int_part = all.substr(0, all.size() - 2);
  frac_part = all.substr(all.size() - 2);

  if (int_part.size() + (negative ? 1 : 0) > 3) return "%" + text.substr(negative ? 0 : 1) + " ";
  std::string field = (negative ? "-" : "") + int_part + "." + frac_part;
  return std::string(6 - field.size(), ' ') + field;
}

}  // namespace numtext_reference
