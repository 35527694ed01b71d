// Number text, fixed field and cuts: literal tables, sweeps, round trip.
#include "console/numtext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "console/input_parse.h"

namespace console {
namespace {

// Compares number texts with literal tables, with properties swept over many values, and with a
// separate reference. The tables fix the notation, the sweeps test where it changes and whether it
// reads back, and the reference covers extended values too many to list. One expected text serves
// number_text, string_form and, with a blank added, print_form. The random sequences have fixed
// seeds, so a failure can be repeated.
struct TextCase {
  long double x;
  const char* text;
  const char* source;
};

TEST(NumberText, LiteralCases) {
  // The first place is the sign, blank unless the value is negative, and negative zero counts as
  // zero. At most 16 significant digits are shown: the float nearest 45.3 is
  // 45.299999237060546875, which rounds to 45.29999923706055.
  const TextCase cases[] = {
      {0.0L, " 0", "zero"},
      {-0.0L, " 0", "negative zero"},
      {7, " 7", "whole number"},
      {-7, "-7", "negative whole number"},
      {45, " 45", "print form example"},
      {123456789, " 123456789", "whole number, nine digits"},
      {0.25L, " .25", "no zero before the point"},
      {-0.25L, "-.25", "negative fraction"},
      {0.5L, " .5", "e = -1"},
      {45.5L, " 45.5", "exact stored value"},
      {2.25L, " 2.25", "exact stored value"},
      {45.3f, " 45.29999923706055", "stored 45.3 shows its single-precision digits"},
      {0.1f, " .1000000014901161", "stored 0.1"},
      {1.73f, " 1.730000019073486", "stored 1.73"},
      {0.05L, " 5E-002", "exponent form below 0.1"},
      {0.0123L, " 1.23E-002", "exponent form with digits"},
      {1e16L, " 1E+016", "exponent form from 1E16"},
      {-2.5e-7L, "-2.5E-007", "negative exponent form"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(number_text(c.x), c.text);
  }
}

TEST(NumberText, WorkingValuesAreFormattedFromExtendedPrecision) {
  EXPECT_EQ(number_text(Ext(173) / Ext(100)), " 1.73");
  EXPECT_EQ(number_text(Ext(838) / Ext(100)), " 8.38");  // double would give 8.380000000000001
  EXPECT_EQ(number_text(Ext(1) / Ext(10)), " .1");
  EXPECT_EQ(number_text(Ext(9) / Ext(100)), " 9E-002");
}

TEST(NumberText, PrintAndStringForms) {
  EXPECT_EQ(print_form(Ext(45)), " 45 ");
  EXPECT_EQ(print_form(Ext(7)), " 7 ");
  EXPECT_EQ(string_form(Ext(45)), " 45");
}

// Across the switch to exponent form: 10^e for every e from -8 to 20.
TEST(NumberText, SweepAcrossNotationSwitch) {
  for (int e = -8; e <= 20; ++e) {
    SCOPED_TRACE(e);
    // The factor 1.5 keeps x well away from an exact power of ten, so a small error in pow cannot
    // push it across the switch.
    const long double x = 1.5L * std::pow(10.0L, e);
    const std::string t = number_text(x);
    const bool exponent_form = t.find('E') != std::string::npos;
    // At e = -1 the value .15 is still plain and at e = -2 it becomes 1.5E-002; at the top, 1.5
    // times 10^15 is the last plain one.
    EXPECT_EQ(exponent_form, e <= -2 || e >= 16) << t;
  }
}

// A sweep of digit counts: 1 to 16 significant digits come back unchanged.
TEST(NumberText, SweepDigitCounts) {
  std::string digits;
  for (int n = 1; n <= 15; ++n) {
    // Yields 2 to 9, then 1, and never 0, since a zero at the end would not be printed and the
    // texts would differ.
    digits += static_cast<char>('0' + (n % 9) + 1);
    const std::string text = "." + digits;  // 0.d1..dn, e = -1
    EXPECT_EQ(number_text(std::strtold(("0" + text).c_str(), nullptr)), " " + text);
  }
}

// Round trip: the text read back by our own number syntax gives the value to 16 digits.
TEST(NumberText, RoundTripThroughInputSyntax) {
  unsigned seed = 12345;
  for (int i = 0; i < 2000; ++i) {
    // Unsigned arithmetic wraps by definition, so the overflow here is harmless and the sequence
    // is repeatable.
    seed = seed * 1103515245u + 12345u;
    // Adding 1 rules out zero, which the division below could not take. The values are 1 to
    // 100000, scaled by 2^-20 up to 2^19.
    const float f = std::ldexp(static_cast<float>(seed % 100000) + 1, static_cast<int>(seed % 40) - 20);
    const std::string t = number_text(f);
    std::size_t pos = 0;
    // Skips the sign place, a blank here because f is positive.
    const long double back = read_number(t.substr(1), pos);
    // Rounding to 16 digits changes a value by at most 5 parts in 10^16, which leaves room within
    // this bound.
    EXPECT_NEAR(static_cast<double>(back / f), 1.0, 1e-15) << t;
  }
}

TEST(FixedField, Table) {
  // The field is six wide with two decimals, and whether a value fits is decided after rounding:
  // 999.994 becomes 999.99, but 999.996 would become 1000.00, seven wide. It is then printed as a
  // percent sign, the unrounded number and a blank. The minus sign takes a place too, so -99.999
  // overflows where 99.999 fits.
  const struct {
    long double x;
    const char* field;
  } cases[] = {
      {0, "  0.00"},      {0.5L, "  0.50"},     {0.005L, "  0.01"},     {0.004L, "  0.00"},
      {-1.5L, " -1.50"},  {-99.5L, "-99.50"},   {999.994L, "999.99"},   {999.996L, "%999.996 "},
      {-100, "%-100 "},   {1234.5L, "%1234.5 "}, {-99.999L, "%-99.999 "}, {99.999L, "100.00"}, {0.125L, "  0.13"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<double>(c.x));
    EXPECT_EQ(fixed_field(Ext(c.x)), c.field);
  }
  EXPECT_EQ(fixed_field(Ext(12345) / Ext(1000)), " 12.35");   // a working value
  EXPECT_EQ(fixed_field(Ext(999995) / Ext(1000)), "%999.995 ");  // rounding carries into a fourth digit
}

TEST(Cuts, HundredthsCentimetreWhole) {
  EXPECT_EQ(number_text(hundredths_cut(Real(1.29))), " 1.28");  // stored 1.2899999...
  EXPECT_EQ(number_text(hundredths_cut(Real(1.73))), " 1.73");
  EXPECT_EQ(number_text(hundredths_cut(Real(0.29))), " .28");
  EXPECT_EQ(number_text(centimetre_cut(Real(0.29))), " 28");
  // The float nearest 0.12 is about 0.119999997, so cutting its hundredfold gives 11. Rounding
  // first would give 12.
  EXPECT_EQ(number_text(centimetre_cut(Real(0.12))), " 11");
  EXPECT_EQ(number_text(hundredths_cut(Ext(-1.234L))), "-1.24");  // towards minus infinity
  EXPECT_EQ(number_text(whole_cut(Ext(6.99L))), " 6");
}

}  // namespace
}  // namespace console

// Differs from number_text in having no blank for the sign, keeping the zero before the point, and
// using the fewest digits: the float 60.3 is 60.3 here, not 60.29999923706055.
TEST(TypedText, ShortestPlainDecimalThenExponentForExtremes) {
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {0.0f, "0"},          {60.3f, "60.3"},      {0.08f, "0.08"},           {-5.0f, "-5"},
      {1e9f, "1000000000"}, {16777216.0f, "16777216"}, {0.0001f, "0.0001"}, {0.00001f, "1E-05"},
      {3e38f, "3E+38"},     {-1e15f, "-1E+15"},
  };
  for (const auto& c : cases) EXPECT_EQ(console::typed_text(console::Real(c.value)), c.text) << c.value;
}

