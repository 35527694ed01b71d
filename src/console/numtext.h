// The number text and the forms and cuts built on it.
//
// number_text: sign position ("-" or a blank), then up to 16 significant
// digits, without a zero before the point (.5), switching to exponent form
// (5E-002) below 0.1 and from 1E16 on. print_form adds one blank;
// string_form is the number text itself.
#pragma once

#include <string>
#include <string_view>

#include "console/real.h"

namespace console {

// A number's text kept in place, so that writing a number to the screen or
// the printer builds no string. 32 characters hold the longest text, the
// fixed field's overflow form of an extended value ("%-1.234567890123456E-4931 ").
struct NumberChars {
  char c[32];
  int n = 0;
  std::string_view view() const { return {c, static_cast<std::size_t>(n)}; }
};

// Into `out`: the number text, the print form (the text and a blank) and the
// fixed field of x; each returns out.view().
std::string_view put_number_text(long double x, NumberChars& out);
std::string_view put_print_form(long double x, NumberChars& out);
std::string_view put_fixed_field(long double x, NumberChars& out);

inline std::string number_text(long double x) {
  NumberChars t;
  return std::string(put_number_text(x, t));
}
inline std::string number_text(Ext x) { return number_text(x.v); }
inline std::string print_form(Ext x) {
  NumberChars t;
  return std::string(put_print_form(x.v, t));
}
inline std::string string_form(Ext x) { return number_text(x.v); }

// The mask "###.##": six characters, or "%" + number text + " " on overflow.
inline std::string fixed_field(Ext x) {
  NumberChars t;
  return std::string(put_fixed_field(x.v, t));
}

// A stored value as the engineer typed it: the shortest decimal that reads
// back as the same single-precision value, in plain decimals (60.3, not
// 60.29999923706055; 0.08, not 8E-002).
// Used in the messages that refuse an answer.
std::string typed_text(Real x);

// floor(100 x) / 100, a working value.
inline Ext hundredths_cut(Ext x) { return floor(Ext(100) * x) / Ext(100); }
// floor(100 x): a length in metres as whole centimetres.
inline Ext centimetre_cut(Ext x) { return floor(Ext(100) * x); }
// floor(x).
inline Ext whole_cut(Ext x) { return floor(x); }

}  // namespace console
