// The lower tank's drain depth, loads, moments and positions, without a console.
#include "modules/tanque/calculation.h"

#include <gtest/gtest.h>

#include "console/numtext.h"

namespace tanque {
namespace {

Answers answers(float C, float L, float Prof, float EL, float CF) {
  Answers in;
  in.material.fck = 150;
  in.material.grade = 50;
  in.material.type = "a";
  engineering::derive_constants(in.material);
  in.C = C;
  in.L = L;
  in.Prof = Prof;
  in.EL = EL;
  in.CF = CF;
  return in;
}

// The worked example: C = 5, L = 3, Prof = 2.5 m, EL = 12, CF = 2.5 cm, fck 150, CA 50 "a".
class TanqueExample : public testing::Test {
 protected:
  const Results r = calculate(answers(5, 3, 2.5, 12, 2.5));
};

TEST_F(TanqueExample, WeightsAndDrainDepth) {
  EXPECT_FLOAT_EQ(r.Gw.f(), 12);
  EXPECT_FLOAT_EQ(r.Gv.f(), 16.5);
  EXPECT_FLOAT_EQ(r.gv.f(), 1.1f);
  // 1.4 held in single precision, just below 1.4: the cut shows 1.39.
  EXPECT_EQ(r.ND.f(), 1.4f);
  EXPECT_LT(r.ND.x(), 1.4L);
  EXPECT_EQ(r.nd_text, " 1.39");
}

TEST_F(TanqueExample, LoadsAndMoments) {
  const struct {
    const char* name;
    Real value;
    double expected;
  } cases[] = {
      {"u", r.u, 0.8},        {"qL", r.qL, 0.708},   {"qC", r.qC, 0.092},
      {"pLv", r.pLv, 0.076},  {"pCv", r.pCv, 0.417}, {"pLh", r.pLh, 0.783},
      {"pCh", r.pCh, 0.556},  {"M1", r.cases[0].M, 0.797}, {"T1", r.cases[0].T, 0.521},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(c.value.f(), c.expected, 5e-4);
  }
  // The walls' vertical strips carry no tension.
  EXPECT_EQ(r.cases[2].T.f(), 0.0f);
  EXPECT_EQ(r.cases[3].T.f(), 0.0f);
}

TEST_F(TanqueExample, SixPositions) {
  const struct {
    const char *area, *distribution;
  } rows[] = {
      {" 3", "5/16c/ 12"},   {" 1.79", "1/4c/ 12"}, {" 1.79", "1/4c/ 12"},
      {" 1.79", "1/4c/ 12"}, {" 1.79", "1/4c/ 12"}, {" 3.39", "5/16c/ 12"},
  };
  for (std::size_t i = 0; i < 6; ++i) {
    SCOPED_TRACE(testing::Message() << "n" << i + 1);
    EXPECT_EQ(r.positions[i].area.area_text, rows[i].area);
    EXPECT_EQ(r.positions[i].bar.distribution(), rows[i].distribution);
  }
  // Without tension the design moment is 140 M exactly.
  for (std::size_t i : {2u, 3u}) {
    SCOPED_TRACE(testing::Message() << "n" << i + 1);
    EXPECT_EQ(r.positions[i].section.Md.f(), Real(140 * r.cases[i].M).f());
  }
}

TEST(TanqueCalc, HeavyTankGivesANegativeDrainDepth) {
  // Prof 0.5, EL 25 on a 2 by 2 plan: Gw = 2.5, Gv = 5, gv = 1.25 t/m2.
  const Results r = calculate(answers(2, 2, 0.5, 25, 2.5));
  EXPECT_EQ(r.ND.f(), -0.75f);
  EXPECT_EQ(r.nd_text, "-.75");
}

TEST(TanqueCalc, EstimateIsCutNotRounded) {
  // The estimate 0.15749 m shows 15 here, where the elevated tank rounds to 16.
  const engineering::ThicknessEstimate t = engineering::thickness_estimate(2.5, 3);
  EXPECT_EQ(console::centimetre_cut(t.estimate), 15);
  EXPECT_EQ(floor(100 * t.estimate + 0.5), 16);
}

}  // namespace
}  // namespace tanque
