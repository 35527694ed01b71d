// The retaining wall's independent checks, run through the menu, against the
// figures worked by hand in docs/verificacoes.md (within 0.01), and the soil
// pressure under the base in and beyond the middle third.
#include <gtest/gtest.h>

#include <string>

#include "modules/murol/murol_checks.h"
#include "support/collected_checks.h"

namespace {

using support::expect_rows;

TEST(MurolVerification, WeightsAtTheirCentroidsAndTheThrustOverTheFullHeight) {
  const auto c = support::run_checks("6\n33\n1.9\n10\n5\n10\n1\n200\n60\nb\n ");
  ASSERT_EQ(c.rows.size(), 12u);
  expect_rows(c,
              {
                  // the legend shows ST= 5.19, SE= 1.53 and a toe pressure of 10
                  {"seguranca ao tombamento", 3.73, 1.5, true},
                  {"seguranca ao deslizamento", 1.33, 1.5, false},
                  {"excentricidade da resultante", 0.414, 0.675, true},
                  {"pressao no solo sob a ponta", 14.60, 10, false},
                  {"pressao no solo sob o talao", 3.50, 10, true},
                  {"momento resistente do muro", 24.53, 23.90, true},
                  {"cortante no pe do muro", 13.19, 17.56, true},
                  {"momento resistente da ponta", 13.49, 5.84, true},
                  {"cortante na ponta", 14.69, 16.77, true},
                  // the legend's toe reaches only to the middle of the stem
                  {"ponta L1 da legenda", 0.55, 0.775, false},
                  {"muro L2 da legenda", 0.44, 0.449, true},
                  {"talao L3 da legenda", 3.04, 2.826, false},
              },
              0.01);
}

// A low wall in a good soil: every check is ok but the legend's toe and
// heel, which are off by half the stem in every wall.
TEST(MurolVerification, ALowWallMeetsEveryCheckButTheLegend) {
  const auto c = support::run_checks("6\n35\n1.6\n10\n1.5\n0\n1\n200\n50\na\n ");
  ASSERT_EQ(c.rows.size(), 12u);
  for (const auto& v : c.rows) {
    const bool legend = v.what.rfind("ponta L1", 0) == 0 || v.what.rfind("talao L3", 0) == 0;
    EXPECT_EQ(v.ok, !legend) << v.what << " " << v.value << " " << v.limit;
  }
}

TEST(MurolVerification, NoneWhenTheSearchGivesUp) {
  support::ScriptResult r;
  const auto c = support::run_checks("6\n30\n1.7\n1\n3\n0\n0.5\n150\n50\na\n 7\n", &r);
  EXPECT_NE(r.out.find("nao atendida nem alargando a base"), std::string::npos);
  EXPECT_TRUE(c.rows.empty());
}

// The pressure under a base 4 m wide carrying N = 40 t: whatever the
// resultant's place, the pressure sums to N and its centroid is the
// resultant's; beyond the middle third the far edge lifts.
TEST(MurolVerification, SoilPressureCarriesTheResultant) {
  const double B = 4, N = 40;
  for (double u : {2.0, 1.6, 1.0, 0.5, 3.2}) {
    SCOPED_TRACE(u);
    murol::Stability s;
    s.u = u;
    s.e = B / 2 - u;
    s.on_base = true;
    if (std::abs(B / 2 - u) <= B / 6) {
      s.toe = N / B * (1 + 6 * s.e.v / B);
      s.heel = N / B * (1 - 6 * s.e.v / B);
    } else if (u < B / 2) {
      s.toe = 2 * N / (3 * u);
    } else {
      s.heel = 2 * N / (3 * (B - u));
    }
    double force = 0, moment = 0;
    const int n = 40000;
    for (int k = 0; k < n; ++k) {
      const double x = (k + 0.5) * B / n;
      const double p = static_cast<double>(murol::soil_pressure(s, B, x).v);
      EXPECT_GE(p, 0);
      force += p * B / n;
      moment += p * x * B / n;
    }
    EXPECT_NEAR(force, N, 1e-3);
    EXPECT_NEAR(moment / force, u, 1e-3);
    // a toe longer than the contact carries the whole resultant
    const murol::Resultant toe = murol::toe_loads(s, B, 3.9);
    if (u < B / 2 && 3 * u < 3.9) {
      EXPECT_NEAR(static_cast<double>(toe.V.v), N, 1e-9);
      EXPECT_NEAR(static_cast<double>(toe.M.v), N * (3.9 - u), 1e-9);
    }
  }
  // within the middle third the toe's load is the trapezoid's
  murol::Stability s;
  s.u = 1.8;
  s.e = 0.2;
  s.on_base = true;
  s.toe = 14;
  s.heel = 6;
  const murol::Resultant toe = murol::toe_loads(s, 4, 1);  // 14 to 12 t/m2
  EXPECT_NEAR(static_cast<double>(toe.V.v), 13, 1e-12);
  EXPECT_NEAR(static_cast<double>(toe.M.v), (2 * 14 + 12) / 6.0, 1e-12);
}

}  // namespace