// --- against the printf-based reference, for working (extended) values ---

#include <cfloat>
#include <random>

#include "support/numtext_reference.h"

namespace {

// A failed ASSERT leaves only this function, which has to return void for it; the calling loop
// goes on with its next value.
void expect_as_reference(long double x) {
  const std::string want = numtext_reference::number_text(x);
  ASSERT_EQ(console::number_text(x), want) << static_cast<double>(x);
  ASSERT_EQ(console::print_form(console::Ext(x)), want + " ") << static_cast<double>(x);
  ASSERT_EQ(console::string_form(console::Ext(x)), want) << static_cast<double>(x);
  ASSERT_EQ(console::fixed_field(console::Ext(x)), numtext_reference::fixed_field(x))
      << static_cast<double>(x);
}

// Working values that are no double: their digits come from the two
// neighbouring doubles when those agree, from the extended value itself when
// a 16-digit rounding boundary lies between them.
TEST(NumberTextAgainstReference, ExtendedValues) {
  std::mt19937_64 rng(16);
  std::uniform_int_distribution<int> exponent(-70, 70);
  for (int i = 0; i < 100000; ++i) {
    // Setting the top bit makes all 64 bits significant, and subtracting 63 then places x between
    // 2^e and 2^(e+1) for the drawn exponent e.
    const long double x =
        std::ldexp(static_cast<long double>(rng() | (1ULL << 63)), exponent(rng) - 63);
    expect_as_reference(i % 2 ? x : -x);
  }
}

// Next to the midpoint between two 16-digit decimals, where the rounding
// of the extended value and of its neighbouring doubles part.
TEST(NumberTextAgainstReference, NextToDecimalMidpoints) {
  std::mt19937_64 rng(1616);
  for (int i = 0; i < 20000; ++i) {
    char text[64];
    // One digit, fifteen more and a final 5 make a decimal halfway between two of 16 digits. The
    // padding with zeros matters: 42 must become 000000000000042, or the 5 would move to an
    // earlier place.
    std::snprintf(text, sizeof text, "%d.%015llu5e%d", static_cast<int>(1 + rng() % 9),
                  static_cast<unsigned long long>(rng() % 1000000000000000ULL),
                  static_cast<int>(rng() % 40) - 20);
    long double x = std::strtold(text, nullptr);
    // Three steps down, then seven values going up, cover the midpoint as read and three
    // neighbours on either side.
    for (int k = 0; k < 3; ++k) x = std::nextafter(x, 0.0L);
    for (int k = 0; k < 7; ++k, x = std::nextafter(x, LDBL_MAX)) expect_as_reference(x);
  }
}

TEST(NumberTextAgainstReference, EdgesOfTheRanges) {
  // Gathers the places where the form or method changes: around 0.1 and 1E16 for the notation,
  // around 999.995 for the field width, and values such as 1e400 that lie beyond the range of
  // double.
  const long double cases[] = {
      0.0L, -0.0L, 1, -1, 999999999999999.0L, 1e15L, 1e15L + 0.5L, 1e15L - 0.5L, 0x1p63L,
      0.1L, 0.09999999999999999L, 0.099999999999999999L, 0.0999999999999999999L,
      999.994999999999999L, 999.995L, 999.9950000000001L, -99.995L, -99.994999999999L,
      0.004999999999999999L, 0.0049999999999999999L, 0.005L, 0.125L, 0.0125L,
      DBL_MIN, DBL_MAX, DBL_TRUE_MIN, DBL_MIN * 0.75L, DBL_MAX * 1.5L, 1e-310L, 1e400L,
      LDBL_MAX, LDBL_MIN, LDBL_TRUE_MIN, -LDBL_MAX, 1e-4000L, 9.999999999999999e-5L,
      FLT_MAX, FLT_MIN, FLT_TRUE_MIN, 100.0L * FLT_MAX, 1e16L, 9999999999999999.0L,
      99999999999999995.0L, 1.0L / 3, 2.0L / 3, 838.0L / 100,
  };
  for (const long double x : cases) {
    expect_as_reference(x);
    expect_as_reference(-x);
  }
}

}  // namespace
