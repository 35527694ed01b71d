// The numeric layer's transcendental functions against MPFR: each must give
// the extended value nearest the exact result, on a million angles and more,
// on arguments chosen to lie next to a rounding boundary (where the slower
// evaluation decides), and at their special values.
#include "console/real.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#if PRUMO_TEST_MPFR
#include <mpfr.h>
#include <quadmath.h>
#endif

namespace console {
namespace {

#if PRUMO_TEST_MPFR

std::string hex(long double x) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::hex);
  return std::string(buf, r.ptr);
}

// The extended format in MPFR's terms: 64 bits, exponents of m 2^e with
// m in [1/2, 1) from -16444 (the smallest subnormal) to 16384.
void extended_range() {
  mpfr_set_emin(-16444);
  mpfr_set_emax(16384);
}

struct Big {
  mpfr_t v;
  explicit Big(mpfr_prec_t bits) { mpfr_init2(v, bits); }
  Big(const Big&) = delete;
  Big& operator=(const Big&) = delete;
  ~Big() { mpfr_clear(v); }
};

using MpfrOne = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);

// A function of the table: its name, the layer's own, MPFR's (one argument,
// or pow's two) and libquadmath's.
struct Function {
  const char* name;
  slow_path::Function id;
  std::function<Ext(Ext, Ext)> layer;
  std::function<int(mpfr_ptr, long double, long double, mpfr_prec_t, mpfr_rnd_t)> exact;
  std::function<__float128(__float128, __float128)> quadruple;
};

template <MpfrOne f>
int one(mpfr_ptr r, long double x, long double, mpfr_prec_t bits, mpfr_rnd_t rnd) {
  Big a(bits);
  mpfr_set_ld(a.v, x, MPFR_RNDN);  // exact: bits >= 64
  return f(r, a.v, rnd);
}
int power(mpfr_ptr r, long double x, long double y, mpfr_prec_t bits, mpfr_rnd_t rnd) {
  Big a(bits);
  Big b(bits);
  mpfr_set_ld(a.v, x, MPFR_RNDN);
  mpfr_set_ld(b.v, y, MPFR_RNDN);
  return mpfr_pow(r, a.v, b.v, rnd);
}

const Function kSin{"sin", slow_path::Function::kSin, [](Ext x, Ext) { return sin(x); }, one<mpfr_sin>,
                    [](__float128 x, __float128) { return sinq(x); }};
const Function kCos{"cos", slow_path::Function::kCos, [](Ext x, Ext) { return cos(x); }, one<mpfr_cos>,
                    [](__float128 x, __float128) { return cosq(x); }};
const Function kTan{"tan", slow_path::Function::kTan, [](Ext x, Ext) { return tan(x); }, one<mpfr_tan>,
                    [](__float128 x, __float128) { return tanq(x); }};
const Function kAtan{"atan", slow_path::Function::kAtan, [](Ext x, Ext) { return atan(x); }, one<mpfr_atan>,
                     [](__float128 x, __float128) { return atanq(x); }};
const Function kPow{"pow", slow_path::Function::kPow, [](Ext x, Ext y) { return pow(x, y); }, power,
                    [](__float128 x, __float128 y) { return powq(x, y); }};

// MPFR's correctly rounded extended value, subnormals and overflow included.
long double reference(const Function& f, long double x, long double y) {
  extended_range();
  Big r(64);
  int t = f.exact(r.v, x, y, 64, MPFR_RNDN);
  t = mpfr_check_range(r.v, t, MPFR_RNDN);
  mpfr_subnormalize(r.v, t, MPFR_RNDN);
  return mpfr_get_ld(r.v, MPFR_RNDN);
}

