// The grid analysis against a reference that holds the whole matrix and
// writes every formula with the checked working type: on random beams the
// band store gives the same displacements and end forces, bit for bit.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <vector>

#include "console/real.h"
#include "modules/vibal/calculation.h"
#include "modules/vibal/model.h"
#include "support/balcony_beam.h"

namespace vibal {
namespace {

using console::sq;

// --- reference: full (neq + 1) by (neq + 1) matrix, whole-row elimination ---

MemberMatrix reference_member_matrix(const Model& m, std::int32_t j) {
  // With 0.4 E as shear modulus these are the usual prismatic member terms: kt = GJ/L, kb = 2EI/L,
  // kv = 6EI/L^2 and ks = 12EI/L^3. Each is rounded to single precision when stored, so regrouping
  // a formula can change the last bit and break the exact comparison.
  const Real L = m.L[j];
  const Real kt = ((m.E * 0.4) * m.J) / L;
  const Real kb = ((m.E * 2) * m.I) / L;
  const Real kv = (kb * 3) / L;
  const Real ks = (kv * 2) / L;
  const Real c = m.cx[j], s = m.cy[j];
  const Real A1 = sq(c) * kt + (kb * 2) * sq(s);
  const Real A2 = (-Ext(kt)) * sq(c) + sq(s) * kb;
  const Real A3 = (c * (kt - kb * 2)) * s;
  const Real A4 = ((-(kb + kt)) * c) * s;
  const Real A5 = s * kv;
  const Real A6 = sq(s) * kt + (kb * 2) * sq(c);
  const Real A7 = (-Ext(kv)) * c;
  const Real A8 = (-Ext(kt)) * sq(s) + sq(c) * kb;
  // Only the upper triangle is written out. The loop below starts at b = a and mirrors each term,
  // so the {} places are never read. Rows 1 to 3 belong to the near end (two rotations, then the
  // vertical displacement), rows 4 to 6 to the far end.
  const Real u[6][6] = {
      {A1, A3, A5, A2, A4, -Ext(A5)}, {{}, A6, A7, A4, A8, -Ext(A7)}, {{}, {}, ks, A5, A7, -Ext(ks)},
      {{}, {}, {}, A1, A3, -Ext(A5)}, {{}, {}, {}, {}, A6, -Ext(A7)}, {{}, {}, {}, {}, {}, ks},
  };
  MemberMatrix k{};
  for (int a = 1; a <= 6; ++a)
    for (int b = a; b <= 6; ++b) k.k[a][b] = k.k[b][a] = u[a - 1][b - 1];
  return k;
}

// Equations are numbered from 1, hence the size neq + 1. Slot 0 takes whatever belongs to a
// restrained direction and is left out of the elimination.
std::vector<Real> reference_solution(const Model& m) {
  const std::int32_t neq = m.neq;
  std::vector<std::vector<Real>> K(neq + 1, std::vector<Real>(neq + 1));
  std::vector<Real> F(neq + 1), D(neq + 1);
  for (std::int32_t i = 2; i <= m.N - 1; ++i) {
    F[m.ID[i][1]] = 0;
    F[m.ID[i][2]] = 0;
    F[m.ID[i][3]] = m.P[i];
  }
  // Restrained terms gather in row and column 0.
  for (std::int32_t j = 1; j <= m.N - 1; ++j) {
    // Members are added in ascending order and each sum is rounded as it is stored. Another order
    // could give other last bits.
    const MemberMatrix k = reference_member_matrix(m, j);
    for (int a = 1; a <= 6; ++a)
      for (int b = 1; b <= 6; ++b) {
        Real& e = K[m.MC[j][a]][m.MC[j][b]];
        e = k.k[a][b] + e;
      }
  }
  // Gaussian elimination without row exchanges. Where K[i][p] is already zero, f is zero and the
  // row stays as it was, which is why a band store can skip those rows and still agree bit for
  // bit. What rounding leaves in column p below the pivot is not read again.
  for (std::int32_t p = 1; p <= neq - 1; ++p)
    for (std::int32_t i = p + 1; i <= neq; ++i) {
      const Real f = K[i][p] / K[p][p];
      for (std::int32_t q = p; q <= neq; ++q) K[i][q] = K[i][q] - f * K[p][q];
      F[i] = F[i] - f * F[p];
    }
  // Back substitution runs from the last equation up. D[0] is never assigned and keeps its initial
  // value, which the end forces read for restrained directions through MC = 0.
  D[neq] = F[neq] / K[neq][neq];
  for (std::int32_t i = neq - 1; i >= 1; --i) {
    Real sum = 0;
    for (std::int32_t q = i + 1; q <= neq; ++q) sum = D[q] * K[i][q] + sum;
    D[i] = (F[i] - sum) / K[i][i];
  }
  return D;
}

EndForces reference_end_forces(const Model& m, std::int32_t j, const std::vector<Real>& D) {
  const Real L = m.L[j];
  const Real kt = ((m.E * 0.4) * m.J) / L;
  const Real kb = ((m.E * 2) * m.I) / L;
  const Real kv = (kb * 3) / L;
  const Real ks = (kv * 2) / L;
  const Real c = m.cx[j], s = m.cy[j];
  const auto& MC = m.MC[j];
  // The rotations are in plan axes: c * d1 + s * d2 turns them into twist about the member, c * d2
  // - s * d1 into bending rotation. The e terms combine both ends before that projection, and
  // their grouping matters to the last bit.
  const Real d1 = D[MC[1]], d2 = D[MC[2]], d3 = D[MC[3]], d4 = D[MC[4]], d5 = D[MC[5]],
             d6 = D[MC[6]];
  const Real e1 = d1 - d4, e2 = d2 - d5, e3 = d2 * 2 + d5, e4 = d5 * 2 + d2, e5 = d1 * 2 + d4,
             e6 = d4 * 2 + d1, e7 = d3 - d6, e8 = d4 + d1, e9 = d5 + d2;
  EndForces f;
  f.Ta = (c * e1 + s * e2) * kt;
  f.Ma = (c * e3 - s * e5) * kb - kv * e7;
  f.Va = (s * e8 - c * e9) * kv + e7 * ks;
  f.Tb = -Ext(f.Ta);
  f.Mb = (c * e4 - s * e6) * kb - e7 * kv;
  f.Vb = -Ext(f.Va);
  return f;
}

// --- fixtures ---

std::uint32_t bits(Real r) { return std::bit_cast<std::uint32_t>(r.f()); }

using support::balcony_beam;

// The equations are sized afresh for each model, so nothing carries over from the beam before. The
// result includes slot 0, like the reference.
std::vector<Real> band_solution(const Model& m) {
  Equations eq = size_equations(m.neq);
  analyse(m, eq);
  return eq.D;
}

// Random beams: steps in plan of 0.2 to 5 m in any direction (some straight
// runs and right angles among them), sections of 10 to 80 cm, loads of
// -20 to 20 t with some zeros.
Model random_beam(std::mt19937& rng) {
  std::uniform_int_distribution<int> count(3, 40), kind(0, 3);
  std::uniform_real_distribution<double> step(0.2, 5), turn(0, 6.2832), cm(10, 80), load(-20, 20);
  const int N = count(rng);
  // Node 1 sits at the origin and gets no load, so loads[0] belongs to node 2.
  std::vector<std::pair<double, double>> nodes{{0, 0}};
  std::vector<double> loads;
  double x = 0, y = 0;
  for (int i = 2; i <= N; ++i) {
    // The lower limit of 0.2 m keeps neighbouring nodes apart; a member of zero length would
    // divide by L = 0.
    const double a = step(rng);
    // Kinds 0 and 1 step along an axis, while 2 and 3 both fall to the default, so about half the
    // steps take a free direction.
    switch (kind(rng)) {
      case 0: x += a; break;
      case 1: y -= a; break;
      default: {
        const double t = turn(rng);
        x += a * std::cos(t);
        y += a * std::sin(t);
      }
    }
    nodes.emplace_back(static_cast<float>(x), static_cast<float>(y));
    loads.push_back(kind(rng) == 0 ? 0.0 : static_cast<float>(load(rng)));
  }
  return balcony_beam(nodes, static_cast<float>(cm(rng)), static_cast<float>(cm(rng)), loads);
}

// --- tests ---

TEST(VibalGrid, BandSolutionEqualsFullMatrixOnRandomBeams) {
  // A fixed seed repeats the same beams on every run with a given standard library, so a reported
  // beam number can be reproduced.
  std::mt19937 rng(20261222);
  for (int t = 0; t < 300; ++t) {
    const Model m = random_beam(rng);
    const std::vector<Real> ref = reference_solution(m);
    const std::vector<Real> D = band_solution(m);
    ASSERT_EQ(D.size(), ref.size());
    // Comparing bit patterns is stricter than ==, which would let 0 and -0 pass as equal. Index 0
    // is compared too, since the end forces depend on it.
    for (std::size_t r = 0; r < D.size(); ++r)
      ASSERT_EQ(bits(D[r]), bits(ref[r])) << "beam " << t << " (" << m.N << " nodes), equation " << r;
    for (std::int32_t j = 1; j <= m.N - 1; ++j) {
      const EndForces f = member_end_forces(m, j, D);
      const EndForces g = reference_end_forces(m, j, ref);
      const Real got[] = {f.Ta, f.Ma, f.Va, f.Tb, f.Mb, f.Vb};
      const Real want[] = {g.Ta, g.Ma, g.Va, g.Tb, g.Mb, g.Vb};
      for (int k = 0; k < 6; ++k)
        ASSERT_EQ(bits(got[k]), bits(want[k])) << "beam " << t << ", member " << j << ", force " << k;
      // The far end takes the opposite torsion and shear, exactly.
      EXPECT_EQ(f.Tb.f(), -f.Ta.f());
      EXPECT_EQ(f.Vb.f(), -f.Va.f());
    }
  }
}

// Checks the member matrix on its own, so that a mismatch in the full solution can be traced
// either to these terms or to the assembly and elimination.
TEST(VibalGrid, MemberMatrixEqualsTheWorkingTypeFormulas) {
  std::mt19937 rng(7);
  for (int t = 0; t < 50; ++t) {
    const Model m = random_beam(rng);
    for (std::int32_t j = 1; j <= m.N - 1; ++j) {
      const MemberMatrix k = member_matrix(m, j), r = reference_member_matrix(m, j);
      for (int a = 1; a <= 6; ++a)
        for (int b = 1; b <= 6; ++b) ASSERT_EQ(bits(k.k[a][b]), bits(r.k[a][b])) << a << "," << b;
    }
  }
}

// A member joins two consecutive nodes with up to three equations each. With equations 1 to 3 at
// one node and 4 to 6 at the next, the widest gap is 6 - 1 = 5. Index 0 is skipped because it
// marks a restrained direction, not a place in the matrix.
TEST(VibalGrid, EveryNonzeroLiesWithinFivePlacesOfTheDiagonal) {
  std::mt19937 rng(11);
  const Model m = random_beam(rng);
  for (std::int32_t j = 1; j <= m.N - 1; ++j)
    for (int a = 1; a <= 6; ++a)
      for (int b = 1; b <= 6; ++b)
        if (m.MC[j][a] != 0 && m.MC[j][b] != 0) {
          EXPECT_LE(std::abs(m.MC[j][a] - m.MC[j][b]), 5);
        }
}

// The straight case can be checked by hand as a 6 m beam with fixed ends: P L / 8 = 2 x 6 / 8 =
// 1.5 tm at the supports and 2 / 2 = 1 t of shear.
TEST(VibalGrid, WorkedBeamsAsTheTablesShowThem) {
  // Straight and L-shaped beams, 2 t at node 2, 20 x 40 cm; values times
  // 100 as the node table shows them, forces in t and tm.
  const struct {
    const char* name;
    std::vector<std::pair<double, double>> nodes;
    double rotX, rotY, desZ;
    // Each member balances as Ma + Mb + Va L = 0: in the L, 2.67 + 0.33 - 1 x 3 = 0. At its
    // right-angled corner the bending moment of one member becomes the torsion of the other.
    double forces[2][6];  // Ta Ma Va Tb Mb Vb of members 1 and 2
  } cases[] = {
      {"straight", {{0, 0}, {3, 0}, {6, 0}}, 0, 0, 0.11,
       {{0, 1.5, -1, 0, 1.5, 1}, {0, -1.5, 1, 0, -1.5, -1}}},
      {"L", {{0, 0}, {3, 0}, {3, 3}}, -0.17, -0.17, 0.35,
       {{0.33, 2.67, -1, -0.33, 0.33, 1}, {-0.33, -0.33, 1, 0.33, -2.67, -1}}},
  };
  for (const auto& c : cases) {
    const Model m = balcony_beam(c.nodes, 20, 40, {2});
    const std::vector<Real> D = band_solution(m);
    // The tolerance is half of the last decimal in the table. The displacements are scaled by 100
    // first, so 0.11 stands for 0.0011.
    EXPECT_NEAR(100 * D[m.ID[2][1]].f(), c.rotX, 0.005) << c.name;
    EXPECT_NEAR(100 * D[m.ID[2][2]].f(), c.rotY, 0.005) << c.name;
    EXPECT_NEAR(100 * D[m.ID[2][3]].f(), c.desZ, 0.005) << c.name;
    for (std::int32_t j = 1; j <= 2; ++j) {
      const EndForces f = member_end_forces(m, j, D);
      const float got[] = {f.Ta.f(), f.Ma.f(), f.Va.f(), f.Tb.f(), f.Mb.f(), f.Vb.f()};
      for (int k = 0; k < 6; ++k)
        EXPECT_NEAR(got[k], c.forces[j - 1][k], 0.005) << c.name << " member " << j << " force " << k;
    }
  }
}

TEST(VibalGrid, ZeroLoadsGiveZeroDisplacementsAndForces) {
  const Model m = balcony_beam({{0, 0}, {2, 1}, {4, 0}, {5, 3}, {7, 3}}, 15, 50, {0, 0, 0});
  const std::vector<Real> D = band_solution(m);
  // Compared by value, not by bits, so a negative zero also passes; the far-end forces are negated
  // zeros here.
  for (const Real d : D) EXPECT_EQ(d.f(), 0);
  for (std::int32_t j = 1; j <= m.N - 1; ++j) {
    const EndForces f = member_end_forces(m, j, D);
    for (const Real v : {f.Ta, f.Ma, f.Va, f.Tb, f.Mb, f.Vb}) EXPECT_EQ(v.f(), 0) << "member " << j;
  }
}

TEST(VibalGrid, ZeroPivotAndOverflowAreTheNumericFaults) {
  const struct {
    const char* why;
    // The first case divides by k11 = 0 while eliminating, the second only when the last unknown
    // is found. In the third the factor is 1e20 / 1 and the new k22 is 1 - 1e20 x 1e20, about
    // -1e40, past the single-precision limit of about 3.4e38.
    float k11, k12, k22;
    int code;
  } cases[] = {
      {"zero first pivot", 0, 1, 1, console::kDivisionByZero},
      {"zero last pivot", 1, 1, 1, console::kDivisionByZero},  // 1 - 1 * 1 = 0
      {"row entry beyond single range", 1, 1e20f, 1, console::kOverflow},
  };
  for (const auto& c : cases) {
    BandMatrix K(2);
    K(1, 1) = c.k11;
    K(1, 2) = c.k12;
    K(2, 1) = c.k12;
    K(2, 2) = c.k22;
    // Three places for two equations, because index 0 is not an equation.
    std::vector<Real> F(3, Real(1)), D(3);
    try {
      solve(K, F, D);
      ADD_FAILURE() << c.why << ": no fault";
    } catch (const console::Fatal& f) {
      EXPECT_EQ(f.code, c.code) << c.why;
    }
  }
}

}  // namespace
}  // namespace vibal
