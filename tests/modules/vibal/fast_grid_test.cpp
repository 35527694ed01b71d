// The double-precision assembly and elimination against the extended one:
// the same stored singles, bit for bit, on random beams and on operands
// chosen to land next to or on a midpoint between two singles, where a
// second rounding in double precision would pick the wrong one. A build
// without the double-precision path (PRUMO_VIBAL_FAST off, or a processor
// other than x86-64) runs the extended evaluation in every path: the
// comparisons then check that build_matrix, solve and solve_double are it,
// and the cases' expected singles and faults check the evaluation itself.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <utility>
#include <vector>

#include "console/real.h"
#include "modules/vibal/calculation.h"
#include "modules/vibal/grid_internal.h"
#include "modules/vibal/model.h"

namespace vibal {
namespace {

std::uint32_t bits(Real r) { return std::bit_cast<std::uint32_t>(r.f()); }
Real single(float f) { return Real::from_float(f); }

// Random beams with random sections and loads, and now and then a section
// or load scaled far out, so that stiffnesses and displacements reach the
// edges of the single range (and sometimes past them, a fault).
Model random_beam(std::mt19937& rng) {
  std::uniform_int_distribution<int> count(3, 60), kind(0, 5);
  std::uniform_real_distribution<double> step(0.05, 6), turn(0, 6.2832), cm(5, 120), load(-30, 30);
  std::uniform_int_distribution<int> scale(-20, 20);
  const int N = count(rng);
  Model m;
  size_tables(m, N);
  m.n = N;
  double x = 0, y = 0;
  const bool regular = kind(rng) == 0;  // equal steps: repeated member matrices
  const double a0 = step(rng), t0 = turn(rng);
  for (int i = 1; i <= N; ++i) {
    if (i > 1) {
      const double a = regular ? a0 : step(rng);
      const double t = regular ? t0 + (i % 2) : turn(rng);
      switch (regular ? 2 : kind(rng)) {
        case 0: x += a; break;
        case 1: y -= a; break;
        default: x += a * std::cos(t); y += a * std::sin(t);
      }
    }
    m.x[i] = static_cast<float>(x);
    m.y[i] = static_cast<float>(y);
  }
  const double lscale = kind(rng) == 0 ? std::ldexp(1.0, 4 * scale(rng)) : 1.0;
  for (int i = 2; i <= N - 1; ++i)
    m.P[i] = kind(rng) == 0 ? 0.0 : static_cast<float>(load(rng) * lscale);
  number_equations(m);
  build_members(m);
  const double sscale = kind(rng) == 0 ? std::ldexp(1.0, scale(rng)) : 1.0;
  m.B = static_cast<float>(cm(rng) * sscale);
  m.H = static_cast<float>(cm(rng) * sscale);
  section_constants(m);
  return m;
}

// One analysis: the band after assembly, the displacements, or the fault.
struct Outcome {
  std::vector<Real> K, F, D;
  std::optional<int> fault;
};

template <class Build, class Solve>
Outcome run(const Model& m, Build build, Solve solve_it) {
  Outcome o;
  Equations eq = size_equations(m.neq);
  try {
    build_loads(m, eq.F);
    build(m, eq.K);
    for (std::int32_t r = 1; r <= m.neq; ++r)
      for (std::int32_t c = std::max(1, r - 5); c <= std::min(m.neq, r + 5); ++c) o.K.push_back(eq.K(r, c));
    solve_it(eq.K, eq.F, eq.D);
  } catch (const console::Fatal& f) {
    o.fault = f.code;
  }
  o.F = eq.F;
  o.D = eq.D;
  return o;
}

void expect_same(const std::vector<Real>& a, const std::vector<Real>& b, const char* what, int beam) {
  ASSERT_EQ(a.size(), b.size()) << what << ", beam " << beam;
  for (std::size_t i = 0; i < a.size(); ++i)
    ASSERT_EQ(bits(a[i]), bits(b[i])) << what << " " << i << ", beam " << beam;
}

TEST(VibalFastGrid, SameBitsAsExtendedOnRandomBeams) {
  std::mt19937 rng(16);
  int faults = 0;
  for (int t = 0; t < 4000; ++t) {
    const Model m = random_beam(rng);
    const Outcome ext = run(m, build_matrix_extended, solve_extended);
    if (ext.fault) ++faults;
    // The fused path where the processor has it, and the double path.
    for (const auto& fast : {run(m, build_matrix, solve), run(m, build_matrix, solve_double)}) {
      ASSERT_EQ(fast.fault, ext.fault) << "beam " << t;
      expect_same(fast.K, ext.K, "assembled entry", t);
      expect_same(fast.F, ext.F, "load after elimination", t);
      expect_same(fast.D, ext.D, "displacement", t);
    }
    Outcome one;
    Equations eq = size_equations(m.neq);
    try {
      analyse(m, eq);
    } catch (const console::Fatal& f) {
      one.fault = f.code;
    }
    ASSERT_EQ(one.fault, ext.fault) << "beam " << t;
    if (!ext.fault) {
      expect_same(eq.F, ext.F, "reduced load", t);
      expect_same(eq.D, ext.D, "displacement of the one pass", t);
    }
  }
  // The scaled sections and loads do reach the faults now and then.
  EXPECT_GT(faults, 0);
}

// Small systems whose one doubtful step is known: the identity with a few
// entries set, six equations so that the first pivot takes the five-row
// path. Each runs through every solver; `want` is the single the extended
// evaluation gives at the entry checked, where the double result rounded
// once more, or the exact value rounded once, would give the other
// neighbour.
struct Entry {
  int r, c;
  float v;
};
struct Case {
  const char* why;
  std::vector<Entry> K;
  std::vector<float> F;  // F1..F6
  int check_row, check_col;  // the entry of K after elimination; column 0: D of check_row
  float want;
  int fault = 0;  // the fault the extended evaluation raises, if any
};

enum class Path { kFastest, kDouble, kExtended };

Outcome solve_case(const Case& c, Path path) {
  constexpr int n = 6;
  BandMatrix K(n);
  for (int r = 1; r <= n; ++r) K(r, r) = Real(1);
  for (const Entry& e : c.K) K(e.r, e.c) = single(e.v);
  std::vector<Real> F(n + 1), D(n + 1);
  for (int r = 1; r <= n; ++r) F[r] = single(c.F[r - 1]);
  Outcome o;
  try {
    if (path == Path::kFastest) solve(K, F, D);
    else if (path == Path::kDouble) solve_double(K, F, D);
    else solve_extended(K, F, D);
  } catch (const console::Fatal& f) {
    o.fault = f.code;
  }
  // The eliminated rows from the diagonal on: what the back substitution
  // reads (left of it the fast path does not store the entries it
  // eliminates).
  for (int r = 1; r <= n; ++r)
    for (int q = r; q <= std::min(n, r + 5); ++q) o.K.push_back(K(r, q));
  o.F = F;
  o.D = D;
  o.K.push_back(c.check_col > 0 ? K(c.check_row, c.check_col) : D[c.check_row]);
  return o;
}

TEST(VibalFastGrid, StepsNextToAndOnMidpoints) {
  const float one = 1.0f, ulp = std::ldexp(1.0f, -23);
  const auto near_one = [](int k) { return std::ldexp(1.0f, -12) * (1.0f + std::ldexp(1.0f, -k)); };
  const auto below_one = [](int k) { return std::ldexp(1.0f, -12) * (1.0f - std::ldexp(1.0f, -k)); };
  // u v = 2^-24 (1 - 2^-36) and U V = 2^-24 (1 - 2^-46), each from two singles.
  const float u = near_one(18), v = below_one(18), U = near_one(23), V = below_one(23);
  const float m1 = one + ulp;  // odd: the midpoint above it has the even 1 + 2^-22 above
  const std::vector<float> F0(6, 1.0f);
  const Case cases[] = {
      // K22 = m1 + u v = 1 + 3 2^-24 - 2^-60: in double exactly the midpoint,
      // whose even neighbour is 1 + 2^-22; extended keeps it below.
      {"entry below a midpoint that double rounds onto", {{1, 2, v}, {2, 1, -u}, {2, 2, m1}}, F0, 2, 2, m1},
      // K22 = m1 - u v = 1 + 2^-24 + 2^-60, above the midpoint double gives.
      {"entry above a midpoint that double rounds onto", {{1, 2, v}, {2, 1, u}, {2, 2, m1}}, F0, 2, 2, m1},
      // K22 = m1 + U V = 1 + 3 2^-24 - 2^-70: extended rounds onto the
      // midpoint too, and then to the even neighbour, unlike the exact value.
      {"entry that extended rounds onto a midpoint", {{1, 2, V}, {2, 1, -U}, {2, 2, m1}}, F0, 2, 2,
       one + 2 * ulp},
      // The load vector: F2 = m1 + u v and m1 + U V.
      {"load below a midpoint that double rounds onto", {{2, 1, -u}}, {v, m1, 1, 1, 1, 1}, 0, 0, 0},
      {"load that extended rounds onto a midpoint", {{2, 1, -U}}, {V, m1, 1, 1, 1, 1}, 0, 0, 0},
      // Back substitution: sum = D2 K12 + D3 K13 = m1 + u v, then m1 + U V;
      // D1 = -sum.
      {"partial sum below a midpoint that double rounds onto", {{1, 2, 1}, {1, 3, v}},
       {0, m1, u, 0, 0, 0}, 1, 0, -m1},
      {"partial sum that extended rounds onto a midpoint", {{1, 2, 1}, {1, 3, V}}, {0, m1, U, 0, 0, 0},
       1, 0, -(one + 2 * ulp)},
      // 97 x 172961 = 2^24 + 1: a product exactly on a midpoint, even neighbour 2^24.
      {"product exactly on a midpoint", {{1, 2, 172961.0f}}, {0, 97, 0, 0, 0, 0}, 1, 0, -16777216.0f},
      // Factor 0 / 1 = +0; F2 = -0 - (+0)(-0) = -0 - (-0) = +0; D = -0 / 1 = -0.
      {"zero and negative zero", {}, {-0.0f, -0.0f, -0.0f, 0, 0, 0}, 2, 0, 0.0f},
      // The factor 3 2^-120 / 2^30 = 3 2^-150, exactly halfway between the
      // subnormals 2^-149 and 2^-148, goes to the even 2^-148 both ways;
      // then K22 = 1 - 2^-148 2^127 = 1 - 2^-21 (the odd neighbour would
      // give 1 - 2^-22).
      {"factor exactly on a midpoint between subnormals",
       {{1, 1, std::ldexp(1.0f, 30)}, {1, 2, std::ldexp(1.0f, 127)}, {2, 1, std::ldexp(3.0f, -120)}}, F0, 2, 2,
       one - std::ldexp(1.0f, -21)},
      // Faults of the first pivot's five rows: the extended evaluation raises them.
      {"zero pivot over a zero entry", {{1, 1, 0}}, F0, 0, 0, 0, console::kDivisionByZero},
      {"zero pivot over a nonzero entry", {{1, 1, 0}, {4, 1, 2}}, F0, 0, 0, 0, console::kDivisionByZero},
      {"factor beyond single range", {{1, 1, 1e-30f}, {3, 1, 1e30f}}, F0, 0, 0, 0, console::kOverflow},
      // Results below the normal single range round to the spacing of the subnormals.
      {"subnormal entry", {{1, 2, 1e-30f}, {2, 1, 3e-10f}, {2, 2, 1e-38f}}, {1e-39f, 1e-38f, 0, 0, 0, 0},
       0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    const Outcome ext = solve_case(c, Path::kExtended);
    if (c.fault != 0) {
      EXPECT_EQ(ext.fault, c.fault);
    } else {
      EXPECT_FALSE(ext.fault.has_value());
    }
    for (const Path path : {Path::kFastest, Path::kDouble}) {
      const Outcome fast = solve_case(c, path);
      ASSERT_EQ(fast.fault, ext.fault);
      expect_same(fast.K, ext.K, "entry", 0);
      expect_same(fast.F, ext.F, "load", 0);
      expect_same(fast.D, ext.D, "displacement", 0);
    }
    if (c.check_row > 0) {
      EXPECT_EQ(bits(ext.K.back()), bits(single(c.want)));
    }
  }
}

TEST(VibalFastGrid, FaultsAsTheExtendedEvaluationRaisesThem) {
  const struct {
    const char* why;
    float k11, k12, k21, k22, f1, f2;
    int code;
  } cases[] = {
      {"zero first pivot", 0, 1, 1, 1, 1, 1, console::kDivisionByZero},
      {"zero last pivot", 1, 1, 1, 1, 1, 1, console::kDivisionByZero},
      {"factor beyond single range", 1e-30f, 1, 1e30f, 1, 1, 1, console::kOverflow},
      {"row entry beyond single range", 1, 1e20f, 1e20f, 1, 1, 1, console::kOverflow},
      {"load beyond single range", 1, 0, 1e20f, 1, 1e20f, 1, console::kOverflow},
      {"displacement beyond single range", 1e-20f, 0, 0, 1e-20f, 1, 1e30f, console::kOverflow},
      {"partial sum beyond single range", 1, 3e38f, 0, 1, 1, 3, console::kOverflow},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    std::optional<int> got[3];
    for (int path = 0; path < 3; ++path) {
      BandMatrix K(2);
      K(1, 1) = single(c.k11);
      K(1, 2) = single(c.k12);
      K(2, 1) = single(c.k21);
      K(2, 2) = single(c.k22);
      std::vector<Real> F{Real(), single(c.f1), single(c.f2)}, D(3);
      try {
        if (path == 0) solve_extended(K, F, D);
        else if (path == 1) solve(K, F, D);
        else solve_double(K, F, D);
      } catch (const console::Fatal& f) {
        got[path] = f.code;
      }
    }
    EXPECT_EQ(got[0], c.code);
    EXPECT_EQ(got[1], got[0]);
    EXPECT_EQ(got[2], got[0]);
  }
}

// A beam from its node coordinates (m), loads (t, the supports' ignored)
// and section (cm), built as the program builds it.
Model beam(const std::vector<double>& xs, const std::vector<double>& ys, const std::vector<float>& P, float B,
           float H) {
  const auto N = static_cast<std::int32_t>(xs.size());
  Model m;
  size_tables(m, N);
  m.n = N;
  for (std::int32_t i = 1; i <= N; ++i) {
    m.x[i] = static_cast<float>(xs[i - 1]);
    m.y[i] = static_cast<float>(ys.empty() ? 0.0 : ys[i - 1]);
    if (i > 1 && i < N && !P.empty()) m.P[i] = P[i - 1];
  }
  number_equations(m);
  build_members(m);
  m.B = B;
  m.H = H;
  section_constants(m);
  return m;
}

// Nodes 1 m apart along x from `from`, but for the steps listed: step j
// the length of member j, from node j to node j + 1.
std::vector<double> along_x(int N, double from, std::vector<std::pair<int, double>> steps = {}) {
  std::vector<double> xs(N);
  xs[0] = from;
  for (int i = 1; i < N; ++i) {
    double a = 1;
    for (const auto& [at, step] : steps)
      if (at == i) a = step;
    xs[i] = xs[i - 1] + a;
  }
  return xs;
}

std::vector<float> loads(int N, float each, std::vector<std::pair<int, float>> at = {}) {
  std::vector<float> P(N, each);
  for (const auto& [node, p] : at) P[node - 1] = p;
  return P;
}

// The one pass leaves a node to the step-by-step evaluation, or the whole
// beam to the ordinary assembly and solution, where a step is doubtful or
// would raise a fault: beams that take each of those ways at the first, a
// middle and the last node, against the extended evaluation.
TEST(VibalFastGrid, OnePassHandsOverAsTheExtendedEvaluationFaults) {
  // A member of 10^19 m under a section of 10^-6 cm has all its stiffnesses
  // below the subnormal singles: zero, so a node between two of them has a
  // zero pivot. A member of 10^-12 m under a 1 m section has ks = 12 E I /
  // L^3 beyond single range; two of `near_max` meet at a node whose
  // assembled desZ entry 2 ks is beyond it.
  const double far = 1e19, tiny = 1e-12;
  const double EI12 = 12.0 * 2000000 * static_cast<double>(section_of(Real(100), Real(100)).I.f());
  const double near_max = std::cbrt(EI12 / (0.6 * static_cast<double>(FLT_MAX)));
  const float huge = 3e38f;
  // Members from..N - 1 of 10^19 m: the nodes after the first of them are
  // too far apart for steps of 1 m.
  const auto far_from = [far](int from, int N) {
    std::vector<std::pair<int, double>> steps;
    for (int j = from; j < N; ++j) steps.emplace_back(j, far);
    return steps;
  };
  const struct {
    const char* why;
    Model m;
    int fault;  // the extended evaluation's, 0 for none
  } cases[] = {
      {"zero pivot at the first node", beam(along_x(8, 0, far_from(1, 8)), {}, loads(8, 1), 1e-6f, 1e-6f),
       console::kDivisionByZero},
      {"zero pivot at a middle node", beam(along_x(12, 0, far_from(6, 12)), {}, loads(12, 1), 1e-6f, 1e-6f),
       console::kDivisionByZero},
      {"zero pivot at the last node", beam(along_x(12, 0, far_from(10, 12)), {}, loads(12, 1), 1e-6f, 1e-6f),
       console::kDivisionByZero},
      {"zero pivot at the one node", beam(along_x(3, 0, far_from(1, 3)), {}, loads(3, 1), 1e-6f, 1e-6f),
       console::kDivisionByZero},
      {"load beyond single range at the first node",
       beam(along_x(8, 0), {}, loads(8, 1, {{2, huge}, {3, huge}}), 30, 60), console::kOverflow},
      {"load beyond single range at a middle node",
       beam(along_x(12, 0), {}, loads(12, 1, {{6, huge}, {7, huge}}), 30, 60), console::kOverflow},
      {"load beyond single range at the last window",
       beam(along_x(12, 0), {}, loads(12, 1, {{10, huge}, {11, huge}}), 30, 60), console::kOverflow},
      {"member stiffness beyond single range, first member",
       beam(along_x(40, 0, {{1, tiny}}), {}, loads(40, 1), 100, 100), console::kOverflow},
      {"member stiffness beyond single range, a member of a later batch",
       beam(along_x(40, -20, {{21, tiny}}), {}, loads(40, 1), 100, 100), console::kOverflow},
      {"member stiffness beyond single range, last member",
       beam(along_x(40, -38 - tiny, {{39, tiny}}), {}, loads(40, 1), 100, 100), console::kOverflow},
      {"assembled entry beyond single range",
       beam(along_x(12, -4 - near_max, {{5, near_max}, {6, near_max}}), {}, loads(12, 1), 100, 100),
       console::kOverflow},
      // A section some 10^-11 m across under members of 6 cm to 18 km, with
      // loads of 10^-30 to 10^-6 t (found by a search over such beams): a
      // step a - f b of a node's elimination rounds a negative value below
      // the subnormals to -0.
      {"negative zero left by the elimination",
       beam({0, 0x1.cdc53ap-5, -0x1.0e755cp+14, -0x1.0f242ep+14, -0x1.0ca7e8p+14, -0x1.0cd45ap+14},
            {0, 0, -0x1.3b023p+12, -0x1.4a1744p+12, -0x1.4a1744p+12, -0x1.497c9p+12},
            {0, 0x1.abfb4cp-60f, 0x1.f178e2p-100f, 0x1.12ccb8p-21f, 0x1.4e193cp-101f, 0}, 0x1.2f3394p-28f,
            0x1.da8c4ap-30f),
       0},
      // A section 10^-22 m wide and 1.4 10^17 m high: J is below the
      // subnormals, so kt = 0, and members rising 10^-39 m in 1 m (s =
      // 10^-39) give the first pivot 4 kb s^2, subnormal, and its factor
      // over the rotY row -c / s, beyond single range.
      {"factor beyond single range at the first node",
       beam(along_x(8, 0), {0, 1e-39, 2e-39, 3e-39, 4e-39, 5e-39, 6e-39, 7e-39}, loads(8, 1), 1e-20f, 1.4e19f),
       console::kOverflow},
      {"displacement beyond single range", beam(along_x(10, 0), {}, loads(10, 1e30f), 1e-3f, 1e-3f),
       console::kOverflow},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    const Outcome ext = run(c.m, build_matrix_extended, solve_extended);
    EXPECT_EQ(ext.fault.value_or(0), c.fault);
    Equations eq = size_equations(c.m.neq);
    std::optional<int> fault;
    try {
      analyse(c.m, eq);
    } catch (const console::Fatal& f) {
      fault = f.code;
    }
    ASSERT_EQ(fault, ext.fault);
    if (!ext.fault) {
      expect_same(eq.F, ext.F, "reduced load", 0);
      expect_same(eq.D, ext.D, "displacement", 0);
    }
  }
}

#if PRUMO_VIBAL_FAST_PATH
// The member stiffness in double precision against member_matrix. A member
// is one row of the tables: section constants, length and direction.
Model member(float E, float J, float I, float L, float c, float s) {
  Model m;
  size_tables(m, 2);
  m.E = single(E);
  m.J = single(J);
  m.I = single(I);
  m.L[1] = single(L);
  m.cx[1] = single(c);
  m.cy[1] = single(s);
  return m;
}

// Whether member_matrix_double settles the member, after checking that a
// member it settles has member_matrix's singles and raises no fault there.
bool settled_as_extended(const Model& m) {
  MemberMatrix fast;
  if (!grid_internal::member_matrix_double(m, 1, fast)) return false;
  std::optional<MemberMatrix> ext;
  try {
    ext = member_matrix(m, 1);
  } catch (const console::Fatal& f) {
    ADD_FAILURE() << "settled in double, fault " << f.code << " in extended precision";
    return true;
  }
  for (int a = 1; a <= 6; ++a)
    for (int b = 1; b <= 6; ++b)
      EXPECT_EQ(bits(fast.k[a][b]), bits(ext->k[a][b])) << "entry " << a << "," << b;
  return true;
}

// Random members over the scales of the single range, in every quadrant,
// along the axes too, with the program's modulus and others.
TEST(VibalFastGrid, MemberStiffnessInDoubleAsExtendedOnRandomMembers) {
  std::mt19937 rng(22);
  std::uniform_real_distribution<double> unit(0.5, 1), turn(0, 6.2832);
  std::uniform_int_distribution<int> scale(-30, 30), kind(0, 7);
  int settled = 0, handed_on = 0;
  for (int t = 0; t < 200000; ++t) {
    const float E = kind(rng) == 0 ? static_cast<float>(std::ldexp(unit(rng), scale(rng))) : 2000000.0f;
    const float J = static_cast<float>(std::ldexp(unit(rng), scale(rng)));
    const float I = static_cast<float>(std::ldexp(unit(rng), scale(rng)));
    const float L = static_cast<float>(std::ldexp(unit(rng), scale(rng) / 3));
    float c, s;
    switch (kind(rng)) {
      case 0: c = 1, s = 0; break;
      case 1: c = 0, s = -1; break;
      default: {
        const double a = turn(rng);
        c = static_cast<float>(std::cos(a));
        s = static_cast<float>(std::sin(a));
      }
    }
    SCOPED_TRACE(t);
    (settled_as_extended(member(E, J, I, L, c, s)) ? settled : handed_on)++;
    if (HasFailure()) return;
  }
  // Nearly every member is settled in double; a few are handed on.
  EXPECT_GT(settled, 190000);
  EXPECT_GT(handed_on, 0);
}

// Members whose double evaluation cannot settle a single, and which must be
// handed on to the extended evaluation.
TEST(VibalFastGrid, MemberStiffnessHandedOnWhereDoubleCannotSettleIt) {
  const double kt = 2000000.0 * 0.4 * 0.001 / 2, kb = 2000000.0 * 2 * 0.002 / 2;
  const double cancel = std::atan(std::sqrt(kt / kb));  // kb s^2 = kt c^2: A2 cancels
  const struct {
    const char* why;
    Model m;
  } cases[] = {
      // E 2 I / L = 6 (1 + 2^-23): 25 significant bits, on a midpoint.
      {"a quotient on a midpoint", member(3, 1, 1 + 0x1p-23f, 1, 1, 0)},
      {"a zero length (the division fault)", member(2000000, 0.001f, 0.002f, 0, 1, 0)},
      {"a stiffness beyond single range", member(3e38f, 3e38f, 1, 1, 1, 0)},
      {"a stiffness below the normal singles", member(1e-30f, 1e-15f, 1, 1, 1, 0)},
      {"a sum that cancels", member(2000000, 0.001f, 0.002f, 2, static_cast<float>(std::cos(cancel)),
                                    static_cast<float>(std::sin(cancel)))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    MemberMatrix k;
    EXPECT_FALSE(grid_internal::member_matrix_double(c.m, 1, k));
  }
}
#endif

}  // namespace
}  // namespace vibal