// How far the exact value lies from the nearest midpoint between extended
// values, in units of the extended value's last place (0 at a midpoint, 1/2
// on an extended value); for normal results.
double midpoint_distance(const Function& f, long double x, long double y) {
  extended_range();
  Big v(320);
  f.exact(v.v, x, y, 320, MPFR_RNDN);
  Big ulp(320);
  mpfr_set_ui_2exp(ulp.v, 1, mpfr_get_exp(v.v) - 64, MPFR_RNDN);
  Big scaled(320);
  mpfr_div(scaled.v, v.v, ulp.v, MPFR_RNDN);  // v in ulps: exact
  mpfr_abs(scaled.v, scaled.v, MPFR_RNDN);
  Big frac(320);
  mpfr_frac(frac.v, scaled.v, MPFR_RNDN);
  mpfr_sub_d(frac.v, frac.v, 0.5, MPFR_RNDN);
  return std::fabs(mpfr_get_d(frac.v, MPFR_RNDN));
}

// The quadruple value's error in units of its last place, against a 320-bit
// value.
double quad_error_ulps(const Function& f, long double x, long double y) {
  const __float128 q = f.quadruple(x, y);
  extended_range();
  Big v(320);
  f.exact(v.v, x, y, 320, MPFR_RNDN);
  if (q == 0) return mpfr_zero_p(v.v) ? 0 : INFINITY;
  const long double hi = static_cast<long double>(q);
  const long double lo = static_cast<long double>(q - hi);  // q = hi + lo exactly
  Big part(64);
  Big diff(320);
  mpfr_set_ld(part.v, hi, MPFR_RNDN);
  mpfr_sub(diff.v, v.v, part.v, MPFR_RNDN);
  mpfr_set_ld(part.v, lo, MPFR_RNDN);
  mpfr_sub(diff.v, diff.v, part.v, MPFR_RNDN);
  mpfr_mul_2si(diff.v, diff.v, 112 - ilogbq(q), MPFR_RNDN);
  return std::fabs(mpfr_get_d(diff.v, MPFR_RNDN));
}

struct Case {
  long double x;
  long double y;
};

struct Outcome {
  long count = 0;
  long wrong = 0;
  long slow_wrong = 0;
  double worst_quad_ulps = 0;
  std::vector<std::string> examples;
};

// Runs the cases on every processor: the layer against MPFR, the slow
// evaluation too where `with_slow`, and libquadmath's own error on one case
// in eight where `quad_error`.
Outcome check(const Function& f, const std::vector<Case>& cases, bool with_slow, bool quad_error) {
  const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
  std::vector<Outcome> parts(threads);
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t) {
    pool.emplace_back([&, t] {
      Outcome& o = parts[t];
      for (std::size_t i = t; i < cases.size(); i += threads) {
        const Case& c = cases[i];
        const long double want = reference(f, c.x, c.y);
        const long double got = f.layer(c.x, c.y).v;
        ++o.count;
        if (!(got == want || (std::isnan(got) && std::isnan(want)))) {
          ++o.wrong;
          if (o.examples.size() < 5)
            o.examples.push_back(std::string(f.name) + "(" + hex(c.x) + ", " + hex(c.y) + ") = " + hex(got) +
                                 ", nearest " + hex(want));
        }
        if (with_slow) {
          const long double slow = slow_path::rounded(f.id, c.x, c.y).v;
          if (!(slow == want || (std::isnan(slow) && std::isnan(want)))) {
            ++o.slow_wrong;
            if (o.examples.size() < 5)
              o.examples.push_back(std::string("slow ") + f.name + "(" + hex(c.x) + ", " + hex(c.y) +
                                   ") = " + hex(slow) + ", nearest " + hex(want));
          }
        }
        if (quad_error && i % 8 == 0) o.worst_quad_ulps = std::max(o.worst_quad_ulps, quad_error_ulps(f, c.x, c.y));
      }
      mpfr_free_cache();
    });
  }
  for (std::thread& t : pool) t.join();
  Outcome all;
  for (const Outcome& o : parts) {
    all.count += o.count;
    all.wrong += o.wrong;
    all.slow_wrong += o.slow_wrong;
    all.worst_quad_ulps = std::max(all.worst_quad_ulps, o.worst_quad_ulps);
    all.examples.insert(all.examples.end(), o.examples.begin(), o.examples.end());
  }
  return all;
}

