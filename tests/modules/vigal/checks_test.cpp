// The lever beam's independent checks, run through the menu, against the
// figures worked by hand in docs/verificacoes.md (within 0.01, their last
// place).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "console/numtext.h"
#include "modules/engineering/bars.h"
#include "modules/vigal/calculation.h"
#include "modules/vigal/checks.h"
#include "support/cases.h"
#include "support/collected_checks.h"
#include "support/material.h"

namespace {

using support::expect_rows;
using support::run_checks;

std::string lever(const std::string& material, const std::string& data) {
  return "1\n" + material + "V\n" + data + "  7\n";
}

using namespace support::worked_lever;
// The worked example, from its case file, and with its steel grade changed.
const std::string kWorked = support::case_file(kCase);
const std::string kWorkedCA24 = support::with_line(kWorked, kGrade, "24");

// A lever beam's answers and the design the module makes of them.
struct Lever {
  float fck, grade;
  const char* type;
  float P, A, B, L, sadm;
};
struct Designed {
  engineering::Material m;
  vigal::Answers in;
  vigal::Statics s;
  vigal::Reinforcement r;
};
Designed design(const Lever& l) {
  Designed d{support::material(l.fck, l.grade, l.type), {}, {}, {}};
  d.in.P = l.P;
  d.in.A = l.A;
  d.in.B = l.B;
  d.in.L = l.L;
  d.in.sadm = l.sadm;
  d.s = vigal::lever_statics(d.m, d.in);
  d.r = vigal::reinforce(d.m, d.in, d.s);
  return d;
}

TEST(VigalVerification, WorkedExampleOverloadsTheSoil) {
  support::ScriptResult r;
  const auto c = run_checks(kWorked, &r);
  EXPECT_EQ(r.status, 0);
  ASSERT_EQ(c.rows.size(), 7u);
  expect_rows(c,
              {
                  // R = 70.01 t and the footing's own 3.13 t on 1.73 m by 1.73 m
                  {"pressao no solo sob a sapata de divisa", 24.44, 20, false},
                  {"largura da sapata no relatorio", 1.73, 1.73, true},
                  // Mmax = 35.48 tm where the shear is zero (the report's 34.23 is at the edge)
                  {"momento resistente da viga", 51.60, 49.67, true},
                  {"estribos junto a divisa", 31.75, 22.74, true},
                  {"cortante na viga contra a biela", 67.00, 82.33, true},
                  {"estribos no vao", 7.00, 3.54, true},
                  // the cantilever (1.73 - 0.40)/2 under 23.39 t/m2
                  {"momento resistente da sapata", 22.24, 7.24, true},
              },
              0.01);
  for (const auto& v : c.rows) EXPECT_FALSE(v.method.empty()) << v.what;
  EXPECT_EQ(c.rows[0].remedy, "lado da sapata de divisa >= 1.95 m");
  EXPECT_EQ(run_checks(lever("150\n60\nb\n", "40\n20,40\n6\n15\n")).rows.at(1).remedy,
            "executar a largura de projeto, 1.63 m");
  for (std::size_t k = 1; k < c.rows.size(); ++k) EXPECT_EQ(c.rows[k].remedy, "") << c.rows[k].what;
}

// The soil under the edge footing with its own weight, and the side that
// meets it: each case's design from the module's calculation, the row, and
// the side proposed put back into the same check (ok there, and not at a side
// 2 % smaller). Figures by hand in docs/verificacoes.md.
TEST(VigalSoil, OwnWeightInTheRowAndTheSideThatMeetsIt) {
  struct Case {
    const char* what;
    Lever lever;
    double pressure;  // with the footing's own weight, t/m2
    bool ok;
    double side;  // m, the remedy's
  } cases[] = {
      // worked example: R = 70.01 t and W = 3.13 t on 1.73 m; 1.95 m gives
      // 19.93, 1.94 m 20.10
      {"worked example", {200, 50, "a", 60, 0.40f, 0.30f, 5, 20}, 24.44, false, 1.95},
      // R = 44.57 t, W = 2.45 t on 1.63 m; 1.80 m gives 14.89
      {"V3", {150, 60, "b", 40, 0.20f, 0.40f, 6, 15}, 17.70, false, 1.80},
      // a long lever: the pull is small, the weight alone takes it past the
      // limit: R = 30.17 t, W = 1.17 t on 1.23 m; 1.26 m gives 19.78
      {"long lever", {200, 50, "a", 30.1f, 0.30f, 1.00f, 50, 20}, 20.71, false, 1.26},
      // a light column on a strong soil: R = 21.36 t, W = 0.35 t on 0.71 m;
      // 0.74 m gives 39.86
      {"light column", {200, 50, "a", 20, 0.30f, 0.20f, 4, 40}, 43.08, false, 0.74},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Designed d = design(c.lever);
    const vigal::Answers& in = d.in;
    const vigal::Statics& s = d.s;
    engineering::Checks rows;
    vigal::add_checks(rows, d.m, in, s, d.r);
    const console::Verification& soil = rows.at(0);
    EXPECT_NEAR(std::stod(soil.value), c.pressure, 0.005);
    EXPECT_EQ(soil.ok, c.ok);
    char want[64];
    std::snprintf(want, sizeof want, "lado da sapata de divisa >= %.2f m", c.side);
    EXPECT_EQ(soil.remedy, want);
    const console::Ext Hs = console::centimetre_cut(s.Hs) / 100;
    const console::Ext hs = console::centimetre_cut(s.hs) / 100;
    EXPECT_TRUE(vigal::soil_check(in, c.side, Hs, hs).ok);
    EXPECT_FALSE(vigal::soil_check(in, 0.98 * c.side, Hs, hs).ok);
  }
}

// What would meet each bar and web row not met, put back into the design
// and checked again: the row is then met, and the next thinner bar at the
// module's least spacing (12 cm), or a web 2 % narrower, is not.
TEST(VigalRemedies, EachProposalMeetsItsCheckAndNoLessDoes) {
  struct Case {
    const char* what;
    Lever lever;
    std::size_t row;  // 2 beam, 3 edge stirrups, 4 struts, 5 span stirrups, 6 slab
    const char* remedy;
  } cases[] = {
      // CA-24: 47.38 cm2/m of four legs; 5/8 c/ 16 = 49.50, 1/2 at 12 cm = 42.33
      {"CA-24 edge", {200, 24, "a", 60, 0.40f, 0.30f, 5, 20}, 3,
       "estribos de 4 ramos 5/8 c/ 16 (>= 47.38 cm2/m)"},
      // 7.37 cm2/m of two legs; 5/16 c/ 13 = 7.54, 1/4 at 12 cm = 5.33
      {"CA-24 span", {200, 24, "a", 60, 0.40f, 0.30f, 5, 20}, 5,
       "estribos de 2 ramos 5/16 c/ 13 (>= 7.37 cm2/m)"},
      // 40.69 t against VRd2 = 37.53 t for 20 cm: 22 cm gives 41.28
      {"V3 web", {150, 60, "b", 40, 0.20f, 0.40f, 6, 15}, 4, "largura da viga >= 22 cm"},
      {"short lever beam", {150, 50, "a", 60.5f, 0.20f, 0.20f, 3, 10}, 2, "6 ferros de 5/8 em cima"},
      {"narrow beam slab", {300, 24, "a", 20.3f, 0.20f, 0.20f, 3, 10}, 6, "ferros 1/2 c/ 20"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Designed d = design(c.lever);
    const engineering::Material& m = d.m;
    const vigal::Answers& in = d.in;
    const vigal::Statics& s = d.s;
    const vigal::Reinforcement& r = d.r;
    auto row_of = [&](const vigal::Answers& a, const vigal::Reinforcement& x) {
      engineering::Checks rows;
      vigal::add_checks(rows, m, a, s, x);
      return rows.at(c.row);
    };
    const console::Verification first = row_of(in, r);
    ASSERT_FALSE(first.ok);
    ASSERT_EQ(first.remedy, c.remedy);
    vigal::Reinforcement met = r, less = r;
    vigal::Answers met_in = in, less_in = in;
    const std::string remedy = c.remedy;
    if (c.row == 3 || c.row == 5) {
      // "estribos de N ramos BAR c/ S (...)"
      const std::size_t at = remedy.find("ramos ") + 6, c_at = remedy.find(" c/ ");
      const std::string bar = remedy.substr(at, c_at - at);
      const std::string spacing = remedy.substr(c_at + 4, remedy.find(' ', c_at + 4) - c_at - 4);
      int k = 1;
      while (engineering::bar(k).name != bar) ++k;
      (c.row == 3 ? met.edge_bar : met.span_bar) = bar;
      (c.row == 3 ? met.edge_spacing : met.span_spacing) = spacing;
      (c.row == 3 ? less.edge_bar : less.span_bar) = engineering::bar(k - 1).name;
      (c.row == 3 ? less.edge_spacing : less.span_spacing) = "12";
    } else if (c.row == 4) {
      met_in.A = std::stof(remedy.substr(19)) / 100;
      less_in.A = 0.98f * met_in.A.f();
    } else if (c.row == 2) {
      const std::string bar = remedy.substr(12, remedy.find(" em") - 12);
      int k = 1;
      while (engineering::bar(k).name != bar) ++k;
      met.top_bar = bar;
      less.top_bar = engineering::bar(k - 1).name;
    } else {
      const std::string bar = remedy.substr(7, remedy.find(" c/") - 7);
      int k = 1;
      while (engineering::bar(k).name != bar) ++k;
      met.slab_bar = bar;
      met.slab_spacing = remedy.substr(remedy.find("c/ ") + 3);
      less.slab_bar = engineering::bar(k - 1).name;
      less.slab_spacing = "12";
    }
    EXPECT_TRUE(row_of(met_in, met).ok) << row_of(met_in, met).value;
    EXPECT_FALSE(row_of(less_in, less).ok) << row_of(less_in, less).value;
  }
}

// A lever too short for any side: the pull grows as fast as the footing.
TEST(VigalSoil, NoSideShortOfTheInteriorColumn) {
  vigal::Answers in;
  in.P = 100;
  in.A = 0.30f;
  in.B = 0.30f;
  in.L = 1.2f;
  in.sadm = 5;
  EXPECT_FALSE(vigal::edge_side_for_soil(in, 4.47f, 0.5, 0.12).has_value());
  in.L = 20;
  EXPECT_TRUE(vigal::edge_side_for_soil(in, 4.47f, 0.5, 0.12).has_value());
  // a lever of any length is searched in a few dozen trials
  in.L = 1e9f;
  const auto side = vigal::edge_side_for_soil(in, 4.47f, 0.5, 0.12);
  ASSERT_TRUE(side.has_value());
  EXPECT_TRUE(vigal::soil_check(in, *side, 0.5, 0.12).ok);
  EXPECT_FALSE(vigal::soil_check(in, *side - 0.01, 0.5, 0.12).ok);
}

TEST(VigalVerification, EachCheckFailsWhereTheMethodFallsShort) {
  const struct {
    const char* what;
    std::string keys;
    support::ExpectedRow row;
  } cases[] = {
      // the stirrup rule has no steel stress: CA-24 gets the CA-50 stirrups
      {"mild steel CA-24", kWorkedCA24,
       {"estribos junto a divisa", 31.75, 47.38, false}},
      {"CA-24's minimum ratio", kWorkedCA24,
       {"estribos no vao", 7.00, 7.37, false}},
      // the slab's moment by hand: (1.63 - 0.20)/2 under 16.77 t/m2, 4.29 tm/m
      {"V3 slab", lever("150\n60\nb\n", "40\n20,40\n6\n15\n"),
       {"momento resistente da sapata", 22.78, 1.4 * 4.2877, true}},
      {"V3 soil", lever("150\n60\nb\n", "40\n20,40\n6\n15\n"),
       {"pressao no solo", 17.70, 15, false}},
      // a stored 1.63 cut to hundredths prints 1.62
      {"V3 width", lever("150\n60\nb\n", "40\n20,40\n6\n15\n"),
       {"largura da sapata", 1.62, 1.63, false}},
      {"V3 web of 20 cm", lever("150\n60\nb\n", "40\n20,40\n6\n15\n"),
       {"cortante na viga contra a biela", 40.69, 37.53, false}},
      // a short lever: the moment over the footing far above the one at its edge
      {"short lever", lever("150\n50\na\n", "60.5\n20,20\n3\n10\n"),
       {"momento resistente da viga", 41.41, 56.47, false}},
      // a narrow beam leaves a long cantilever to the slab
      {"narrow beam", lever("300\n24\na\n", "20.3\n20,20\n3\n10\n"),
       {"momento resistente da sapata", 2.54, 3.29, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    expect_rows(run_checks(c.keys), {c.row}, 0.01);
  }
}

// A lever so long that the pull on the footing is small: every check is ok
// but the soil's, which the footing's own weight takes past its limit.
TEST(VigalVerification, LongLeverMeetsEveryCheckButTheSoil) {
  const auto c = run_checks(lever("200\n50\na\n", "30.1\n30,100\n50\n20\n"));
  ASSERT_EQ(c.rows.size(), 7u);
  expect_rows(c, {{"pressao no solo sob a sapata de divisa", 20.71, 20, false}}, 0.005);
  for (std::size_t k = 1; k < c.rows.size(); ++k)
    EXPECT_TRUE(c.rows[k].ok) << c.rows[k].what << " " << c.rows[k].value << " " << c.rows[k].limit;
}

TEST(VigalVerification, NoneWithoutASolution) {
  // 150 t on a soil of 5 t/m2: no bar of the table carries the beam's steel
  support::ScriptResult r;
  const auto c = run_checks("1\n200\n50\na\nV1\n150\n40,30\n10\n5\n 7\n", &r);
  EXPECT_NE(r.out.find("sem solucao"), std::string::npos);
  EXPECT_TRUE(c.rows.empty());
}

}  // namespace
