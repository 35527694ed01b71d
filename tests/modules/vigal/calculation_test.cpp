// The lever beam statics, heights and reinforcement, checked against the
// worked example (fck 200, CA-50 "a", P = 60 t, 40 x 30 cm column, L = 5 m,
// soil 20 t/m2) and against hand calculations where stated.
#include "modules/vigal/calculation.h"

#include <gtest/gtest.h>

#include "support/material.h"

#include <cmath>

namespace vigal {
namespace {

using support::material;

// The answers as the dialogue stores them: sides typed in cm, kept in m.
Answers answers(Real P, Real A_cm, Real B_cm, Real L, Real sadm) {
  Answers in;
  in.name = "V1";
  in.P = P;
  in.A = A_cm / 100;
  in.B = B_cm / 100;
  in.L = L;
  in.sadm = sadm;
  return in;
}

struct Figure {
  const char* name;
  Real actual;
  double expected;
  int decimals;  // as many as the worked example shows
};

void expect_figures(std::initializer_list<Figure> figures) {
  for (const Figure& f : figures) {
    SCOPED_TRACE(f.name);
    EXPECT_NEAR(f.actual.f(), f.expected, 0.5 * std::pow(10.0, -f.decimals) + 1e-12);
  }
}

class VigalWorkedExample : public ::testing::Test {
 protected:
  const engineering::Material m = material(200, 50, "a");
  const Answers in = answers(60, 40, 30, 5, 20);
  const Statics s = lever_statics(m, in);
};

TEST_F(VigalWorkedExample, FootingAndLeverStatics) {
  expect_figures({
      {"B0", s.B0, 1.732051, 6},
      {"Bf", s.Bf, 1.73, 6},
      {"e", s.e, 0.715, 6},
      {"Me", s.Me, 42.9, 5},
      {"a", s.a, 4.285, 6},
      {"R", s.R, 70.01167, 5},
      {"dP", s.dP, 10.01167, 5},
      {"Mv", s.Mv, 34.23991, 5},
      {"Vv", s.Vv, 47.85925, 5},
      {"l", s.l, 0.715, 6},
      {"Vs", s.Vs, 14.3, 5},
      {"Ms", s.Ms, 5.11225, 5},
  });
}

TEST_F(VigalWorkedExample, Heights) {
  expect_figures({
      {"d1", s.d1, 0.4328069, 7},
      {"tau_v (200 fcd = 28.57 capped)", s.tau_v, 20, 6},
      {"d2", s.d2, 0.5982406, 7},
      {"tau_f", s.tau_f, 8, 6},
      {"hs1", s.hs1, 0.6123725, 7},
      {"hs2", s.hs2, 0.17875, 7},
      {"hs3", s.hs3, 0.12, 7},
      {"Hs", s.Hs, 0.6123725, 7},
      // raised from d2 to the footing height
      {"Hv", s.Hv, 0.6123725, 7},
  });
  // the edge height is the stored 0.12, just below 12 cm
  EXPECT_EQ(s.hs.f(), 0.12f);
  EXPECT_LT(s.hs.f() * 100.0L, 12.0L);
}

TEST_F(VigalWorkedExample, BeamSectionIsDoublyReinforced) {
  const Section& x = reinforce(m, in, s).beam;
  EXPECT_TRUE(x.doubly);
  expect_figures({
      {"d", x.d, 58.23725, 5},
      {"mu0", x.mu0, 0.1897472, 7},
      {"mu", x.mu, 0.2473415, 7},
      {"M1", x.M1, 3677.384, 3},
      {"dM", x.dM, 1116.203, 3},
      {"sigma = fyd", x.sigma, 4.347826, 6},
      {"As", x.As, 21.30290, 5},
      {"eps'", x.eps2, 2.936572, 6},
      {"sigma' = fyd", x.sigma2, 4.347826, 6},
      {"As'", x.As2, 4.647708, 6},
  });
  EXPECT_EQ((140 * s.Mv).v, 140 * static_cast<long double>(s.Mv.f()));
  EXPECT_NEAR(Real(140 * s.Mv).f(), 4793.587, 5e-4);
}

TEST_F(VigalWorkedExample, SlabSectionTakesTheMinimumSteel) {
  const Section& x = reinforce(m, in, s).slab;
  EXPECT_FALSE(x.doubly);
  expect_figures({
      {"mu", x.mu, 0.0147719, 7},
      {"Amin", x.Amin, 9.185587, 6},
      {"As = Amin", x.As, 9.185587, 6},
  });
}

TEST_F(VigalWorkedExample, KeptTexts) {
  const Reinforcement r = reinforce(m, in, s);
  ASSERT_TRUE(r.solved);
  expect_figures({
      {"Asw edge", r.Asw_edge, 32.31699, 5},
      {"Asw span", r.Asw_span, 6.760388, 6},
  });
  const struct {
    const char* what;
    const std::string& text;
    const char* expected;
  } texts[] = {
      {"top area", r.top_area, " 21.3"},
      {"top count", r.top_count, " 6"},
      {"top bar", r.top_bar, "7/8"},
      {"bottom area", r.bottom_area, " 4.64"},
      {"bottom count", r.bottom_count, " 4"},
      {"bottom bar", r.bottom_bar, "1/2"},
      {"edge area", r.edge_area, " 32.31"},
      {"edge bar", r.edge_bar, "1/2"},
      {"edge spacing", r.edge_spacing, " 16"},
      {"span area", r.span_area, " 6.76"},
      {"span bar", r.span_bar, "5/16"},
      {"span spacing", r.span_spacing, " 14"},
      {"slab area", r.slab_area, " 9.18"},
      {"slab bar", r.slab_bar, "1/2"},
      {"slab spacing", r.slab_spacing, " 14"},
  };
  for (const auto& t : texts) EXPECT_EQ(t.text, t.expected) << t.what;
}

// The selections of the worked example, with the rows they pass over.
TEST(VigalBarSelection, ThinnestBarThatFits) {
  const auto top = select_by_count(Real(21.30290), 6);
  ASSERT_TRUE(top);
  EXPECT_EQ(top->row, 8);  // "3/4" would need 7.47 bars, "7/8" 5.49
  EXPECT_EQ(top->n.f(), 6.0f);
  const auto bottom = select_by_count(Real(4.647708), 4);
  ASSERT_TRUE(bottom);
  EXPECT_EQ(bottom->bar, "1/2");  // "3/8" would need 6.55, "1/2" 3.66
  EXPECT_EQ(bottom->count, " 4");

  const auto edge = select_by_spacing(Real(32.31699), 400);
  ASSERT_TRUE(edge);
  EXPECT_EQ(edge->bar, "1/2");  // "3/8" gives 8.79 cm, "1/2" 15.72
  EXPECT_NEAR(edge->s.f(), 15.72, 0.005);
  EXPECT_EQ(edge->spacing, " 16");
  const auto slab = select_by_spacing(Real(9.185587), 100);
  ASSERT_TRUE(slab);
  EXPECT_NEAR(slab->s.f(), 13.83, 0.005);  // "3/8" gives 7.73
  EXPECT_EQ(slab->spacing, " 14");
}

TEST(VigalBarSelection, SpacingIsCappedAt20) {
  // 3.16 / 0.18 = 17.56 bars of "3/16" at 11.39 cm, below 12; "1/4" at 20.25
  const auto c = select_by_spacing(Real(3.16), 200);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->bar, "1/4");
  EXPECT_EQ(c->s.f(), 20.0f);
  EXPECT_EQ(c->spacing, " 20");
}

TEST(VigalBarSelection, NoBarBeyondTheTable) {
  // 6 x 7.92 = 47.52 and 4 x 7.92 = 31.68 are the last areas the table carries
  EXPECT_TRUE(select_by_count(Real(47.5), 6));
  EXPECT_FALSE(select_by_count(Real(47.6), 6));
  EXPECT_TRUE(select_by_count(Real(31.6), 4));
  EXPECT_FALSE(select_by_count(Real(31.7), 4));
  // 100 cm / 12 cm x 7.92 = 66 cm2 per metre
  EXPECT_TRUE(select_by_spacing(Real(65.9), 100));
  EXPECT_FALSE(select_by_spacing(Real(66.1), 100));
}

// A long lever (L = 12 m): the relief 42.9 / 11.285 = 3.80 t needs only
// 3.80 x 40 / 59.24 = 2.57 cm2/m in the span, raised to 3.16.
TEST(VigalReinforcement, SpanStirrupsNeverBelow316) {
  const engineering::Material m = material(200, 50, "a");
  const Answers in = answers(60, 40, 30, 12, 20);
  const Statics s = lever_statics(m, in);
  EXPECT_NEAR(s.dP.f(), 3.8015, 5e-4);
  EXPECT_NEAR(stirrup_area(s.dP, 100 * s.Hv).f(), 2.567, 5e-3);
  const Reinforcement r = reinforce(m, in, s);
  EXPECT_EQ(r.Asw_span.f(), Real(3.16).f());
  EXPECT_EQ(r.span_area, " 3.16");
  EXPECT_EQ(r.span_bar, "1/4");
  EXPECT_EQ(r.span_spacing, " 20");
}

TEST(VigalReinforcement, HardSteelBelowYieldInTheSecondLayer) {
  // Type "b" reaches fyd only at eyd + 2: the tension layer at 7.4375 per
  // mille is at fyd, the second layer at 2.936572 per mille is on the rising
  // branch: fyd (0.85 + 0.075 (2.936572 - 2.070393)) = 3.978102 t/cm2.
  const engineering::Material m = material(200, 50, "b");
  const Answers in = answers(60, 40, 30, 5, 20);
  const Section x = reinforce(m, in, lever_statics(m, in)).beam;
  ASSERT_TRUE(x.doubly);
  EXPECT_NEAR(x.sigma.f(), 4.347826, 5e-7);
  EXPECT_NEAR(x.sigma2.f(), 3.978102, 2e-6);
}

// 150 t on a 40 cm beam 10 m long over 5 t/m2: Mv = 244.8 tm, Hv = 1.74 m
// from the shear, and 52.51 cm2 of top steel, more than six bars of 1 1/4
// (47.52 cm2) carry.
TEST(VigalReinforcement, NoBarForTheTopSteel) {
  const engineering::Material m = material(200, 50, "a");
  const Answers in = answers(150, 40, 30, 10, 5);
  const Reinforcement r = reinforce(m, in, lever_statics(m, in));
  EXPECT_NEAR(r.beam.As.f(), 52.51, 0.005);
  EXPECT_FALSE(r.solved);
}

// A column of 1 t, 5 x 1 cm: the shear gives a beam Vv / 200 / 0.05 =
// 0.95357 / 10 = 9.54 cm high, whose second layer at 3 cm lies below the
// neutral axis at 0.32 d = 2.09 cm and would need a negative area. That is no
// bar, not four of the thinnest.
TEST(VigalReinforcement, SectionTooLowForItsCover) {
  const engineering::Material m = material(200, 50, "a");
  const Answers in = answers(1, 5, 1, 5, 20);
  const Statics s = lever_statics(m, in);
  EXPECT_NEAR(s.Hv.f(), 0.095357, 5e-7);
  const Reinforcement r = reinforce(m, in, s);
  EXPECT_TRUE(r.beam.doubly);
  EXPECT_LT(r.beam.As2.f(), 0.0f);
  EXPECT_FALSE(r.solved);
}

}  // namespace
}  // namespace vigal