std::string examples(const Outcome& o) {
  std::string s;
  for (const std::string& e : o.examples) s += "\n  " + e;
  return s;
}

// A random extended value with |x| in [2^lo, 2^hi): a random significand and
// exponent, and a random sign when `signs`.
long double random_value(std::mt19937_64& g, int lo, int hi, bool signs) {
  const std::uint64_t bits = g() | (std::uint64_t{1} << 63);
  const int e = std::uniform_int_distribution<int>(lo, hi - 1)(g);
  const long double x = std::ldexp(static_cast<long double>(bits), e - 63);
  return signs && (g() & 1) ? -x : x;
}

// The program's angles (the degree factor built from 3.1416, as the
// retaining wall builds it, times whole and hundredth degrees) and random
// angles up to a few turns and beyond.
std::vector<Case> angles() {
  std::vector<Case> v;
  const Real rad = Ext(3.1416) / 180;
  for (int d = -18000; d <= 18000; ++d) {
    const Real deg = Ext(d) / 100;
    v.push_back({(rad * deg).v, 0});
  }
  std::mt19937_64 g(24);
  while (v.size() < 1'000'000) {
    const int kind = static_cast<int>(v.size() % 4);
    if (kind == 0) v.push_back({random_value(g, -40, 1, true), 0});
    if (kind == 1) v.push_back({random_value(g, 0, 3, true), 0});
    if (kind == 2) v.push_back({std::uniform_real_distribution<double>(-13, 13)(g) * 1.0L, 0});
    if (kind == 3) v.push_back({random_value(g, 3, 64, true), 0});
  }
  return v;
}

TEST(RealFunctions, AngleFunctionsCorrectlyRoundedOnAMillionAngles) {
  const std::vector<Case> cases = angles();
  for (const Function* f : {&kSin, &kCos, &kTan}) {
    const Outcome o = check(*f, cases, false, true);
    EXPECT_EQ(o.wrong, 0) << f->name << ": " << o.wrong << " of " << o.count << examples(o);
    // The layer allows libquadmath 2^10 units of the quadruple value's last
    // place; it stays within a few.
    EXPECT_LT(o.worst_quad_ulps, 16) << f->name;
  }
}

TEST(RealFunctions, ArcTangentAndPowersCorrectlyRounded) {
  std::mt19937_64 g(2024);
  std::vector<Case> atan_cases;
  std::vector<Case> pow_cases;
  for (int i = 0; i < 500'000; ++i) {
    atan_cases.push_back({random_value(g, -30, 30, true), 0});
    atan_cases.push_back({std::tan(std::uniform_real_distribution<double>(-1.57, 1.57)(g)) * 1.0L, 0});
    // the cube roots of the footing and the tank, y = 1/3 in extended
    pow_cases.push_back({random_value(g, -40, 40, false), 1.0L / 3});
    if (i % 5 == 0) {
      pow_cases.push_back({random_value(g, -8, 8, false),
                           std::uniform_real_distribution<double>(-12, 12)(g) * 1.0L});
    }
  }
  for (const auto& [f, cases] : {std::pair{&kAtan, &atan_cases}, std::pair{&kPow, &pow_cases}}) {
    const Outcome o = check(*f, *cases, false, true);
    EXPECT_EQ(o.wrong, 0) << f->name << ": " << o.wrong << " of " << o.count << examples(o);
    EXPECT_LT(o.worst_quad_ulps, 16) << f->name;
  }
}

