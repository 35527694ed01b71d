// Numbers as the program keeps and computes them.
//
// Every quantity that a module keeps is a `Real`: an IEEE single-precision
// value. Every expression is evaluated as an `Ext`: an 80-bit extended value
// with a 64-bit significand, rounded to single precision only when it is
// stored into a `Real`. Decimal constants written in the code are doubles and
// enter expressions exactly as those doubles.
//
// The checked operations raise the console's fatal errors with their codes:
// division by zero 11, overflow 6 (also a stored value beyond single range and
// a whole-number conversion outside the signed 16-bit range), invalid
// operation 5 (square root of a negative number).
#pragma once

#include <cstdint>

#include "console/fatal.h"

namespace console {

// A working value: an expression evaluated in extended precision.
struct Ext {
  long double v;
  constexpr Ext(long double x = 0) : v(x) {}  // NOLINT: literals enter freely
};

// A stored value: single precision, rounded from the expression that is
// assigned to it. A value beyond single range is fatal error 6.
class Real {
 public:
  constexpr Real() : f_(0.0f) {}
  Real(Ext e) : f_(store(e.v)) {}              // NOLINT: assignment from formulas
  Real(long double x) : f_(store(x)) {}        // NOLINT
  Real(double x) : f_(store(x)) {}             // NOLINT
  Real(int x) : f_(static_cast<float>(x)) {}   // NOLINT
  static constexpr Real from_float(float f) { Real r; r.f_ = f; return r; }

  operator Ext() const { return Ext(f_); }     // NOLINT: exact widening
  float f() const { return f_; }
  long double x() const { return f_; }

  Real& operator+=(Ext e);
  Real& operator-=(Ext e);
  Real& operator*=(Ext e);
  Real& operator/=(Ext e);

 private:
  static float store(long double x);
  float f_;
};

Ext operator+(Ext a, Ext b);
Ext operator-(Ext a, Ext b);
Ext operator*(Ext a, Ext b);
Ext operator/(Ext a, Ext b);  // fatal 11 on a zero divisor
inline Ext operator-(Ext a) { return Ext(-a.v); }
inline Ext operator+(Ext a) { return a; }

inline bool operator==(Ext a, Ext b) { return a.v == b.v; }
inline bool operator<(Ext a, Ext b) { return a.v < b.v; }
inline bool operator>(Ext a, Ext b) { return a.v > b.v; }
inline bool operator<=(Ext a, Ext b) { return a.v <= b.v; }
inline bool operator>=(Ext a, Ext b) { return a.v >= b.v; }

// Square root; fatal 5 for a negative argument.
Ext sqrt(Ext a);
// Powers of whole exponent, a partial product kept in extended precision.
Ext sq(Ext a);
Ext floor(Ext a);
Ext fabs(Ext a);
// The transcendental functions, correctly rounded: each gives the extended
// value nearest the exact result (of two nearest, the one with an even last
// bit), so that every system computes the same bits. Angles in radians.
Ext sin(Ext a);
Ext cos(Ext a);
Ext tan(Ext a);  // fatal 5 for an infinite or undefined argument
Ext atan(Ext a);
// x to the power y, whole or not (the cube roots take y = 1/3 as an extended
// value); a negative x with y not whole has no value (a NaN comes back).
Ext pow(Ext x, Ext y);
inline Ext max(Ext a, Ext b) { return a.v < b.v ? b : a; }
inline Ext min(Ext a, Ext b) { return b.v < a.v ? b : a; }

// The whole number nearest x, halves to the even one, for |x| <= 2^62 (a
// zero comes back without its sign). Adding 1.5 2^63 gives a sum between
// 2^63 and 2^64, where the extended values are exactly the whole numbers,
// so rounding the sum rounds x; taking the constant off again is exact.
inline long double nearest_whole(long double x) {
  constexpr long double k = 0x1.8p63L;
  return (x + k) - k;
}

// The functions above through their slower evaluation alone (in about 226
// bits, within 2^-200 of the exact value), the one they take when the
// quadruple-precision value lies too near a rounding boundary; for the tests
// and the benchmark.
namespace slow_path {
enum class Function { kSin, kCos, kTan, kAtan, kPow };
// The slow value rounded once, as the functions above round it (y is pow's
// exponent).
Ext rounded(Function f, Ext x, Ext y = 0);
// The slow value before that rounding: (part[0] + ... + part[3]) 2^scale,
// exactly. NaN parts where there is none: an angle beyond 2^64, a power
// beyond the extended range, an argument where the function is not finite
// or is exact (a zero angle, a power of 1 or with y = 0).
struct Value {
  long double part[4];
  int scale;
};
Value value(Function f, Ext x, Ext y = 0);
}  // namespace slow_path

// Whole-number conversion: nearest whole number, halves to the even one.
// Outside -32768 to 32767 it is fatal error 6.
int whole(Ext a);

}  // namespace console
