// A tank slab's face checks against hand calculations: the crack width of
// NBR 6118 in its three regimes, and the remedies of the bending row.
#include "modules/engineering/tank_face_checks.h"

#include <gtest/gtest.h>

#include "support/material.h"

namespace engineering {
namespace {

TEST(TankFaceChecks, CrackWidthWorkedByHand) {
  const Material m = support::material(150, 50, "a");  // fctm 1.825 MPa, eta1 2.25
  struct Case {
    const char* source;
    double M, T, bar, As, wk;
  } cases[] = {
      // 1/4 c/ 12 under 0.868 tm/m: x 2.386 cm, sigma 373.9 MPa, Acr 9.57 x 6 cm:
      // w1 = 6.38/28.125 x 373.9/210000 x 3 x 373.9/1.825 = 0.248 (w2 0.308)
      {"the buried tank's n3, full", 0.8681, 0, 0.32, 2.667, 0.248},
      // 5/16 c/ 12 under 1.728 tm/m and 2.348 t/m: sigma 528.9 MPa
      {"its n6, full", 1.7279, 2.3479, 0.49, 4.083, 0.442},
      // the tension alone, no moment about the bars: half of 4 t/m on 1/4 c/ 12,
      // 75 MPa: w1 = 6.38/28.125 x 75/210000 x 3 x 75/1.825 = 0.010 (w2 0.062)
      {"pure tension", 0, 4, 0.32, 2.667, 0.010},
      // a moment putting the face in compression
      {"no tension at the face", -0.5, 0, 0.32, 2.667, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_NEAR(static_cast<double>(crack_width(m, 12, 2.5, c.M, c.T, c.bar, c.As).v), c.wk,
                0.0015);
  }
}

TEST(TankFaceChecks, BendingRemedies) {
  const Material m = support::material(150, 50, "a");
  // 1/4 c/ 12 gives 1.03 against 1.4 x 0.868 = 1.215 tm/m, written 1.22; 3.20 cm2/m
  // give 3.20 x 4.348 (9.5 - 0.4 x 1.91) = 121.6 t.cm, written 1.22: 5/16 at 12 cm
  const console::Verification short_bars =
      face_bending_check(m, "n3", 12, 2.5, 0.8681, 0, Ext(2.667), 0, "m");
  EXPECT_FALSE(short_bars.ok);
  EXPECT_EQ(short_bars.remedy, "As >= 3.20 cm2/m nesta face: 5/16 c/ 12");
  // no bar at all: the same area
  EXPECT_EQ(face_bending_check(m, "n3", 12, 2.5, 0.8681, 0, std::nullopt, 0, "m").remedy,
            short_bars.remedy);
  // a moment beyond what the concrete of 12 cm takes, 0.68 b d fcd (d - 0.4 d) = 3.94 tm/m
  const console::Verification thin = face_bending_check(m, "n", 12, 2.5, 5, 0, Ext(2), 0, "m");
  EXPECT_FALSE(thin.ok);
  EXPECT_EQ(thin.remedy, "nenhuma armadura basta com EL = 12.0 cm: aumentar EL");
}

TEST(TankFaceChecks, ATensionBetweenTheLayersIsSharedAsTwoTies) {
  const Material m = support::material(150, 50, "a");  // fyd 4.348 t/cm2
  // 15 t/m and 0.2 tm/m: Msd = 1.4 (20 - 15 x 3.5) < 0; this face's part
  // 21/2 + 28/7 = 14.50 t/m against 2.67 x 4.348 = 11.59: 3.34 cm2/m meet it
  const console::Verification v =
      face_bending_check(m, "n5", 12, 2.5, 0.2, 15, Ext(2.667), 0, "m");
  EXPECT_EQ(v.what, "tracao nas barras n5 (t/m)");
  EXPECT_EQ(v.value, "11.60");
  EXPECT_EQ(v.limit, ">= 14.50");
  EXPECT_FALSE(v.ok);
  EXPECT_EQ(v.remedy, "As >= 3.34 cm2/m nesta face: 5/16 c/ 12");
  EXPECT_TRUE(face_bending_check(m, "n5", 12, 2.5, 0.2, 15, Ext(3.34), 0, "m").ok);
  EXPECT_FALSE(face_bending_check(m, "n5", 12, 2.5, 0.2, 15, Ext(0.98 * 3.34), 0, "m").ok);
  // with a moment about the bars, the resisting moment
  EXPECT_EQ(face_bending_check(m, "n5", 12, 2.5, 1, 15, Ext(2.667), 0, "m").what,
            "momento resistente n5 (tm/m)");
}

}  // namespace
}  // namespace engineering