// The slow evaluation alone, over the same kinds of arguments, and beside
// the multiples of pi/2, where its reduction loses the most bits.
TEST(RealFunctions, SlowEvaluationAloneCorrectlyRounded) {
  std::mt19937_64 g(7);
  std::vector<Case> angle_cases;
  for (int i = 0; i < 20'000; ++i) angle_cases.push_back({random_value(g, -40, 64, true), 0});
  for (int k = 1; k <= 5'000; ++k) {
    const long double near = k * 1.5707963267948966192313216916397514L;
    angle_cases.push_back({std::nextafter(near, 0.0L), 0});
    angle_cases.push_back({near, 0});
    angle_cases.push_back({std::nextafter(near, 1e6L), 0});
  }
  std::vector<Case> atan_cases;
  std::vector<Case> pow_cases;
  for (int i = 0; i < 20'000; ++i) {
    atan_cases.push_back({random_value(g, -60, 60, true), 0});
    pow_cases.push_back({random_value(g, -200, 200, false), 1.0L / 3});
    pow_cases.push_back({random_value(g, -4, 4, false), std::uniform_real_distribution<double>(-40, 40)(g) * 1.0L});
  }
  for (const auto& [f, cases] : {std::pair{&kSin, &angle_cases}, std::pair{&kCos, &angle_cases},
                                 std::pair{&kTan, &angle_cases}, std::pair{&kAtan, &atan_cases},
                                 std::pair{&kPow, &pow_cases}}) {
    const Outcome o = check(*f, *cases, true, false);
    EXPECT_EQ(o.wrong + o.slow_wrong, 0) << f->name << examples(o);
  }
}

// The slow value's relative error, against a 400-bit value.
double slow_error(const Function& f, long double x, long double y) {
  const slow_path::Value v = slow_path::value(f.id, x, y);
  if (std::isnan(v.part[0])) return INFINITY;
  extended_range();
  mpfr_set_emin(mpfr_get_emin_min());
  mpfr_set_emax(mpfr_get_emax_max());
  Big exact(400);
  f.exact(exact.v, x, y, 400, MPFR_RNDN);
  Big sum(400);
  Big part(64);
  mpfr_set_zero(sum.v, 1);
  for (long double p : v.part) {
    mpfr_set_ld(part.v, p, MPFR_RNDN);
    mpfr_add(sum.v, sum.v, part.v, MPFR_RNDN);
  }
  mpfr_mul_2si(sum.v, sum.v, v.scale, MPFR_RNDN);
  mpfr_sub(sum.v, sum.v, exact.v, MPFR_RNDN);
  mpfr_div(sum.v, sum.v, exact.v, MPFR_RNDN);
  return std::fabs(mpfr_get_d(sum.v, MPFR_RNDN));
}

// The extended values nearest a nonzero multiple of pi/2 below 2^64, one a
// binade: the last convergent below 2^64 of the continued fraction of
// 2^(e-63)/(pi/2), times 2^(e-63).
std::vector<Case> nearest_to_multiples_of_half_pi() {
  std::vector<Case> v;
  Big x(1200);
  Big a(1200);
  for (int e = -1; e < 64; ++e) {
    mpfr_const_pi(x.v, MPFR_RNDN);
    mpfr_ui_div(x.v, 2, x.v, MPFR_RNDN);
    mpfr_mul_2si(x.v, x.v, e - 63, MPFR_RNDN);
    unsigned __int128 q0 = 1, q1 = 0;
    for (;;) {
      mpfr_floor(a.v, x.v);
      if (mpfr_cmp_d(a.v, 0x1p64) >= 0) break;
      const unsigned __int128 q2 = mpfr_get_uj(a.v, MPFR_RNDN) * q1 + q0;
      if (q2 >= (unsigned __int128)1 << 64) break;
      q0 = q1;
      q1 = q2;
      mpfr_sub(x.v, x.v, a.v, MPFR_RNDN);
      if (mpfr_zero_p(x.v)) break;
      mpfr_ui_div(x.v, 1, x.v, MPFR_RNDN);
    }
    if (q1 > 1) v.push_back({std::ldexp(static_cast<long double>(static_cast<std::uint64_t>(q1)), e - 63), 0});
  }
  return v;
}

// Well inside the 2^-200 that its rounding allows: over the range of the
// arguments, at the angles that lose the most bits to the reduction, for
// powers up to the ends of the extended range.
TEST(RealFunctions, SlowValueWithinItsBound) {
  std::mt19937_64 g(200);
  std::vector<Case> angle_cases = nearest_to_multiples_of_half_pi();
  ASSERT_GT(angle_cases.size(), 60u);
  for (int i = 0; i < 3000; ++i) angle_cases.push_back({random_value(g, -60, 64, true), 0});
  std::vector<Case> atan_cases;
  std::vector<Case> pow_cases;
  for (int i = 0; i < 3000; ++i) {
    atan_cases.push_back({random_value(g, -100, 100, true), 0});
    pow_cases.push_back({random_value(g, -16000, 16000, false), 1.0L / 3});
    pow_cases.push_back({random_value(g, -3, 3, false), std::uniform_real_distribution<double>(-15000, 15000)(g) * 1.0L});
    pow_cases.push_back({random_value(g, -20, 20, false), std::uniform_real_distribution<double>(-20, 20)(g) * 1.0L});
  }
  for (const auto& [f, cases] : {std::pair{&kSin, &angle_cases}, std::pair{&kCos, &angle_cases},
                                 std::pair{&kTan, &angle_cases}, std::pair{&kAtan, &atan_cases},
                                 std::pair{&kPow, &pow_cases}}) {
    double worst = 0;
    long double worst_x = 0;
    long double worst_y = 0;
    for (const Case& c : *cases) {
      const double err = slow_error(*f, c.x, c.y);
      if (std::isinf(err) && f == &kPow) continue;  // a power beyond the extended range
      if (err > worst) {
        worst = err;
        worst_x = c.x;
        worst_y = c.y;
      }
    }
    EXPECT_LT(worst, 0x1p-200) << f->name << "(" << hex(worst_x) << ", " << hex(worst_y) << "): 2^"
                               << std::log2(worst);
  }
}

// Arguments whose exact results lie within 2^-40 of an extended ulp of a
// midpoint, beyond what the quadruple value can decide. Small angles give
// them by the thousand: sin x = x - x^3/6 (...) is half an ulp below x when
// x^3/6 is, near x = 6^(1/3) 2^-32, and stays that close for 2^20 ulps of
// x around it; so tan and atan with 3^(1/3) 2^-32, cos just below 1 with
// (2i + 1)^(1/2) 2^-32, and x^(1 + 2^-63) = x + 2^-63 x ln x (...) with
// x ln x = 1/2. Squares of 1 + k 2^-32, k odd, are midpoints exactly, and
// round to the even neighbour.
TEST(RealFunctions, NearMidpointsDecidedBySlowEvaluation) {
  struct Family {
    const Function* f;
    std::vector<Case> cases;
  };
  std::vector<Family> families;
  const auto around = [](double centre, long double y, int count) {
    std::vector<Case> v;
    long double x = centre;
    for (int j = 0; j < count / 2; ++j) x = std::nextafter(x, 0.0L);
    for (int j = 0; j < count; ++j, x = std::nextafter(x, 2.0L * x)) v.push_back({x, y});
    return v;
  };
  families.push_back({&kSin, around(std::ldexp(std::cbrt(6.0), -32), 0, 2000)});
  families.push_back({&kTan, around(std::ldexp(std::cbrt(3.0), -32), 0, 2000)});
  families.push_back({&kAtan, around(std::ldexp(std::cbrt(3.0), -32), 0, 2000)});
  std::vector<Case> cos_cases;
  for (int i = 0; i < 20; ++i) {
    for (const Case& c : around(std::ldexp(std::sqrt(2.0 * i + 1), -32), 0, 100)) cos_cases.push_back(c);
  }
  families.push_back({&kCos, cos_cases});
  double root = 1.42;  // x ln x = 1/2
  for (int i = 0; i < 6; ++i) root -= (root * std::log(root) - 0.5) / (std::log(root) + 1);
  families.push_back({&kPow, around(root, 1 + 0x1p-63L, 2000)});
  // the negative side and the sign
  for (const Case& c : around(std::ldexp(std::cbrt(6.0), -32), 0, 100)) families[0].cases.push_back({-c.x, 0});
  for (const Family& fam : families) {
    for (const Case& c : fam.cases) {
      ASSERT_LT(midpoint_distance(*fam.f, c.x, c.y), 0x1p-40) << fam.f->name << "(" << hex(c.x) << ")";
    }
    const Outcome o = check(*fam.f, fam.cases, true, false);
    EXPECT_EQ(o.wrong + o.slow_wrong, 0) << fam.f->name << examples(o);
  }
  // exact midpoints: (1 + k 2^-32)^2, and odd whole numbers whose square or
  // cube has 65 bits, of either sign
  std::vector<Case> ties;
  std::mt19937_64 g(65);
  for (int k = 1; k < 200; k += 2) ties.push_back({1 + k * 0x1p-32L, 2});
  for (int i = 0; i < 200; ++i) {
    const long double square_root = std::uniform_int_distribution<std::uint64_t>(1ULL << 31, 3037000498ULL)(g) * 2 + 1;
    ties.push_back({square_root, 2});
    const long double cube_root = std::uniform_int_distribution<std::uint64_t>(1321123, 1664510)(g) * 2 + 1;
    ties.push_back({i % 2 ? -cube_root : cube_root, 3});
  }
  for (const Case& c : ties) ASSERT_EQ(midpoint_distance(kPow, c.x, c.y), 0) << hex(c.x);
  const Outcome o = check(kPow, ties, true, false);
  EXPECT_EQ(o.wrong + o.slow_wrong, 0) << examples(o);
}

int fatal_code(long double x) {
  try {
    (void)tan(Ext(x));
  } catch (const Fatal& e) {
    return e.code;
  }
  return 0;
}

TEST(RealFunctions, SpecialValues) {
  const long double inf = INFINITY;
  const long double nan = NAN;
  EXPECT_TRUE(std::signbit(sin(Ext(-0.0L)).v) && sin(Ext(-0.0L)).v == 0);
  EXPECT_TRUE(std::signbit(atan(Ext(-0.0L)).v));
  EXPECT_EQ(cos(Ext(0.0L)).v, 1);
  EXPECT_TRUE(std::isnan(sin(Ext(inf)).v));
  EXPECT_TRUE(std::isnan(cos(Ext(nan)).v));
  EXPECT_EQ(fatal_code(inf), kInvalidOperation);
  EXPECT_EQ(fatal_code(nan), kInvalidOperation);
  EXPECT_EQ(fatal_code(1.5707963267948966192L), 0);  // finite beside pi/2
  EXPECT_EQ(pow(Ext(-2), Ext(3)).v, -8);
  EXPECT_EQ(pow(Ext(-2), Ext(-2)).v, 0.25);
  EXPECT_TRUE(std::isnan(pow(Ext(-8), Ext(1.0L / 3)).v));
  EXPECT_EQ(pow(Ext(0), Ext(1.0L / 3)).v, 0);
  EXPECT_EQ(pow(Ext(5), Ext(0)).v, 1);
  EXPECT_EQ(pow(Ext(1), Ext(nan)).v, 1);
  EXPECT_EQ(pow(Ext(8), Ext(1.0L / 3)).v, reference(kPow, 8, 1.0L / 3));
  // beyond the largest extended value, and among the subnormals
  const std::vector<Case> edges = {{2, 16384}, {2, 16383.99L}, {2, -16445.5L}, {2, -16440.25L},
                                   {0x1p-16000L, 1.02L}, {3, -10000.1L}};
  EXPECT_EQ(check(kPow, edges, true, false).wrong, 0);
  const std::vector<Case> wide = {{inf, 0}, {-inf, 0}, {0x1p16000L, 0}, {1.5707963267948966192L, 0}};
  EXPECT_EQ(check(kAtan, wide, true, false).wrong, 0);
  EXPECT_EQ(check(kTan, {{1.5707963267948966192L, 0}, {-1.5707963267948966193L, 0}}, true, false).wrong, 0);
}

#else

TEST(RealFunctions, NeedsMpfr) { GTEST_SKIP() << "MPFR (libmpfr-dev) is missing: no reference to compare with"; }

#endif

}  // namespace
}  // namespace console
