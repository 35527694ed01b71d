// The transcendental functions of the numeric layer (sin, cos, tan, atan and
// pow), correctly rounded to the extended format, the same on every system.
#include <quadmath.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <optional>

#include "console/real.h"

namespace console {

namespace {

// The transcendental functions, correctly rounded.
//
// A function is evaluated first in quadruple precision (__float128: a 113-bit
// significand and the exponent range of the extended format) by libquadmath,
// and that value is rounded once to the 64-bit significand. libquadmath's
// functions are within one or two units of the quadruple value's last place
// (ulp) of the exact result; we allow kQuickErrorUlps = 2^10 of them. One
// quadruple ulp is 2^-49 of an extended ulp, so the allowance is 2^-39 of an
// extended ulp. When no extended midpoint (a value halfway between two
// neighbouring extended values) lies within the allowance of the quadruple
// value, every value that close to it, the exact result among them, rounds to
// the same extended value: the one rounding is then the correct one. This
// holds for all but about one argument in 2^38.
//
// For the others, the function is evaluated again as a pair of quadruple
// values (about 226 bits) to a relative error below 2^-200 (the bounds are
// given with each piece below), and that value decides, 2^-137 of an extended
// ulp being the new allowance. The sine, cosine, tangent and arc tangent of a
// nonzero extended value are transcendental (Lindemann), never a midpoint; a
// power can be one exactly (1 + 2^-32 squared is 1 + 2^-31 + 2^-64), and so a
// midpoint within the allowance of the slow value is taken as met, and its
// neighbour with the even last bit is the result, as IEEE rounding does with
// an exact tie. An inexact result that close to a midpoint is not known to
// exist: 2^64 arguments in a binade, each landing at a random place, come
// nearest at about 2^-64 of an ulp, 2^73 times further off.
//
// The slow evaluation uses only quadruple additions, subtractions,
// multiplications and divisions (correctly rounded, in software, the same on
// every system) and exact operations (scaling by powers of two, floor), so
// that it is the same everywhere too. Its sine, cosine and tangent reduce the
// argument by multiples of pi/2 kept to 452 bits, which covers |x| < 2^64;
// beyond that (far from any angle the program forms) the quadruple value
// rounded once stands.
namespace functions {

using quad = __float128;

enum Path { kQuickFirst, kSlowOnly };

constexpr quad kQuickErrorUlps = 1024;

// A quadruple value from two extended ones that hold its 113 bits (the
// language has no quadruple literal without a GNU extension).
constexpr quad join(long double a, long double b) { return quad(a) + quad(b); }

// pi/2 = kHalfPi[0] + ... + kHalfPi[3] + (less than 2^-457); each word is the
// previous remainder rounded to 113 bits.
constexpr quad kHalfPi[4] = {
    join(0x1.921fb54442d18468p+0L, 0x1.898cc51701b80000p-64L),
    join(0x1.cd129024e088a67cp-115L, 0x1.8e804177d4c80000p-180L),
    join(-0x1.3b19376bad7de19cp-229L, -0x1.cbfb22106ae80000p-295L),
    join(0x1.b3cd3a431b302b0ap-343L, 0x1.b7c97c50dd400000p-409L),
};
// ln 2 = kLn2[0] + kLn2[1] + kLn2[2] + (less than 2^-343).
constexpr quad kLn2[3] = {
    join(0x1.62e42fefa39ef356p-1L, 0x1.93c7673007e60000p-65L),
    join(-0x1.2a17e1979b31ace8p-117L, -0x1.3a4ebe5d148f0000p-181L),
    join(0x1.d57d15f3dc3b1036p-231L, 0x1.ebac985595520000p-296L),
};

// hi + lo, |lo| at most half an ulp of hi: a double-word number. The
// operations on them are the classic ones (Knuth's two-sum, Dekker's exact
// product with Veltkamp's split); their relative errors, with u = 2^-113, are
// the bounds proved by Joldes, Muller and Popescu (2017): sum 3u^2, product
// 7u^2, quotient 15u^2, product by one quadruple value 2u^2.
struct Pair {
  quad hi;
  quad lo = 0;
};

Pair two_sum(quad a, quad b) {
  const quad s = a + b;
  const quad b1 = s - a;
  return {s, (a - (s - b1)) + (b - b1)};
}
// |a| >= |b|
Pair fast_two_sum(quad a, quad b) {
  const quad s = a + b;
  return {s, b - (s - a)};
}
// a = hi + lo, each half of at most 56 significant bits (2^57 + 1 splits 113).
Pair split(quad a) {
  constexpr quad kSplitter = quad(0x1p57L) + 1;
  const quad c = kSplitter * a;
  const quad hi = c - (c - a);
  return {hi, a - hi};
}
// a b exactly.
Pair two_prod(quad a, quad b) {
  const quad p = a * b;
  const Pair x = split(a);
  const Pair y = split(b);
  return {p, ((x.hi * y.hi - p) + x.hi * y.lo + x.lo * y.hi) + x.lo * y.lo};
}
Pair negate(Pair a) { return {-a.hi, -a.lo}; }
Pair add(Pair a, Pair b) {
  const Pair s = two_sum(a.hi, b.hi);
  const Pair t = two_sum(a.lo, b.lo);
  const Pair v = fast_two_sum(s.hi, s.lo + t.hi);
  return fast_two_sum(v.hi, v.lo + t.lo);
}
Pair multiply(Pair a, quad b) {
  const Pair c = two_prod(a.hi, b);
  const Pair t = fast_two_sum(c.hi, a.lo * b);
  return fast_two_sum(t.hi, t.lo + c.lo);
}
Pair multiply(Pair a, Pair b) {
  const Pair c = two_prod(a.hi, b.hi);
  return fast_two_sum(c.hi, c.lo + (a.hi * b.lo + a.lo * b.hi));
}
Pair divide(Pair a, Pair b) {
  const quad q = a.hi / b.hi;
  const Pair r = multiply(b, q);
  const Pair d = two_sum(a.hi, -r.hi);
  const quad rest = d.hi + ((d.lo - r.lo) + a.lo);
  return fast_two_sum(q, rest / b.hi);
}
Pair divide(Pair a, int n) { return divide(a, Pair{quad(n)}); }

// sin r and cos r for |r| <= 0.8 from their Taylor series, nested:
// sin r = r (1 - r^2/(2 3) (1 - r^2/(4 5) (...))), cos r = 1 - r^2/(1 2) (...).
// With 26 levels the first term left out is below 2^-254 of the sum; each
// level takes a product and a quotient (22u^2) from a term at most 0.11 of
// its level's value, so the levels add at most about 5u^2 in all, and the
// relative error of either result stays below 2^-218.
struct SinCos {
  Pair s;
  Pair c;
};
SinCos sin_cos(Pair r) {
  constexpr int kLevels = 26;
  const Pair z = multiply(r, r);
  Pair s{1};
  Pair c{1};
  for (int k = kLevels; k >= 1; --k) {
    s = add(Pair{1}, negate(divide(multiply(z, s), (2 * k) * (2 * k + 1))));
    c = add(Pair{1}, negate(divide(multiply(z, c), (2 * k - 1) * (2 * k))));
  }
  return {multiply(r, s), c};
}

// x = r + quarter pi/2 (modulo 2 pi), |r| <= pi/4 + 2^-40. For |x| < 2^64 an
// extended x lies at least 2^-68.2 from every nonzero multiple of pi/2 (the
// best approximations from the continued fractions of 2^j/pi, j = -64..0,
// show it), so the 452 bits of pi/2, off by k 2^-457 < 2^-393, leave r a
// relative error below 2^-324; x - k P0 is exact (Sterbenz) and each of the
// three double-word sums that follow errs by 3u^2 of a result that is r to
// within the words still to come: r is within 10u^2 of its value.
struct Turned {
  Pair r;
  int quarter = 0;
};
std::optional<Turned> reduce(quad x) {
  if (fabsq(x) <= quad(0.78L)) return Turned{Pair{x}};
  if (!(fabsq(x) < quad(0x1p64L))) return std::nullopt;
  const quad k = floorq(x / kHalfPi[0] + quad(0.5L));
  const Pair p = two_prod(k, kHalfPi[0]);
  Pair r = two_sum(x - p.hi, -p.lo);
  for (int i = 1; i < 4; ++i) r = add(r, negate(two_prod(k, kHalfPi[i])));
  int quarter = static_cast<int>(fmodq(k, 4));
  if (quarter < 0) quarter += 4;
  return Turned{r, quarter};
}

// ln x = e ln 2 + ln m, m in [0.7, 1.42], and ln m = 2 atanh s with
// s = (m - 1)/(m + 1) (m - 1 exact, m + 1 an exact pair), |s| < 0.18: the
// series 2 s (1 + s^2/3 + s^4/5 + ...) to s^100 leaves out less than 2^-250.
// Its terms shrink by s^2 < 0.033, so its relative error stays below about
// 60u^2; e ln 2 adds 3 sums and the 339 bits of ln 2 (off by 16446 2^-343 <
// 2^-329), and |ln m| <= |e ln 2|/2 when e is not 0: ln x is within 2^-219
// of its value, relatively.
Pair log_of(quad x) {
  int e = 0;
  quad m = frexpq(x, &e);
  if (m < quad(0.7L)) {
    m *= 2;
    --e;
  }
  constexpr int kTerms = 50;
  const Pair s = divide(Pair{m - 1}, two_sum(m, 1));
  const Pair z = multiply(s, s);
  Pair sum = divide(Pair{1}, 2 * kTerms + 1);
  for (int j = kTerms - 1; j >= 0; --j) sum = add(divide(Pair{1}, 2 * j + 1), multiply(z, sum));
  const Pair ln_m = multiply(multiply(s, sum), 2);
  const quad qe = e;
  Pair e_ln2 = add(two_prod(qe, kLn2[0]), two_prod(qe, kLn2[1]));
  e_ln2 = add(e_ln2, Pair{qe * kLn2[2]});
  return add(e_ln2, ln_m);
}

// e^t as y 2^k: k the whole number nearest t/ln 2, y = e^r with
// r = t - k ln 2, |r| < 0.35 (t.hi - k P0 exact, then exact or 3u^2 sums of
// r), and e^r = 1 + r (1 + r/2 (1 + r/3 (...))) to r^46/46!, the first term
// left out below 2^-260. The levels shrink by r/j, so they add about 40u^2.
struct Scaled {
  Pair y;
  int k = 0;
};
Scaled exp_of(Pair t) {
  const quad k = floorq(t.hi / kLn2[0] + quad(0.5L));
  const Pair p = two_prod(k, kLn2[0]);
  Pair r = two_sum(t.hi - p.hi, t.lo);
  r = add(r, Pair{-p.lo});
  r = add(r, negate(two_prod(k, kLn2[1])));
  r = add(r, Pair{-k * kLn2[2]});
  constexpr int kLevels = 46;
  Pair sum{1};
  for (int j = kLevels; j >= 1; --j) sum = add(Pair{1}, divide(multiply(r, sum), j));
  return {sum, static_cast<int>(k)};
}

// The smallest normal exponent, the same in both formats.
constexpr int kMinExponent = -16382;

// The binary exponent of the last significand bit of an extended value of
// exponent e (fixed below the normal range, where the values are subnormal).
int last_bit(int e) { return std::max(e, kMinExponent) - 63; }

bool even(quad m) { return fmodq(m, 2) == 0; }

// The extended value nearest v = (y.hi + y.lo) 2^k, when every value within
// err of y.hi + y.lo (err on y's scale) rounds to it. Otherwise nothing, or,
// with `settle`, the even neighbour of the midpoint in reach (the midpoint is
// taken as met).
std::optional<long double> nearest_extended(Pair y, int k, quad err, bool settle) {
  if (y.hi < 0) {
    const std::optional<long double> r = nearest_extended(negate(y), k, err, settle);
    if (r) return -*r;
    return r;
  }
  if (y.hi == 0) return 0.0L;
  const int e = ilogbq(y.hi) + k;
  // on y's scale: the step between extended values, the whole number n of
  // steps nearest y.hi, and where y lies from n steps (f) and its reach (w),
  // counted in steps (all exact, but for the one rounding of f)
  const int step = last_bit(e) - k;
  const quad n = floorq(ldexpq(y.hi, -step) + quad(0.5L));
  const quad f = ldexpq((y.hi - ldexpq(n, step)) + y.lo, -step);
  const quad w = ldexpq(err, -step);
  // f lies within half a step (and a part in 2^49) of 0. The midpoints in
  // reach are at -1/2 and 1/2, even at n = 2^63, where the value is a power
  // of two and the steps below are half as long: y.hi is not below it, so
  // that f >= -2^-49 stays clear of the midpoint at -1/4.
  quad m = n;
  if (f - w > quad(-0.5L) && f + w < quad(0.5L)) {
    // n steps
  } else if (f + w < quad(-0.5L)) {
    m = n - 1;
  } else if (f - w > quad(0.5L)) {
    m = n + 1;
  } else if (!settle) {
    return std::nullopt;
  } else if (!even(n)) {
    m = f < 0 ? n - 1 : n + 1;
  }
  return static_cast<long double>(ldexpq(m, step + k));
}

// The quick value rounded once when that is sure to be right; else the slow
// value, rounded (2^-200 of it, and 2^-16470 for values among the
// subnormals, is the slow evaluation's reach); else, where the slow
// evaluation has no value, the quick value rounded once.
template <class Slow>
long double round_once(quad quick, Path path, Slow slow) {
  if (!finiteq(quick) || quick == 0) return static_cast<long double>(quick);
  if (path == kQuickFirst) {
    const quad allowance = ldexpq(kQuickErrorUlps, std::max(ilogbq(quick), kMinExponent) - 112);
    if (const std::optional<long double> r = nearest_extended(Pair{quick}, 0, allowance, false)) return *r;
  }
  if (const std::optional<Scaled> s = slow()) {
    const quad reach = ldexpq(fabsq(s->y.hi), -200) + ldexpq(quad(1), -16470);
    return *nearest_extended(s->y, s->k, reach, true);
  }
  return static_cast<long double>(quick);
}

using slow_path::Function;

// The slow evaluations. Sine, cosine and tangent from the series of the
// reduced angle (the tangent as s/c or -c/s, 15u^2 more).
std::optional<Scaled> slow_angle(Function f, quad x) {
  const std::optional<Turned> t = reduce(x);
  if (!t) return std::nullopt;
  const SinCos v = sin_cos(t->r);
  const int q = t->quarter;
  if (f == Function::kSin) return Scaled{q == 0 ? v.s : q == 1 ? v.c : q == 2 ? negate(v.s) : negate(v.c)};
  if (f == Function::kCos) return Scaled{q == 0 ? v.c : q == 1 ? negate(v.s) : q == 2 ? negate(v.c) : v.s};
  return Scaled{q % 2 == 0 ? divide(v.s, v.c) : negate(divide(v.c, v.s))};
}

// For |v| <= 1 (v = 1/x beyond, from pi/2 - atan v): with a = atanq(v.hi),
// within a few quadruple ulps, and t = tan a from the series,
// atan v = a + atan c, c = (v - t)/(1 + v t), |c| < 2^-108 |a|; atan c is c
// to within c^3/3 < 2^-324 |a|. t errs by 37u^2, hence c by about that much
// of v, and atan v by 2^-218 of itself.
std::optional<Scaled> slow_atan(quad x) {
  if (!finiteq(x)) return std::nullopt;
  const bool outer = fabsq(x) > 1;
  const Pair v = outer ? divide(Pair{1}, Pair{x}) : Pair{x};
  const quad a = atanq(v.hi);
  const SinCos sc = sin_cos(Pair{a});
  const Pair t = divide(sc.s, sc.c);
  const Pair c = divide(add(v, negate(t)), add(Pair{1}, multiply(v, t)));
  const Pair atan_v = add(Pair{a}, c);
  if (!outer) return Scaled{atan_v};
  const Pair half_pi{kHalfPi[0], kHalfPi[1]};
  return Scaled{add(x > 0 ? half_pi : negate(half_pi), negate(atan_v))};
}

// x^y = e^(y ln x) for x > 0: y ln x errs by 2^-219 of itself, at most
// 2^-205.5 when |y ln x| < 11400 (beyond, the power is above the largest
// extended value or below half the smallest, and the quick value, infinite
// or zero, rounds right), and e^r by 2^-219: the power is within 2^-205 of
// itself.
std::optional<Scaled> slow_pow(quad x, quad y) {
  if (!(x > 0) || !finiteq(x) || !finiteq(y)) return std::nullopt;
  const Pair t = multiply(log_of(x), y);
  if (!(fabsq(t.hi) < 11400)) return std::nullopt;
  return exp_of(t);
}

std::optional<Scaled> slow(Function f, quad x, quad y) {
  switch (f) {
    case Function::kSin:
    case Function::kCos:
    case Function::kTan: return slow_angle(f, x);
    case Function::kAtan: return slow_atan(x);
    case Function::kPow: return slow_pow(x, y);
  }
  return std::nullopt;
}

quad quick(Function f, quad x, quad y) {
  switch (f) {
    case Function::kSin: return sinq(x);
    case Function::kCos: return cosq(x);
    case Function::kTan: return tanq(x);
    case Function::kAtan: return atanq(x);
    case Function::kPow: return powq(x, y);
  }
  return 0;
}

// The quick value rounded once when that is sure to be right; else the slow
// value, rounded (2^-200 of it, and 2^-16470 for values among the
// subnormals, is the slow evaluation's reach); else, where the slow
// evaluation has no value, the quick value rounded once. Zeros, infinities
// and NaNs, and the exact powers (of 1, to the power 0), are the quick
// value; a negative base with a whole exponent is its opposite's power,
// with the sign of the exponent's parity.
long double evaluate(Function f, long double x, long double y, Path path) {
  if (f == Function::kPow) {
    if (x < 0 && std::isfinite(x) && std::isfinite(y) && floorq(y) == y) {
      const long double r = evaluate(f, -x, y, path);
      return even(y) ? r : -r;
    }
    if (x == 1 || y == 0) return 1;
  }
  const quad q = quick(f, x, y);
  if (!finiteq(q) || q == 0) return static_cast<long double>(q);
  if (path == kQuickFirst) {
    const quad allowance = ldexpq(kQuickErrorUlps, std::max(ilogbq(q), kMinExponent) - 112);
    if (const std::optional<long double> r = nearest_extended(Pair{q}, 0, allowance, false)) return *r;
  }
  if (const std::optional<Scaled> s = slow(f, x, y)) {
    const quad reach = ldexpq(fabsq(s->y.hi), -200) + ldexpq(quad(1), -16470);
    return *nearest_extended(s->y, s->k, reach, true);
  }
  return static_cast<long double>(q);
}

}  // namespace functions

}  // namespace

Ext sin(Ext a) { return Ext(functions::evaluate(slow_path::Function::kSin, a.v, 0, functions::kQuickFirst)); }
Ext cos(Ext a) { return Ext(functions::evaluate(slow_path::Function::kCos, a.v, 0, functions::kQuickFirst)); }
// An infinite or undefined argument gives no finite tangent: fatal 5 for a
// NaN, 6 for an infinite value, as the checked arithmetic tells them.
__attribute__((noinline)) Ext tan(Ext a) {
  const long double t = functions::evaluate(slow_path::Function::kTan, a.v, 0, functions::kQuickFirst);
  if (std::isinf(t)) fatal(kOverflow, __builtin_return_address(0));
  if (std::isnan(t)) fatal(kInvalidOperation, __builtin_return_address(0));
  return Ext(t);
}
Ext atan(Ext a) { return Ext(functions::evaluate(slow_path::Function::kAtan, a.v, 0, functions::kQuickFirst)); }
Ext pow(Ext x, Ext y) { return Ext(functions::evaluate(slow_path::Function::kPow, x.v, y.v, functions::kQuickFirst)); }

namespace slow_path {

Ext rounded(Function f, Ext x, Ext y) { return Ext(functions::evaluate(f, x.v, y.v, functions::kSlowOnly)); }

Value value(Function f, Ext x, Ext y) {
  const std::optional<functions::Scaled> s = functions::slow(f, x.v, y.v);
  if (!s) return {{NAN, NAN, NAN, NAN}, 0};
  // each quadruple value is the sum of its first 64 bits and the rest
  const long double hi = static_cast<long double>(s->y.hi);
  const long double lo = static_cast<long double>(s->y.lo);
  return {{hi, static_cast<long double>(s->y.hi - hi), lo, static_cast<long double>(s->y.lo - lo)}, s->k};
}

}  // namespace slow_path

}  // namespace console
