// The elevated tank's independent checks against the figures worked by hand
// in docs/verificacoes.md (within 0.01), and every remedy run back through
// its check: ok at the area it names, ATENCAO 2 % below it.
#include <gtest/gtest.h>

#include <string>

#include "modules/caixa/checks.h"
#include "modules/engineering/tank_face_checks.h"
#include "modules/engineering/verification.h"
#include "support/collected_checks.h"
#include "support/material.h"

namespace {

using console::Ext;

const char kRing[] = "4\n150\n50\na\n4,3,3\n15,2.5\n   7\n";
// the module's worked example (tests/e2e/caixa/example.keys)
const char kExample[] = "4\n150\n50\na\n2.5,3,5\n12,2.5\n   7\n";
// long C-walls: the L-walls' ring span n6 is negative, -2.22 tm/m
const char kLong[] = "4\n150\n50\na\n3,2,6\n12,2.5\n   7\n";

caixa::Answers answers(float A, float L, float C, float EL, float CF) {
  caixa::Answers in;
  in.material = support::material(150, 50, "a");
  in.A = A;
  in.L = L;
  in.C = C;
  in.EL = EL;
  in.CF = CF;
  return in;
}

TEST(CaixaVerification, RowsWorkedByHand) {
  struct Case {
    const char* keys;
    const char* what;
    double value, limit;
    bool ok;
  };
  const Case cases[] = {
      // 3/8 c/ 15 = 4.73 cm2/m under Nd = 8.32 t; the section asks 5.18
      {kRing, "momento resistente n6", 1.45, 1.66, false},
      {kRing, "momento resistente n7", 1.45, 1.66, false},
      {kRing, "momento resistente n5", 4.81, 3.74, true},
      // the negative span against the inner ring n5, 5/8 c/ 12
      {kLong, "momento resistente n6 negativo, ferros n5", 3.27, 2.51, true},
      // crack width at the inside
      {kRing, "abertura de fissuras n5", 0.17, 0.20, true},
      {kExample, "abertura de fissuras n1", 0.21, 0.20, false},
      {kLong, "abertura de fissuras n6", 0.09, 0.20, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    support::expect_rows(support::run_checks(c.keys), {{c.what, c.value, c.limit, c.ok}}, 0.011);
  }
}

TEST(CaixaVerification, ANegativeMomentIsCheckedAgainstTheInnerBars) {
  // kLong with the inner ring n5 given n6's 1/4 c/ 12: the span's -2.22 tm/m
  // puts the inside in tension, which those bars cannot carry
  const caixa::Answers in = answers(3, 2, 6, 12, 2.5);
  caixa::Results res = caixa::calculate(in);
  ASSERT_LT(res.cases[5].M.f(), 0.0f);
  res.positions[4] = res.positions[5];
  engineering::Checks rows;
  caixa::add_checks(rows, in, res);
  const console::Verification& v = rows[5];
  EXPECT_EQ(v.what, "momento resistente n6 negativo, ferros n5 (tm/m)");
  EXPECT_FALSE(v.ok) << v.value << " " << v.limit;
  EXPECT_EQ(v.value, "0.30");  // 2.67 cm2/m under Nd = 8.40 t
  EXPECT_EQ(v.remedy.rfind("As >= ", 0), 0u) << v.remedy;
}

TEST(CaixaVerification, ASmallTankMeetsEveryCheck) {
  const auto c = support::run_checks("4\n200\n50\na\n2,2,2\n15,2.5\n   7\n");
  ASSERT_EQ(c.rows.size(), 10u);  // seven positions, three inner corners
  for (const auto& v : c.rows) EXPECT_TRUE(v.ok) << v.what << " " << v.value << " " << v.limit;
}

TEST(CaixaVerification, APositionWithoutABarIsNotMet) {
  // a thin slab in a large tank: the table prints "sem solucao"
  support::ScriptResult r;
  const auto c = support::run_checks("4\n150\n50\na\n4,5,5\n8,2\n   7\n", &r);
  EXPECT_NE(r.out.find("sem solucao"), std::string::npos);
  int without = 0;
  for (const auto& v : c.rows) {
    if (v.value != "sem barra") continue;
    ++without;
    EXPECT_FALSE(v.ok) << v.what;
    EXPECT_NE(v.remedy, "") << v.what;
  }
  EXPECT_GT(without, 0);
}

// Every row the tanks above fail, with the area its remedy names and 2 %
// less, run again.
TEST(CaixaVerification, EveryAreaRemedyMeetsItsCheck) {
  const caixa::Answers tanks[] = {answers(4, 3, 3, 15, 2.5), answers(2.5, 3, 5, 12, 2.5),
                                  answers(3, 1.5, 3, 15, 2.5)};
  int proven = 0;
  for (const caixa::Answers& in : tanks) {
    const caixa::Results res = caixa::calculate(in);
    engineering::Checks rows;
    caixa::add_checks(rows, in, res);
    for (const auto& v : rows) {
      if (v.ok) continue;
      SCOPED_TRACE(v.what);
      const std::size_t i = static_cast<std::size_t>(v.what[v.what.find(" n") + 2] - '1');
      const caixa::DesignCase& c = res.cases[i];
      const auto& m = in.material;
      const bool crack = v.what.rfind("abertura", 0) == 0;
      ASSERT_GE(c.M.f(), 0.0f);  // these rows are the positions' own faces
      const engineering::SlabBars b = engineering::slab_bars(res.positions[i]);
      Ext need;
      bool at, below;
      if (crack) {
        need = engineering::crack_area_needed(m, in.EL, in.CF, c.M, c.T, b.bar_area);
        auto again = [&](Ext As) {
          return engineering::crack_check(m, "", in.EL, in.CF, c.M, c.T, b.name, b.bar_area, As,
                                          "")
              .ok;
        };
        at = again(need);
        below = again(0.98 * need);
      } else {
        need = *engineering::face_area_needed(m, in.EL, in.CF, c.M, c.T, 0);
        auto again = [&](Ext As) {
          return engineering::face_bending_check(m, "", in.EL, in.CF, c.M, c.T, As, 0, "").ok;
        };
        at = again(need);
        below = again(0.98 * need);
      }
      EXPECT_EQ(v.remedy.rfind("As >= " + engineering::decimal_text(need, 2) + " cm2/m", 0), 0u)
          << v.remedy;
      EXPECT_TRUE(at) << v.remedy;
      EXPECT_FALSE(below) << v.remedy;
      ++proven;
    }
  }
  // n6 and n7 of the first, the crack at n1 of the example, at n5 of the third
  EXPECT_EQ(proven, 4);
}

}  // namespace
