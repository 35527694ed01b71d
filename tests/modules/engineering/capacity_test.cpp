// Section capacities of the independent checks against the figures worked by
// hand in docs/verificacoes.md (to their last place, 0.01), and the
// equilibrium the neutral axis is found from.
#include <gtest/gtest.h>

#include "support/material.h"

#include "modules/engineering/capacity.h"
#include "modules/engineering/material.h"
#include "modules/engineering/steel.h"

namespace engineering {
namespace {

using support::material;

TEST(BendingCapacity, HandWorkedSections) {
  const struct {
    const char* what;
    Material m;
    double b, d, As, As2, d2, Nd;
    double MRd_tm;  // hand figure, tm
  } cases[] = {
      // the lever beam V1: 6 x 7/8 and 4 x 1/2 in a 40 x 61 section, both layers yield
      {"doubly reinforced beam", material(200, 50, "a"), 40, 58, 6 * 3.88, 4 * 1.27, 3, 0, 51.60},
      // its footing slab: 1/2 c/ 14 at d = 58
      {"slab strip", material(200, 50, "a"), 100, 58, 1.27 * 100 / 14, 0, 3, 0, 22.24},
      // the elevated tank's n6: 3/8 c/ 15 under Nd = 1.4 x 5.941 t
      {"tension and bending", material(150, 50, "a"), 100, 12.5, 0.71 * 100 / 15, 0, 2.5,
       1.4 * 5.9413, 1.45},
      // the wall's stem, hard steel CA-60: n2 = 12.65 at d = 39.86
      {"hard steel", material(200, 60, "b"), 100, 39.857, 12.65, 0, 5, 0, 24.51},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Capacity cap = bending_capacity(c.m, c.b, c.d, c.As, c.As2, c.d2, c.Nd);
    ASSERT_TRUE(cap.carries);
    EXPECT_NEAR(static_cast<double>(cap.MRd.v) / 100, c.MRd_tm, 0.01);
    // the neutral axis balances the forces
    const Ext eps1 = 3.5 * (c.d - cap.x) / cap.x, eps2 = 3.5 * (cap.x - c.d2) / cap.x;
    const Ext rest = c.As * signed_steel_stress(c.m, eps1) - 0.68 * c.b * cap.x * c.m.fcd -
                     c.As2 * signed_steel_stress(c.m, eps2) - c.Nd;
    EXPECT_NEAR(static_cast<double>(rest.v), 0, 1e-6);
  }
}

TEST(BendingCapacity, BarsThatCannotCarryTheTension) {
  const Material m = material(150, 50, "a");
  // 4.73 cm2 at 4.348 t/cm2 carry 20.6 t
  EXPECT_TRUE(bending_capacity(m, 100, 12.5, 4.733, 0, 2.5, 20).carries);
  EXPECT_FALSE(bending_capacity(m, 100, 12.5, 4.733, 0, 2.5, 21).carries);
  EXPECT_FALSE(bending_capacity(m, 100, 12.5, 0, 0, 2.5, 0).carries);
  EXPECT_FALSE(bending_capacity(m, 100, 0, 4.733, 0, 2.5, 0).carries);
}

TEST(SteelStress, SignFollowsTheStrain) {
  const Material m = material(200, 50, "a");
  EXPECT_EQ(signed_steel_stress(m, -10).v, -signed_steel_stress(m, 10).v);
  EXPECT_NEAR(static_cast<double>(signed_steel_stress(m, 10).v), 50 / 11.5, 1e-6);
}

TEST(Stirrups, TrussAnalogyWithTheConcretesShareAndTheMinimum) {
  const struct {
    const char* what;
    Material m;
    double VSd, bw, d;
    double Vc, truss, minimum, VRd2;  // hand figures
  } cases[] = {
      // the lever beam V1 next to the edge column
      {"V1, CA-50", material(200, 50, "a"), 67.003, 40, 58, 15.38, 22.74, 3.54, 82.33},
      // the same with CA-24: the steel stress counts
      {"V1, CA-24", material(200, 24, "a"), 67.003, 40, 58, 15.38, 47.38, 7.37, 82.33},
      // its span: the concrete's share covers the shear, the minimum rules
      {"V1 span", material(200, 50, "a"), 14.016, 40, 58, 15.38, 0, 3.54, 82.33},
      // the continuous footing S1
      {"S1", material(200, 50, "a"), 84.875, 25, 185, 30.67, 7.49, 2.21, 164.12},
      // CA-60: stirrups work at 435 MPa at most, not at fyd 5.22 t/cm2
      {"CA-60", material(200, 60, "b"), 67.003, 40, 58, 15.38, 22.74, 2.95, 82.33},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const StirrupNeed s = stirrups_needed(c.m, c.VSd, c.bw, c.d);
    EXPECT_NEAR(static_cast<double>(s.Vc.v), c.Vc, 0.01);
    EXPECT_NEAR(static_cast<double>(s.truss.v), c.truss, 0.01);
    EXPECT_NEAR(static_cast<double>(s.minimum.v), c.minimum, 0.01);
    EXPECT_NEAR(static_cast<double>(s.required.v), std::max(c.truss, c.minimum), 0.01);
    EXPECT_NEAR(static_cast<double>(s.VRd2.v), c.VRd2, 0.01);
  }
}

TEST(SlabShear, WithoutStirrups) {
  const Material m = material(200, 60, "b");
  // the wall's stem: k = 1.2, rho1 = 0.0032
  EXPECT_NEAR(static_cast<double>(slab_shear_capacity(m, 100, 39.857, 12.65).v), 17.56, 0.01);
  // rho1 counts up to 2 % only, k never below 1 (d over 60 cm)
  const Ext capped = slab_shear_capacity(m, 100, 80, 0.03 * 100 * 80);
  EXPECT_EQ(capped.v, slab_shear_capacity(m, 100, 80, 0.05 * 100 * 80).v);
  const Ext tauRd = 0.25 * fctd(m);
  EXPECT_NEAR(static_cast<double>(capped.v), static_cast<double>((tauRd * 2.0 * 100 * 80).v), 1e-9);
  EXPECT_EQ(slab_shear_capacity(m, 100, 0, 5).v, 0);
}

}  // namespace
}  // namespace engineering
