// Slab strip design: single and double reinforcement, the two variants, the
// minimum steel, the reported area and the bar choice.
#include "modules/engineering/slab_design.h"

#include <gtest/gtest.h>

#include "support/material.h"

#include <cmath>

namespace engineering {
namespace {

using support::material;

const Material kMat = material(150, 50, "a");

TEST(SlabDesign, MinimumSteelGovernsSmallAndNegativeMoments) {
  // 0.15 % of 100 x 12 is 1.8, held just below 1.8, so its text shows 1.79.
  const struct {
    float M, T;
    float Md;  // t.cm
  } cases[] = {
      {-1, 0, -140},     // a negative moment passes through the same formulas
      {0, 3, -14.7f},    // tension alone: 1.4 x 3 x 7 / 2 taken off
      {0.1f, 0, 14},     // a small moment
  };
  for (Variant v : {Variant::kElevated, Variant::kLower}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << "M " << c.M << " T " << c.T);
      const Position p = design_position(kMat, 12, 2.5, c.M, c.T, v);
      EXPECT_NEAR(p.section.Md.f(), c.Md, 1e-5);
      EXPECT_EQ(p.section.As2.f(), 0.0f);
      EXPECT_EQ(p.area.Ar.f(), 1.8f);
      EXPECT_EQ(p.area.area_text, " 1.79");
      EXPECT_EQ(p.bar.distribution(), "1/4c/ 12");
    }
  }
}

TEST(SlabDesign, ZeroMomentAndTensionGiveTheMinimumSteel) {
  // The neutral axis depth comes out zero; the section must not divide by it.
  for (Variant v : {Variant::kElevated, Variant::kLower}) {
    const Position p = design_position(kMat, 15, 2, 0, 0, v);
    EXPECT_EQ(p.section.Md.f(), 0.0f);
    EXPECT_EQ(p.area.Ar.f(), 2.25f);
    EXPECT_EQ(p.area.area_text, " 2.25");
  }
}

TEST(SlabDesign, AxialTermDependsOnTheVariant) {
  // M = 1.5 tm/m, T = 5 t/m, EL 12, CF 2.5: the steel yields (sigma1 = fyd), so
  // the elevated tank adds T / fyd and the lower tank 1.4 T / fyd.
  const Position up = design_position(kMat, 12, 2.5, 1.5, 5, Variant::kElevated);
  const Position low = design_position(kMat, 12, 2.5, 1.5, 5, Variant::kLower);
  EXPECT_FLOAT_EQ(up.section.Md.f(), 210 - 24.5f);
  EXPECT_EQ(up.section.Md.f(), low.section.Md.f());
  EXPECT_NEAR(low.section.As.f() - up.section.As.f(), 0.4 * 5 / kMat.fyd.f(), 1e-5);
  // k = 0.1918, xi = 0.3242, z = 8.268 cm: 185.5 / 8.268 / 4.348 + 5 / 4.348
  EXPECT_NEAR(up.section.As.f(), 6.310, 1e-3);
}

TEST(SlabDesign, DoubleReinforcementAboveTheLimitMoment) {
  // Position n5 of the elevated-tank example: M = 2.617, T = 3.844, k above
  // mulim = 0.3199. Limit moment 309.3 t.cm, excess 38.2 t.cm.
  const Position p = design_position(kMat, 12, 2.5, 2.61696f, 3.84442f, Variant::kElevated);
  EXPECT_NEAR(p.section.Md.f(), 347.5, 0.1);
  EXPECT_NEAR(p.section.As.f(), 12.14, 0.01);
  // The compression steel is still elastic: strain 2.034, sigma2 = 4.271 t/cm2.
  EXPECT_NEAR(p.section.As2.f(), 1.278, 1e-3);  // 38.2 / 7 / 4.271
  EXPECT_EQ(p.area.Ar.f(), p.section.As.f());
  EXPECT_EQ(p.bar.distribution(), "5/8c/ 12");
}

TEST(SlabDesign, CompressionSteelAtLowStressIsReported) {
  // EL 16, CF 6: d = 10, CF / d = 0.6 just under xilim = 0.628, so the
  // compression steel works at about 0.33 t/cm2 and As' exceeds As.
  const Position p = design_position(kMat, 16, 6, 6, 0, Variant::kElevated);
  EXPECT_GT(p.section.As2.f(), p.section.As.f());
  EXPECT_EQ(p.area.Ar.f(), p.section.As2.f());
}

TEST(SlabDesign, NegativeCompressionSteelIsRaisedToTheMinimumInTheLowerTank) {
  // Type "b", grade 60: xilim = 0.438 < CF / d = 4 / 8, so the compression
  // strain and As' come out negative.
  const Material b = material(150, 60, "b");
  const Position up = design_position(b, 12, 4, 3, 0, Variant::kElevated);
  const Position low = design_position(b, 12, 4, 3, 0, Variant::kLower);
  EXPECT_LT(up.section.As2.f(), 0.0f);
  EXPECT_EQ(low.section.As2.f(), 1.8f);
  EXPECT_EQ(up.section.As.f(), low.section.As.f());  // no tension: the same As
  EXPECT_EQ(up.area.Ar.f(), up.section.As.f());
}

TEST(SlabDesign, ReportedAreaTakesTheLargerOnATieAs) {
  EXPECT_EQ(report_area(3, 2).Ar.f(), 3.0f);
  EXPECT_EQ(report_area(2, 3).Ar.f(), 3.0f);
  EXPECT_EQ(report_area(2.5f, 2.5f).area_text, " 2.5");
  // The area text is cut, not rounded.
  EXPECT_EQ(report_area(5.699f, 0).area_text, " 5.69");
}

TEST(SlabDesign, BarChoice) {
  const float next_above_072 = std::nextafter(0.72f, 1.0f);
  const struct {
    float Ar, EL;
    const char* shown;
    const char* why;
  } cases[] = {
      {5.4f, 12, "3/8c/ 12", "3/8 needs 13.1 cm, 5/16 would need 9.1"},
      {0.72f, 25, "3/16c/ 25", "exact tie: 4 bars 3/16 per metre at 25 cm"},
      {next_above_072, 25, "1/4c/ 25", "just above the tie"},
      {42, 12, "1c/ 12", "the thickest bar still suffices"},
      {42.26f, 12, "sem solucao", "above 507 / 12 = 42.25: no 1 1/8 in the tanks"},
      {1.8f, 12.5f, "1/4c/ 12.5", "the spacing text shows the thickness"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    const BarChoice b = choose_bar(c.Ar, c.EL);
    EXPECT_EQ(b.distribution(), c.shown);
    EXPECT_EQ(b.found, std::string(c.shown) != "sem solucao");
  }
}

TEST(SlabDesign, UnsolvedPositionKeepsItsArea) {
  // A heavy moment on a thin slab: excess 1932 t.cm over a = 6 cm needs some
  // 74 cm2, more than bar 1 gives at 8 cm.
  const Position p = design_position(kMat, 8, 1, 15, 0, Variant::kElevated);
  EXPECT_FALSE(p.bar.found);
  EXPECT_GT(p.area.Ar.f(), 507.0f / 8);
  EXPECT_EQ(p.area.area_text.substr(0, 1), " ");
  EXPECT_EQ(p.bar.distribution(), "sem solucao");
}

}  // namespace
}  // namespace engineering
