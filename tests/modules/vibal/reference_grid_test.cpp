// The force-method solution of the balcony beam against the worked beams'
// figures, and on a zigzag of 300 nodes (where the method's single-precision
// elimination no longer holds up its loads) against the stiffness equations
// themselves: end forces recomputed from its displacements by the member's
// stiffness, written here, equal those of its statics, and every node is in
// equilibrium under them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "modules/vibal/checks.h"
#include "modules/vibal/calculation.h"
#include "modules/vibal/model.h"
#include "modules/vibal/reference_grid.h"
#include "support/balcony_beam.h"

namespace vibal {
namespace {

using L = long double;

using support::balcony_beam;

// The zigzag of the long-beam tool (tools/vibal/make_keys.py): rows of 100
// nodes 0.15 m apart, 0.08 m between rows, loads 1 to 3 t.
Model zigzag(int n) {
  std::vector<std::pair<double, double>> nodes;
  std::vector<double> loads;
  for (int i = 0; i < n; ++i) {
    const int row = i / 100, k = i % 100;
    const int col = row % 2 == 0 ? k : 99 - k;
    nodes.emplace_back(0.15 * col, 0.08 * row);
  }
  for (int i = 2; i < n; ++i) loads.push_back(1 + i % 3);
  return balcony_beam(nodes, 20, 40, loads);
}

struct Solved {
  std::vector<NodeMotion> nodes;       // 1..N
  std::vector<MemberActions> members;  // 1..N-1
};
Solved solved(const Model& m) {
  const ReferenceSection s = reference_section(m.B.x(), m.H.x());
  const ReferenceGrid g = solve_reference(m, s);
  EXPECT_TRUE(g.solved);
  EXPECT_LT(g.closure, 1e-12L);
  Solved r;
  r.nodes.resize(static_cast<std::size_t>(m.N) + 1);
  r.members.resize(static_cast<std::size_t>(m.N));
  walk_reference(m, s, g, [&](std::int32_t j, const MemberActions& a, const NodeMotion& n) {
    r.members[static_cast<std::size_t>(j)] = a;
    r.nodes[static_cast<std::size_t>(j) + 1] = n;
  });
  return r;
}

TEST(ReferenceGrid, WorkedBeams) {
  // The two beams of the method's worked examples, 2 t at node 2, 20 x 40:
  // node 2 (rotX, rotY in crad, desZ in cm) and both members' end forces,
  // to the two decimals of the tables.
  const struct {
    const char* what;
    std::vector<std::pair<double, double>> nodes;
    double rotX, rotY, desZ;
    double member[2][6];  // Ta, Ma, Va, Tb, Mb, Vb
  } cases[] = {
      {"straight", {{0, 0}, {3, 0}, {6, 0}}, 0, 0, 0.11,
       {{0, 1.50, -1.00, 0, 1.50, 1.00}, {0, -1.50, 1.00, 0, -1.50, -1.00}}},
      {"L-shaped", {{0, 0}, {3, 0}, {3, 3}}, -0.17, -0.17, 0.35,
       {{0.33, 2.67, -1.00, -0.33, 0.33, 1.00}, {-0.33, -0.33, 1.00, 0.33, -2.67, -1.00}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Model m = balcony_beam(c.nodes, 20, 40, {2});
    const Solved r = solved(m);
    EXPECT_NEAR(100 * r.nodes[2].rotX, c.rotX, 0.005);
    EXPECT_NEAR(100 * r.nodes[2].rotY, c.rotY, 0.005);
    EXPECT_NEAR(100 * r.nodes[2].desZ, c.desZ, 0.005);
    EXPECT_NEAR(r.nodes[3].desZ, 0, 1e-15);
    for (int j = 1; j <= 2; ++j) {
      const MemberActions& a = r.members[static_cast<std::size_t>(j)];
      const L got[6] = {a.Ta, a.Ma, a.Va, a.Tb, a.Mb, a.Vb};
      for (int k = 0; k < 6; ++k) EXPECT_NEAR(got[k], c.member[j - 1][k], 0.005) << j << " " << k;
    }
  }
}

// Member j's end actions k d from the displacements, by the plane-grid
// member (St Venant torsion, Bernoulli bending) in the member's axes.
MemberActions stiffness_forces(const Model& m, const ReferenceSection& s, std::int32_t j,
                               const NodeMotion& a, const NodeMotion& b) {
  const L dx = m.x[j + 1].x() - m.x[j].x(), dy = m.y[j + 1].x() - m.y[j].x();
  const L len = std::sqrt(dx * dx + dy * dy), c = dx / len, sn = dy / len;
  const L ta = c * a.rotX + sn * a.rotY, tb = c * b.rotX + sn * b.rotY;
  const L qa = -sn * a.rotX + c * a.rotY, qb = -sn * b.rotX + c * b.rotY;
  const L EI = s.EI, dw = a.desZ - b.desZ;
  MemberActions f;
  f.Ta = s.GJ / len * (ta - tb);
  f.Tb = -f.Ta;
  f.Ma = EI / len * (4 * qa + 2 * qb) - 6 * EI / (len * len) * dw;
  f.Mb = EI / len * (2 * qa + 4 * qb) - 6 * EI / (len * len) * dw;
  f.Va = -6 * EI / (len * len) * (qa + qb) + 12 * EI / (len * len * len) * dw;
  f.Vb = -f.Va;
  return f;
}

TEST(ReferenceGrid, ZigzagOfThreeHundredNodesSolvesTheStiffnessEquations) {
  const Model m = zigzag(300);
  const ReferenceSection s = reference_section(m.B.x(), m.H.x());
  const Solved r = solved(m);
  L loads = 0, worst_force = 0, worst_node = 0, largest = 0;
  std::vector<MemberActions> kd(static_cast<std::size_t>(m.N));
  for (std::int32_t j = 1; j < m.N; ++j) {
    kd[static_cast<std::size_t>(j)] = stiffness_forces(m, s, j, r.nodes[static_cast<std::size_t>(j)],
                                                       r.nodes[static_cast<std::size_t>(j) + 1]);
    const MemberActions& a = r.members[static_cast<std::size_t>(j)];
    const MemberActions& k = kd[static_cast<std::size_t>(j)];
    const L pairs[4][2] = {{a.Ta, k.Ta}, {a.Ma, k.Ma}, {a.Mb, k.Mb}, {a.Va, k.Va}};
    for (const auto& p : pairs) {
      largest = std::max(largest, std::fabs(p[0]));
      worst_force = std::max(worst_force, std::fabs(p[0] - p[1]));
    }
  }
  // Each interior node: the two members' end actions, in plan axes, hold
  // its load.
  const auto global = [&](std::int32_t j, L T, L M) {
    const L c = m.cx[j].x(), sn = m.cy[j].x();
    return std::pair<L, L>{T * c - M * sn, T * sn + M * c};
  };
  for (std::int32_t i = 2; i < m.N; ++i) {
    const MemberActions& before = kd[static_cast<std::size_t>(i) - 1];
    const MemberActions& after = kd[static_cast<std::size_t>(i)];
    const auto [bx, by] = global(i - 1, before.Tb, before.Mb);
    const auto [ax, ay] = global(i, after.Ta, after.Ma);
    worst_node = std::max({worst_node, std::fabs(bx + ax), std::fabs(by + ay),
                           std::fabs(before.Vb + after.Va - m.P[i].x())});
    loads += m.P[i].x();
  }
  EXPECT_LT(worst_force, 1e-6L * largest);
  EXPECT_LT(worst_node, 1e-6L);
  // The supports' reactions from those forces against the loads, within
  // 0.1 % (they agree far closer).
  const L reactions = -(kd[1].Va + kd[static_cast<std::size_t>(m.N) - 1].Vb);
  EXPECT_NEAR(reactions, loads, 0.001L * loads);
  EXPECT_NEAR(static_cast<double>(loads), 597, 1e-9);
  // The method's single-precision elimination gives other reactions.
  Equations eq = size_equations(m.neq);
  analyse(m, eq);
  EXPECT_GT(std::fabs(support_reactions(m, eq.D).v - loads), 0.1L * loads);
}

TEST(ReferenceGrid, RandomShortBeamsAgainstTheMethod) {
  // Beams of 3 to 8 nodes with members in every direction, sections of 15
  // to 60 cm and loads of either sign: few enough unknowns for the method's
  // single precision to hold 4 digits, so both solutions must agree.
  std::mt19937 rng(27);
  std::uniform_real_distribution<double> step(0.5, 3), angle(0, 6.283185307179586),
      size(15, 60), load(-10, 10);
  for (int k = 0; k < 200; ++k) {
    SCOPED_TRACE(k);
    const int N = 3 + k % 6;
    std::vector<std::pair<double, double>> nodes{{0, 0}};
    for (int i = 1; i < N; ++i) {
      const double a = angle(rng), l = step(rng);
      nodes.emplace_back(nodes.back().first + l * std::cos(a), nodes.back().second + l * std::sin(a));
    }
    std::vector<double> loads;
    for (int i = 2; i < N; ++i) loads.push_back(load(rng));
    const double B = size(rng), H = size(rng);
    const Model m = balcony_beam(nodes, B, H, loads);
    const Solved r = solved(m);
    Equations eq = size_equations(m.neq);
    analyse(m, eq);
    L big_d = 0, big_f = 0, off_d = 0, off_f = 0;
    for (std::int32_t i = 2; i < m.N; ++i) {
      const NodeMotion& n = r.nodes[static_cast<std::size_t>(i)];
      const L ref[3] = {n.rotX, n.rotY, n.desZ};
      for (int d = 0; d < 3; ++d) {
        big_d = std::max(big_d, std::fabs(ref[d]));
        off_d = std::max(off_d, std::fabs(ref[d] - eq.D[m.ID[i][d + 1]].x()));
      }
    }
    for (std::int32_t j = 1; j < m.N; ++j) {
      const MemberActions& a = r.members[static_cast<std::size_t>(j)];
      const EndForces f = member_end_forces(m, j, eq.D);
      const L pairs[6][2] = {{a.Ta, f.Ta.x()}, {a.Ma, f.Ma.x()}, {a.Va, f.Va.x()},
                             {a.Tb, f.Tb.x()}, {a.Mb, f.Mb.x()}, {a.Vb, f.Vb.x()}};
      for (const auto& p : pairs) {
        big_f = std::max(big_f, std::fabs(p[0]));
        off_f = std::max(off_f, std::fabs(p[0] - p[1]));
      }
    }
    EXPECT_LT(off_d, 1e-4L * big_d);
    EXPECT_LT(off_f, 1e-4L * big_f);
  }
}

}  // namespace
}  // namespace vibal
