// Checked extended-precision arithmetic for the stored-real type: each
// operation's result tested for overflow and invalid operations, the
// console's fatal errors raised at the caller's statement.
#include "console/real.h"

#include <cmath>

namespace console {

namespace {

// The caller passes its own return address as ra, so the error is reported at the statement that
// used the operator.
Ext checked(long double r, const void* ra) {
  if (std::isinf(r)) fatal(kOverflow, ra);
  if (std::isnan(r)) fatal(kInvalidOperation, ra);
  return Ext(r);
}

}  // namespace

__attribute__((noinline)) float Real::store(long double x) {
  if (std::isnan(x)) fatal(kInvalidOperation, __builtin_return_address(0));
  // Narrowing can turn a finite extended value into an infinity: 1E39 does, so the test follows
  // the cast.
  const float f = static_cast<float>(x);
  if (std::isinf(f)) fatal(kOverflow, __builtin_return_address(0));
  return f;
}

// The sum is formed in extended precision and rounded once, when the assignment converts it
// through store.
Real& Real::operator+=(Ext e) { return *this = Ext(f_) + e; }
Real& Real::operator-=(Ext e) { return *this = Ext(f_) - e; }
Real& Real::operator*=(Ext e) { return *this = Ext(f_) * e; }
Real& Real::operator/=(Ext e) { return *this = Ext(f_) / e; }

__attribute__((noinline)) Ext operator+(Ext a, Ext b) {
  return checked(a.v + b.v, __builtin_return_address(0));
}
__attribute__((noinline)) Ext operator-(Ext a, Ext b) {
  return checked(a.v - b.v, __builtin_return_address(0));
}
__attribute__((noinline)) Ext operator*(Ext a, Ext b) {
  return checked(a.v * b.v, __builtin_return_address(0));
}
__attribute__((noinline)) Ext operator/(Ext a, Ext b) {
  // Tested before dividing, since 1/0 would otherwise reach checked as an infinity and report
  // overflow.
  if (b.v == 0) fatal(kDivisionByZero, __builtin_return_address(0));
  return checked(a.v / b.v, __builtin_return_address(0));
}

__attribute__((noinline)) Ext sqrt(Ext a) {
  if (a.v < 0) fatal(kInvalidOperation, __builtin_return_address(0));
  return Ext(std::sqrt(a.v));
}
__attribute__((noinline)) Ext sq(Ext a) {
  return checked(a.v * a.v, __builtin_return_address(0));
}
Ext floor(Ext a) { return Ext(std::floor(a.v)); }
Ext fabs(Ext a) { return Ext(std::fabs(a.v)); }

__attribute__((noinline)) int whole(Ext a) {
  // Written as a negated range so that a NaN, which fails both comparisons, is refused too.
  if (!(a.v >= -32768.5L && a.v <= 32767.5L)) fatal(kOverflow, __builtin_return_address(0));
  const long double r = nearest_whole(a.v);  // halves to even
  // At the limits the tie decides: 32767.5 rounds to 32768 and is refused here, while -32768.5
  // rounds to -32768 and passes.
  if (r < -32768 || r > 32767) fatal(kOverflow, __builtin_return_address(0));
  return static_cast<int>(r);
}

}  // namespace console
