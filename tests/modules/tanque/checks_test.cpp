// The buried tank's independent checks against the figures worked by hand in
// docs/verificacoes.md (within 0.01), and every remedy run back through its
// check: ok at the value it names, ATENCAO 2 % below it.
#include <gtest/gtest.h>

#include <string>

#include "modules/engineering/bars.h"
#include "modules/engineering/tank_face_checks.h"
#include "modules/engineering/verification.h"
#include "modules/tanque/checks.h"
#include "support/cases.h"
#include "support/collected_checks.h"
#include "support/material.h"

namespace {

using console::Ext;
using engineering::decimal_text;

// The module's worked example: C 5, L 3, Prof 2.5 m, EL 12, CF 2.5 cm, fck 150, CA-50 A.
const std::string kExample = support::case_file("tanque/example");
// A deeper, squarer tank: C 4, L 3, Prof 2 m, EL 15, CF 2.5 cm, fck 200, CA-60 B.
const char kSquare[] = "5\n200\n60\nb\n4,3,2\n15,2.5\n   7\n";

tanque::Answers answers(float fck, float grade, const char* type, float C, float L, float Prof,
                        float EL, float CF) {
  tanque::Answers in;
  in.material = support::material(fck, grade, type);
  in.C = C;
  in.L = L;
  in.Prof = Prof;
  in.EL = EL;
  in.CF = CF;
  return in;
}

TEST(TanqueVerification, RowsWorkedByHand) {
  struct Case {
    std::string keys;
    const char* what;
    double value, limit;
    bool ok;
  };
  const Case cases[] = {
      // 16.86 t against 1.11 m of water under 5.24 x 3.24 m
      {kExample, "seguranca a flutuacao", 0.89, 1.10, false},
      // full, no soil: the C-wall's foot takes 0.333 x 2.5^3 / 6 = 0.868 tm/m, 1.4 x = 1.22
      {kExample, "momento resistente n3, cheio", 1.03, 1.22, false},
      // the ring's C-wall span 1.728 tm/m under 2.35 t/m of tension
      {kExample, "momento resistente n6, cheio", 1.26, 2.30, false},
      // the bottom under the C-walls' foot moment, 1.042 t/m of tension
      {kExample, "momento resistente n1, cheio", 1.40, 1.16, true},
      {kExample, "momento resistente n4, cheio", 1.03, 0.22, true},
      // backfilled: soil 0.5 z and 1.11 m of water below the drain, 0.508 tm/m
      {kExample, "momento resistente n3 (", 1.03, 0.71, true},
      // the ring at 1.67 m: 0.833 of soil and 0.277 of water
      {kExample, "momento resistente n6 (", 1.35, 1.53, false},
      // the corner by the closed frame, 1.245 tm/m, on the 1/4 c/ 12 of n5
      {kExample, "momento resistente canto do anel (", 0.81, 1.67, false},
      {kExample, "momento resistente canto do anel, cheio", 0.70, 2.51, false},
      {kSquare, "momento resistente canto do anel (", 1.75, 1.26, true},
      // crack width in the water test
      {kExample, "abertura de fissuras n1", 0.15, 0.20, true},
      {kExample, "abertura de fissuras n3", 0.25, 0.20, false},
      {kExample, "abertura de fissuras n6", 0.44, 0.20, false},
      {kSquare, "abertura de fissuras n6", 0.16, 0.20, true},
      {kSquare, "abertura de fissuras canto", 0.28, 0.20, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    support::expect_rows(support::run_checks(c.keys), {{c.what, c.value, c.limit, c.ok}}, 0.011);
  }
}

TEST(TanqueVerification, EveryRowOfTheExample) {
  const auto c = support::run_checks(kExample);
  // flotation, seven rows in service, seven full, seven crack widths
  ASSERT_EQ(c.rows.size(), 22u);
  int atencao = 0;
  for (const auto& v : c.rows) {
    EXPECT_FALSE(v.presentation) << v.what;
    if (v.ok) {
      EXPECT_EQ(v.remedy, "") << v.what;
    } else {
      ++atencao;
      EXPECT_NE(v.remedy, "") << v.what;
    }
  }
  EXPECT_EQ(atencao, 9);
}

TEST(TanqueVerification, WeightOfTheTankAsBuilt) {
  const tanque::Answers in = answers(150, 50, "a", 5, 3, 2.5, 12, 2.5);
  // 2.5 (5.24 x 3.24 x 2.5 - 5 x 3 x 2.38)
  EXPECT_NEAR(static_cast<double>(tanque::tank_weight(in).v), 16.86, 0.005);
}

TEST(TanqueVerification, GroundWaterAtTheDrainLoadsTheWalls) {
  const tanque::Answers in = answers(150, 50, "a", 5, 3, 2.5, 12, 2.5);
  // the C-walls' strip carries a third: 0.5 x 2.5^3 / 6 = 1.302 of soil, and
  // 1.11^3 / 6 = 0.228 of water below a drain at 1.39 m
  const tanque::TankLoads dry = tanque::service_loads(in, 2.5);
  const tanque::TankLoads wet = tanque::service_loads(in, 1.39);
  EXPECT_NEAR(static_cast<double>(dry.n[2].M.v), 1.302 / 3, 0.001);
  EXPECT_NEAR(static_cast<double>(wet.n[2].M.v), 1.530 / 3, 0.001);
  // the bottom's tension: 0.5 x 2.5^2 / 2 = 1.5625 and 1.11^2 / 2 = 0.616
  EXPECT_NEAR(static_cast<double>(wet.n[0].T.v), 2.178 / 3, 0.001);
  // the water test has no soil: 1.0 x 2.5^3 / 6
  EXPECT_NEAR(static_cast<double>(tanque::water_test_loads(in).n[2].M.v), 2.604 / 3, 0.001);
}

TEST(TanqueVerification, AShallowHeavyTankNeedsNoDrainAndMeetsEveryCheck) {
  // the printed drain depth is above the ground: the water stands at the ground
  support::ScriptResult r;
  const auto c = support::run_checks("5\n200\n50\na\n3,2,0.5\n20,3\n   7\n", &r);
  EXPECT_NE(r.out.find("profundidade do dreno (ND)-"), std::string::npos);
  ASSERT_EQ(c.rows.size(), 22u);
  for (const auto& v : c.rows) EXPECT_TRUE(v.ok) << v.what << " " << v.value << " " << v.limit;
}

// The least drain depth and the least weight of the example's flotation row,
// each put back into the check.
TEST(TanqueVerification, FlotationRemedyMeetsTheCheck) {
  const tanque::Answers in = answers(150, 50, "a", 5, 3, 2.5, 12, 2.5);
  const Ext W = tanque::tank_weight(in);
  const console::Verification v = tanque::flotation_check(in, 1.39, W);
  ASSERT_FALSE(v.ok);
  // 2.5 - 16.86 / (1.1 x 16.98) = 1.597; 1.1 x 1.11 x 16.98 = 20.73
  EXPECT_EQ(v.remedy, "dreno a ND >= 1.60 m, ou peso do tanque >= 20.73 t (mais 3.87 t)");
  EXPECT_TRUE(tanque::flotation_check(in, 1.60, W).ok);
  EXPECT_FALSE(tanque::flotation_check(in, 0.98 * 1.60, W).ok);
  EXPECT_TRUE(tanque::flotation_check(in, 1.39, 20.73).ok);
  EXPECT_FALSE(tanque::flotation_check(in, 1.39, 0.98 * 20.73).ok);
}

// Every bending and crack row the two tanks above fail, with the area its
// remedy names and 2 % less, run again.
TEST(TanqueVerification, EveryAreaRemedyMeetsItsCheck) {
  const tanque::Answers tanks[] = {answers(150, 50, "a", 5, 3, 2.5, 12, 2.5),
                                   answers(200, 60, "b", 4, 3, 2, 15, 2.5)};
  int proven = 0;
  for (const tanque::Answers& in : tanks) {
    const tanque::Results res = tanque::calculate(in);
    const tanque::TankLoads states[] = {
        tanque::service_loads(in, tanque::printed_drain_depth(res)),
        tanque::water_test_loads(in)};
    engineering::Checks rows;
    tanque::add_checks(rows, in, res);
    for (const auto& v : rows) {
      if (v.ok || v.what.rfind("seguranca", 0) == 0) continue;
      SCOPED_TRACE(v.what);
      // the row's load: its state and its position
      const bool full = v.what.find("cheio") != std::string::npos;
      const bool crack = v.what.rfind("abertura", 0) == 0;
      const bool corner = v.what.find("canto") != std::string::npos;
      const tanque::TankLoads& t = states[full ? 1 : 0];
      const std::size_t k =
          corner ? 6 : static_cast<std::size_t>(v.what[v.what.find(" n") + 2] - '1');
      const auto& m = in.material;
      // the corner's row is its worse side: the L-wall's with n5's bars, or the C-wall's with n6's
      std::size_t side = 0;
      if (corner && !crack) {
        const tanque::StripLoad& l = t.corner[1];
        side = engineering::face_bending_check(m, "", in.EL, in.CF, l.M, l.T,
                                               engineering::slab_bars(res.positions[5]).As, 0, "")
                           .value == v.value
                   ? 1
                   : 0;
      } else if (corner) {
        const tanque::StripLoad& l = t.corner[1];
        const engineering::SlabBars b6 = engineering::slab_bars(res.positions[5]);
        side = engineering::decimal_text(
                   engineering::crack_width(m, in.EL, in.CF, l.M, l.T, b6.bar_area, *b6.As), 2) ==
                       v.value
                   ? 1
                   : 0;
      }
      const tanque::StripLoad l = corner ? t.corner[side] : t.n[k];
      const engineering::SlabBars b = engineering::slab_bars(res.positions[corner ? 4 + side : k]);
      Ext need;
      bool at, below;
      if (crack) {
        need = engineering::crack_area_needed(m, in.EL, in.CF, l.M, l.T, b.bar_area);
        auto again = [&](Ext As) {
          return engineering::crack_check(m, "", in.EL, in.CF, l.M, l.T, b.name, b.bar_area, As,
                                          "")
              .ok;
        };
        at = again(need);
        below = again(0.98 * need);
        // the other way: the thinnest bar of the table that meets it at the spacing EL
        const std::optional<int> row = engineering::crack_bar_at_spacing(m, in.EL, in.CF, l.M, l.T);
        ASSERT_TRUE(row.has_value());
        const engineering::Bar& thick = engineering::bar(*row);
        const std::string at_el = ", ou " + std::string(thick.name) + " c/ " +
                                  (in.EL == 12 ? "12" : "15");
        EXPECT_EQ(v.remedy.substr(v.remedy.size() - at_el.size()), at_el);
        auto with_bar = [&](int k) {
          const Ext a = engineering::bar(k).area;
          return engineering::crack_check(m, "", in.EL, in.CF, l.M, l.T, "", a, 100 * a / in.EL,
                                          "")
              .ok;
        };
        EXPECT_TRUE(with_bar(*row));
        EXPECT_FALSE(with_bar(*row - 1));
      } else {
        need = *engineering::face_area_needed(m, in.EL, in.CF, l.M, l.T, 0);
        auto again = [&](Ext As) {
          return engineering::face_bending_check(m, "", in.EL, in.CF, l.M, l.T, As, 0, "").ok;
        };
        at = again(need);
        below = again(0.98 * need);
      }
      EXPECT_EQ(v.remedy.rfind("As >= " + decimal_text(need, 2) + " cm2/m nesta face: ", 0), 0u)
          << v.remedy;
      EXPECT_TRUE(at) << v.remedy;
      EXPECT_FALSE(below) << v.remedy;
      ++proven;
    }
  }
  EXPECT_EQ(proven, 9);
}

}  // namespace
