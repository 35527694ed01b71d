// The retaining wall calculation on the worked walls, without a console.
#include "modules/murol/calculation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "console/numtext.h"

namespace {

using console::Real;
using murol::Answers;

Answers wall(double phi, double gamma, double sadm, double H, double i, double SC, double fck,
             double grade, const char* type) {
  Answers in;
  in.phi = phi;
  in.gamma = gamma;
  in.sadm = sadm;
  in.H = H;
  in.i = i;
  in.SC = SC;
  in.material.fck = fck;
  in.material.grade = grade;
  in.material.type = type;
  engineering::derive_constants(in.material);
  return in;
}

// The low wall: phi 30, gamma 1.7, sadm 15, H 3, i 0, SC 0.5, fck 150, CA-50 "a".
Answers first_wall() { return wall(30, 1.7, 15, 3, 0, 0.5, 150, 50, "a"); }
// The high wall: phi 33, gamma 1.9, sadm 10, H 5, i 10, SC 1, fck 200, CA-60 "b".
Answers second_wall() { return wall(33, 1.9, 10, 5, 10, 1, 200, 60, "b"); }

double v(Real r) { return r.f(); }

TEST(MurolThrust, FirstWall) {
  const murol::Thrust th = murol::earth_thrust(first_wall());
  EXPECT_NEAR(v(th.hp), 3.2941, 5e-5);
  EXPECT_NEAR(v(th.Ka), 1.0 / 3, 5e-5);
  EXPECT_NEAR(v(th.Ea), 3.0745, 5e-5);
  EXPECT_EQ(th.M.f(), 3.38f);
  EXPECT_NEAR(v(th.t), 0.21385, 5e-6);
  EXPECT_EQ(th.Cor.f(), 3.07f);
}

TEST(MurolThrust, CoefficientEdges) {
  // i = 0: Coulomb reduces to (1 - sin phi) / (1 + sin phi), with 3.1416 for pi.
  {
    const murol::Thrust th = murol::earth_thrust(wall(33, 1.9, 10, 5, 0, 0, 200, 60, "b"));
    const long double s = std::sin(33 * 3.1416L / 180);
    EXPECT_NEAR(v(th.Ka), static_cast<double>((1 - s) / (1 + s)), 1e-6);
    EXPECT_EQ(th.hp.f(), 5.0f);  // SC = 0: h' = H
  }
  // i = phi: the sine of phi - i vanishes and Ka = cos^2 phi.
  {
    const murol::Thrust th = murol::earth_thrust(wall(30, 1.7, 15, 3, 30, 0.5, 150, 50, "a"));
    EXPECT_NEAR(v(th.Ka), 0.75, 5e-5);
  }
}

TEST(MurolSearch, FirstWall) {
  const Answers in = first_wall();
  const murol::Base b = murol::base_search(in, murol::earth_thrust(in));
  ASSERT_TRUE(b.converged);
  // The heel grows 14 times for sliding, then the base widens once.
  EXPECT_EQ(b.heel_steps, 14);
  EXPECT_EQ(b.widen_steps, 1);
  EXPECT_EQ(b.toe_steps, 0);
  EXPECT_EQ(b.passes, 16);
  EXPECT_NEAR(v(b.Lt), 0.375, 1e-6);
  EXPECT_NEAR(v(b.Lh), 1.6112, 5e-5);
  EXPECT_NEAR(v(b.B), 2.30, 1e-5);
  EXPECT_NEAR(v(b.N), 11.856, 5e-4);
  EXPECT_NEAR(v(b.Mr), 16.532, 5e-4);
  EXPECT_EQ(b.ST.f(), 4.89f);
  EXPECT_EQ(b.SE.f(), 1.54f);
  EXPECT_EQ(b.sigma1.f(), 6.0f);
  EXPECT_EQ(b.sigma2.f(), 5.0f);
  EXPECT_EQ(b.L1.f(), 0.26f);
  EXPECT_EQ(b.PC.f(), 0.21f);
  EXPECT_EQ(b.L3.f(), 1.82f);
  EXPECT_EQ(b.D.f(), 0.12f);
}

TEST(MurolSearch, SecondWallUsesAllThreeTests) {
  const Answers in = second_wall();
  const murol::Base b = murol::base_search(in, murol::earth_thrust(in));
  ASSERT_TRUE(b.converged);
  // Counts from an independent trace of the passes with single-precision
  // storage: the toe grows 3 times from H / 8 = 0.625 to 0.775, the heel 22
  // times from 1.4264 to 2.5264, and the base widens alone 10 times.
  EXPECT_EQ(b.heel_steps, 22);
  EXPECT_EQ(b.widen_steps, 10);
  EXPECT_EQ(b.toe_steps, 3);
  EXPECT_EQ(b.passes, 36);
  EXPECT_NEAR(v(b.Lt), 0.775, 1e-5);
  EXPECT_NEAR(v(b.Lh), 2.5264, 5e-5);
  EXPECT_NEAR(v(b.B), 4.05, 1e-5);
  EXPECT_EQ(b.ST.f(), 5.2f);
  EXPECT_EQ(b.SE.f(), 1.54f);
  EXPECT_EQ(b.sigma1.f(), 10.0f);
  EXPECT_EQ(b.sigma2.f(), 9.0f);
}

TEST(MurolSearch, SafetyAgainstSlidingOfExactlyOneAndAHalfPasses) {
  // The first wall's soil with H = 2.2: the 12th pass cuts SE to 1.5 and ends
  // the search; a strict test would have grown the heel once more.
  Answers in = first_wall();
  in.H = 2.2;
  const murol::Base b = murol::base_search(in, murol::earth_thrust(in));
  ASSERT_TRUE(b.converged);
  EXPECT_EQ(b.SE.f(), 1.5f);
  EXPECT_EQ(b.heel_steps, 11);
  EXPECT_EQ(b.passes, 12);
}

TEST(MurolSearch, PressureThatWideningCannotReachEndsTheSearch) {
  // With sadm = 1 the front pressure stays above about 2.5 t + 0.5 t/m2.
  Answers in = first_wall();
  in.sadm = 1;
  const murol::Results r = murol::calculate(in);
  EXPECT_FALSE(r.base.converged);
  EXPECT_EQ(r.base.passes, murol::kMaxPasses);
  EXPECT_GT(v(r.base.sigma1), 1.0);
  EXPECT_EQ(r.steel.n2.f(), 0.0f);  // no design after a failed search
}

TEST(MurolSteel, FirstWall) {
  const Answers in = first_wall();
  const murol::Results r = murol::calculate(in);
  const murol::Reinforcement& s = r.steel;
  EXPECT_NEAR(v(s.Md_stem), 473.2, 1e-3);
  EXPECT_TRUE(s.stem.single);
  EXPECT_NEAR(v(s.stem.k), 0.1645, 5e-5);
  EXPECT_EQ(s.n1.f(), 2.5f);
  EXPECT_EQ(s.n2.f(), 7.45f);
  EXPECT_EQ(s.tau_w.f(), 2.24f);
  EXPECT_NEAR(v(s.Md_toe), 59.06, 5e-3);
  // minimum steel governs the toe: 0.15 % of 100 x 21.385
  EXPECT_TRUE(s.toe.single);
  EXPECT_EQ(s.toe.As.f(), s.toe.Asmin.f());
  EXPECT_EQ(s.n3.f(), 3.21f);
  EXPECT_EQ(s.tau_b.f(), 1.64f);
}

TEST(MurolSteel, SecondWall) {
  const murol::Results r = murol::calculate(second_wall());
  EXPECT_EQ(r.steel.n2.f(), 12.66f);
  EXPECT_EQ(r.steel.n3.f(), 6.73f);
  EXPECT_EQ(r.steel.toe.As.f(), r.steel.toe.Asmin.f());
  EXPECT_EQ(r.steel.tau_w.f(), 3.31f);
  EXPECT_EQ(r.steel.tau_b.f(), 2.70f);
}

TEST(MurolSteel, LowWallNeedsDoubleReinforcement) {
  // phi 30, gamma 1.7, sadm 15, H 2, i 0, SC 0, fck 100, CA-60 "b".
  const Answers in = wall(30, 1.7, 15, 2, 0, 0, 100, 60, "b");
  ASSERT_EQ(murol::refusal_of_wall_height(in), "");
  const murol::Results r = murol::calculate(in);
  EXPECT_NEAR(v(r.thrust.t), 0.1172, 5e-5);
  EXPECT_FALSE(r.steel.stem.single);
  EXPECT_NEAR(v(r.steel.stem.k), 0.3301, 5e-5);
  EXPECT_NEAR(v(in.material.mulim), 0.2458, 5e-5);
  EXPECT_EQ(r.steel.n2.f(), 5.77f);
}

TEST(MurolSteel, DoubleBranchWithMildSteelWorksAtTheYieldStress) {
  // Steel "a" at the limit strain eps_yd: the stress is 2.1 eps_yd = fyd.
  const Answers in = wall(30, 1.7, 15, 2, 0, 0, 100, 50, "a");
  const murol::SectionDesign s =
      murol::section_design(in.material, Real(2000), Real(100), Real(15));
  ASSERT_FALSE(s.single);
  EXPECT_NEAR(v(s.sigma), v(in.material.fyd), 1e-6);
}

TEST(MurolChecks, RejectedAnswers) {
  struct Case {
    const char* what;
    std::string got;
    std::string want;
  };
  const Case cases[] = {
      {"phi 0", murol::refusal_of_friction_angle(0),
       "angulo de atrito = 0 nao aceito: deve estar entre 0 e 90 graus"},
      {"phi 90", murol::refusal_of_friction_angle(90),
       "angulo de atrito = 90 nao aceito: deve estar entre 0 e 90 graus"},
      {"phi 89.5", murol::refusal_of_friction_angle(89.5), ""},
      {"gamma 1.8", murol::refusal_unless_positive("peso especifico", 1.8), ""},
      {"gamma -1.8", murol::refusal_unless_positive("peso especifico", -1.8),
       "peso especifico = -1.8 nao aceito: deve ser maior que zero"},
      {"i above phi", murol::refusal_of_slope(31, 30),
       "inclinacao = 31 nao aceito: passa do atrito (30 graus)"},
      {"i = phi", murol::refusal_of_slope(30, 30), ""},
      {"i falling away", murol::refusal_of_slope(-20, 30), ""},
      {"i -90", murol::refusal_of_slope(-90, 30),
       "inclinacao = -90 nao aceito: deve passar de -90 graus"},
      // 3.1416 / 180 is larger than pi / 180: the cosine is negative here.
      {"i -89.9999", murol::refusal_of_slope(-89.9999f, 30),
       "inclinacao = -89.9999 nao aceito: cos(i) do empuxo nao e positivo"},
      // phi - i beyond 179.9995 degrees: the sine under the root is negative.
      {"phi - i past a half turn", murol::refusal_of_slope(-89.9997f, 89.9999f),
       "inclinacao = -89.9997 nao aceito: sen(phi - i) do empuxo e negativo"},
      {"type A", murol::refusal_of_steel_type("A"),
       "tipo = A nao aceito: deve ser a ou b (minuscula)"},
      {"type b", murol::refusal_of_steel_type("b"), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.got, c.want);
  }
}

// Every slope the check accepts has a thrust: walked float by float across
// the last hundredth of a degree above -90, with friction angles up to the
// largest below 90, where the two roots of the coefficient fail.
TEST(MurolChecks, EveryAcceptedSlopeHasAThrust) {
  int accepted = 0, refused = 0;
  for (const float phi : {30.0f, 89.9999f, std::nextafter(90.0f, 0.0f)}) {
    for (float i = -89.99f; i > -90.0f; i = std::nextafter(i, -100.0f)) {
      Answers in = wall(phi, 1.7, 15, 3, i, 0.5, 150, 50, "a");
      if (!murol::refusal_of_slope(i, phi).empty()) {
        ++refused;
        continue;
      }
      ++accepted;
      try {
        const murol::Thrust th = murol::earth_thrust(in);
        ASSERT_GE(v(th.Ka), 0) << "phi " << phi << " i " << i;
      } catch (const console::Fatal& f) {
        FAIL() << "phi " << phi << " i " << i << ": fatal error " << f.code;
      }
    }
  }
  // both sides of the limit were walked
  EXPECT_GT(accepted, 0);
  EXPECT_GT(refused, 0);
}

TEST(MurolChecks, WallTooLowForTheDesign) {
  // H = 1: M = 0.09 tm, t = 0.06 m, thinner than twice the cover.
  EXPECT_EQ(murol::refusal_of_wall_height(wall(30, 1.7, 15, 1, 0, 0, 150, 50, "a")),
            "altura = 1 nao aceito: muro baixo demais (espessura ate 0.10 m)");
  // H = 0.3: the stem moment rounds to 0.
  const Answers tiny = wall(30, 1.7, 15, 0.3, 0, 0, 150, 50, "a");
  EXPECT_EQ(murol::earth_thrust(tiny).M.f(), 0.0f);
  EXPECT_NE(murol::refusal_of_wall_height(tiny), "");
  // A negative surcharge that cancels the wall gives a negative moment.
  EXPECT_NE(murol::refusal_of_wall_height(wall(30, 1.7, 15, 3, 0, -6, 150, 50, "a")), "");
  // The stem of the first wall is well above the limit.
  EXPECT_EQ(murol::refusal_of_wall_height(first_wall()), "");
}

}  // namespace
