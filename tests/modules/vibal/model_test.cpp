// The structural model: equation numbers, member directions and codes, the
// section constants and the load vector.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "modules/vibal/model.h"

namespace vibal {
namespace {

Model three_nodes(double x3, double y3) {
  Model m;
  size_tables(m, 3);
  m.n = 3;
  // Node 1 and the y of node 2 keep their initial zeros, so member 1 runs 3 m along x and the
  // arguments only steer member 2.
  m.x[2] = 3;
  m.x[3] = x3;
  m.y[3] = y3;
  number_equations(m);
  build_members(m);
  return m;
}

TEST(VibalModel, LShapedBeamCodesAndDirections) {
  const Model m = three_nodes(3, 3);
  EXPECT_EQ(m.neq, 3);
  const std::array<std::int32_t, 4> none{}, node2{0, 1, 2, 3};
  EXPECT_EQ(m.ID[1], none);
  EXPECT_EQ(m.ID[2], node2);
  EXPECT_EQ(m.ID[3], none);
  EXPECT_EQ(m.cx[1].f(), 1);
  EXPECT_EQ(m.cy[1].f(), 0);
  EXPECT_EQ(m.cx[2].f(), 0);
  EXPECT_EQ(m.cy[2].f(), 1);
  // Entry 0 is unused, 1 to 3 are the near end and 4 to 6 the far end. Member 1 starts at a
  // support and member 2 ends at one, hence the zeros.
  const std::array<std::int32_t, 7> mc1{0, 0, 0, 0, 1, 2, 3}, mc2{0, 1, 2, 3, 0, 0, 0};
  EXPECT_EQ(m.MC[1], mc1);
  EXPECT_EQ(m.MC[2], mc2);
}

TEST(VibalModel, EquationsAreNumberedNodeByNodeBetweenTheSupports) {
  for (const std::int32_t N : {3, 4, 7, 50}) {
    Model m;
    size_tables(m, N);
    number_equations(m);
    // For N = 50 this gives 144 equations, and node 49 holds the last three, 142 to 144.
    EXPECT_EQ(m.neq, 3 * (N - 2)) << N;
    for (std::int32_t i = 2; i <= N - 1; ++i)
      for (int k = 1; k <= 3; ++k) EXPECT_EQ(m.ID[i][k], 3 * (i - 2) + k) << N << " " << i;
    for (int k = 1; k <= 3; ++k) {
      EXPECT_EQ(m.ID[1][k], 0);
      EXPECT_EQ(m.ID[N][k], 0);
    }
  }
}

TEST(VibalModel, SectionConstantsOfTwentyByForty) {
  Model m;
  m.B = 20;
  m.H = 40;
  section_constants(m);
  EXPECT_EQ(m.B_text, " 20");
  EXPECT_EQ(m.H_text, " 40");
  EXPECT_EQ(m.B.f(), 0.2f);
  EXPECT_EQ(m.H.f(), 0.4f);
  EXPECT_EQ(m.J.f(), 0.000736f);
  // 0.2 * 0.4^3 = 0.0128, and 0.0128 * 0.083 = 0.0010624; a factor of exactly 1/12 would give
  // 0.0010667 and fail here.
  EXPECT_EQ(m.I.f(), 0.0010624f);
}

TEST(VibalModel, LoadsSitOnTheVerticalEquationsOfInteriorNodes) {
  Model m;
  size_tables(m, 4);
  m.P[2] = 2;
  m.P[3] = -1.5;
  number_equations(m);
  std::vector<Real> F(m.neq + 1, Real(9));  // leftovers on the rotations are cleared
  build_loads(m, F);
  // The loads land on equations 3 and 6, and entry 0 keeps its 9.
  const float want[] = {9, 0, 0, 2, 0, 0, -1.5f};
  for (int r = 0; r <= m.neq; ++r) EXPECT_EQ(F[r].f(), want[r]) << r;
}

}  // namespace
}  // namespace vibal
