// The continuous footing's independent checks, run through the menu, against
// the figures worked by hand in docs/verificacoes.md (within 0.01).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modules/engineering/bars.h"
#include "modules/engineering/capacity.h"
#include "modules/engineering/section_checks.h"
#include "modules/engineering/shown_bars.h"
#include "modules/sapil/checks.h"
#include "modules/sapil/calculation.h"
#include "support/cases.h"
#include "support/collected_checks.h"
#include "support/material.h"

namespace {

using console::Ext;
using support::expect_rows;
using support::run_checks;

// One column of 118 t, 1.87 m from the start: a footing 3.74 m long whose
// stations 0.1 m apart miss the column.
const char kOneColumn[] = "3\nS1\n250\n40\nb\n40\n1\n118\n1.87\n33,5\n  7\n";

// A footing designed as the module designs it, for the checks' functions.
struct Built {
  engineering::Material m;
  console::Real sadm, lv, cf;
  sapil::Footing f;
  sapil::Maxima mx;
  sapil::Dimensions dim;
  sapil::Reinforcement re;
  sapil::Design design() const { return {&m, sadm, lv, cf, &f, &mx, &dim, &re}; }
};
Built build(engineering::Material m, float sadm, std::vector<std::pair<float, float>> columns,
            float lv, float cf) {
  Built b;
  b.m = m;
  b.sadm = sadm;
  b.lv = lv;
  b.cf = cf;
  for (const auto& [P, a] : columns) sapil::add_column(b.f, P, a);
  sapil::centre(b.f);
  b.mx = sapil::maxima(b.f);
  const console::Real hv = sapil::deflection_height(b.f.Lmax, b.f.qv, lv);
  b.dim = sapil::footing_dimensions(b.f.Ptot, sadm, b.f.L, lv, cf, hv);
  b.re = sapil::reinforce(b.m, b.mx, b.dim, lv, cf);
  return b;
}
Built one_column() { return build(support::material(250, 40, "b"), 40, {{118, 1.87f}}, 33, 5); }
Built s1() {
  return build(support::material(200, 50, "a"), 15, {{100, 0.5f}, {50, 4}}, 25, 3);
}

// Columns of 100 t and 50 t 4 m apart, beam 25 cm, cover 3 cm.
const std::string kS1 = support::footing_s1();
// Four columns of 50 t 1.5 m apart.
const char kS3[] = "3\nS3\n180\n50\na\n15\n4\n50\n0.75\n50\n1.5\n50\n1.5\n50\n1.5\n25,3\n  7\n";

TEST(SapilVerification, StirrupsAndSlabAgainstTheHandFigures) {
  expect_rows(run_checks(kS1),
              {
                  // 150 t and the footing's own 14.85 t on 5.33 m by 1.88 m
                  {"pressao no solo sob a sapata", 16.44, 15, false},
                  // 3/16 c/ 11 against the truss for 62.5 t beside the 100 t column
                  {"estribos da viga", 3.27, 7.85, false},
                  {"cortante na viga contra a biela", 87.50, 164.12, true},
                  // 44.44 tm where the shear is zero, 3.56 m from the start
                  {"momento resistente da viga", 94.12, 62.22, true},
              },
              0.01);
  expect_rows(run_checks(kS3),
              {
                  // 1/4 c/ 11 = 2.91 cm2/m for 10.20 tm/m (3.20 cm2/m)
                  {"momento resistente da aba", 9.29, 10.20, false},
                  // 3/16 c/ 20 below the minimum ratio of a 25 cm web
                  {"estribos da viga", 1.80, 2.06, false},
              },
              0.01);
}

// One column between stations: the moment at the column, 55.17 tm, which
// the stations miss (53.41), is more than the beam's bars carry.
TEST(SapilVerification, TheExactMomentBesideTheColumn) {
  const auto c = run_checks(kOneColumn);
  expect_rows(c,
              {
                  // (118 + 5.18 t) / (3.74 m x 0.79 m)
                  {"pressao no solo sob a sapata", 41.69, 40, false},
                  {"momento resistente da viga", 76.75, 1.4 * 55.166, false},
                  // 1.4 x 59.00 t beside the column against Vc = 33.77 t
                  {"estribos da viga", 4.92, 11.73, false},
                  {"cortante na viga contra a biela", 82.60, 190.45, true},
              },
              0.01);
  EXPECT_EQ(c.find("pressao no solo")->remedy, "largura da sapata bs >= 83 cm");
  EXPECT_EQ(c.find("estribos da viga")->remedy, "estribos de 2 ramos 3/8 c/ 12 (>= 11.73 cm2/m)");
  EXPECT_EQ(c.find("momento resistente da viga")->remedy, "6 ferros de 7/8 em cada face");
}

TEST(SapilExactMaxima, AtZeroShearAndBesideEachColumn) {
  struct Case {
    const char* what;
    std::vector<std::pair<float, float>> columns;
    double Mmax, Vmax;  // by hand
  } cases[] = {
      // q = 118/3.74 = 31.55 t/m: q 1.87²/2 and q 1.87
      {"one column", {{118, 1.87f}}, 55.166, 59.0},
      // L = 5.333, q = 28.125, columns at 1.333 and 5.333: zero shear at
      // 100/q = 3.556 m, M = q 3.556²/2 - 100 (3.556 - 1.333) = -44.44;
      // 62.5 t just past the 100 t column
      {"S1", {{100, 0.5f}, {50, 4}}, 44.444, 62.5},
      // q = 33.33, columns at 0.75, 2.25, 3.75, 5.25: q 0.75²/2 at each end
      // column, zero at the zero shears; 25 t beside every column
      {"S3", {{50, 0.75f}, {50, 1.5f}, {50, 1.5f}, {50, 1.5f}}, 9.375, 25.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sapil::Footing f;
    for (const auto& [P, a] : c.columns) sapil::add_column(f, P, a);
    sapil::centre(f);
    const sapil::ExactMaxima mx = sapil::exact_maxima(f);
    EXPECT_NEAR(static_cast<double>(mx.Mmax.v), c.Mmax, 0.002);
    EXPECT_NEAR(static_cast<double>(mx.Vmax.v), c.Vmax, 0.002);
    // never below the stations' own
    const sapil::Maxima sampled = sapil::maxima(f);
    EXPECT_GE(static_cast<double>(mx.Mmax.v), static_cast<double>(sampled.Mmax.f()) - 1e-4);
    EXPECT_GE(static_cast<double>(mx.Vmax.v), static_cast<double>(sampled.Vmax.f()) - 1e-4);
  }
}

// What would meet each row not met, put back into the same check: it is met,
// and a value 2 % smaller (or the next thinner bar) is not.
TEST(SapilRemedies, EachProposalMeetsItsCheckAndNoLessDoes) {
  const engineering::Material mat = support::material(250, 40, "b");
  for (const Built& b : {one_column(), s1()}) {
    const sapil::Design d = b.design();
    SCOPED_TRACE(b.f.P[1].f());
    // the slab's width for the soil: 83 cm for the one column (82 cm gives
    // 40.19), 208 cm for S1 (207 cm gives 15.02)
    const auto width = sapil::width_for_soil(d);
    ASSERT_TRUE(width.has_value());
    EXPECT_TRUE(sapil::soil_check(d, *width).ok);
    EXPECT_FALSE(sapil::soil_check(d, *width - 1).ok);
    EXPECT_FALSE(sapil::soil_check(d, 0.98 * *width).ok);
  }
  EXPECT_EQ(sapil::width_for_soil(one_column().design()).value().v, 83);
  EXPECT_EQ(sapil::width_for_soil(s1().design()).value().v, 208);

  // The one column's stirrups: 3/8 c/ 12 = 11.83 cm2/m for 11.73; 98 % of 11.73 is not enough.
  const Built a = one_column();
  const Ext dv = 138 - 5;
  const Ext VSd = 1.4 * sapil::exact_maxima(a.f).Vmax;
  const Ext need = engineering::stirrups_needed(mat, VSd, 33, dv).required;
  EXPECT_TRUE(engineering::stirrup_check("", mat, VSd, 33, dv,
                                         engineering::area_per_metre("3/8", "12", 2)).ok);
  EXPECT_FALSE(engineering::stirrup_check("", mat, VSd, 33, dv, 0.98 * need).ok);
  EXPECT_FALSE(engineering::stirrup_check("", mat, VSd, 33, dv,
                                          engineering::area_per_metre("3/8", "13", 2)).ok);

  // The one column's beam: 6 of 7/8 at each face carry 1.4 x 55.17 tm; 6 of 3/4 do not.
  const Ext Msd = 140 * sapil::exact_maxima(a.f).Mmax;
  EXPECT_TRUE(engineering::bending_check("", mat, 33, dv, 6 * 3.88, 6 * 3.88, 5, 0, Msd).ok);
  EXPECT_FALSE(engineering::bending_check("", mat, 33, dv, 6 * 2.85, 6 * 2.85, 5, 0, Msd).ok);
}

Built s3() {
  return build(support::material(180, 50, "a"), 15,
               {{50, 0.75f}, {50, 1.5f}, {50, 1.5f}, {50, 1.5f}}, 25, 3);
}

// The bar remedies of the worked cases put back into the design as the
// result screen would show them: the row is then met, and with the next
// thinner bar (at the module's least spacing, 10 cm) it is not.
TEST(SapilRemedies, BarsPutBackIntoTheDesign) {
  struct Case {
    const char* what;
    Built built;
    std::size_t row;  // 1 slab, 2 beam, 3 stirrups
    const char* remedy;
  } cases[] = {
      {"S1 stirrups", s1(), 3, "estribos de 2 ramos 5/16 c/ 12 (>= 7.85 cm2/m)"},
      {"one column stirrups", one_column(), 3, "estribos de 2 ramos 3/8 c/ 12 (>= 11.73 cm2/m)"},
      {"S3 stirrups", s3(), 3, "estribos de 2 ramos 3/16 c/ 17 (>= 2.06 cm2/m)"},
      {"S3 slab", s3(), 1, "ferros 1/4 c/ 10"},
      {"one column beam", one_column(), 2, "6 ferros de 7/8 em cada face"},
  };
  auto row_of = [](const Built& b, std::size_t row) {
    engineering::Checks rows;
    sapil::add_checks(rows, b.design());
    return rows.at(row);
  };
  auto row_index = [](const std::string& name) {
    int k = 1;
    while (k < engineering::kBarRows && name != engineering::bar(k).name) ++k;
    return k;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const console::Verification first = row_of(c.built, c.row);
    ASSERT_FALSE(first.ok);
    ASSERT_EQ(first.remedy, c.remedy);
    const std::string remedy = c.remedy;
    Built met = c.built, less = c.built;
    if (c.row == 3) {
      const std::size_t at = remedy.find("ramos ") + 6, sp = remedy.find(" c/ ");
      const std::string bar = remedy.substr(at, sp - at);
      met.re.stirrup_bar = bar;
      met.re.stirrup_spacing_text = remedy.substr(sp + 4, remedy.find(' ', sp + 4) - sp - 4);
      less.re.stirrup_bar = engineering::bar(row_index(bar) - 1).name;
      less.re.stirrup_spacing_text = "10";
    } else if (c.row == 1) {
      const std::string bar = remedy.substr(7, remedy.find(" c/") - 7);
      met.re.slab_bar = bar;
      met.re.slab_spacing_text = remedy.substr(remedy.find("c/ ") + 3);
      less.re.slab_bar = engineering::bar(row_index(bar) - 1).name;
      less.re.slab_spacing_text = "10";
    } else {
      const std::string bar = remedy.substr(12, remedy.find(" em") - 12);
      met.re.beam_bar = bar;
      less.re.beam_bar = engineering::bar(row_index(bar) - 1).name;
    }
    EXPECT_TRUE(row_of(met, c.row).ok) << row_of(met, c.row).value;
    EXPECT_FALSE(row_of(less, c.row).ok) << row_of(less, c.row).value;
  }
}

// A beam lower than the design's (40 cm in place of 138): its struts fail and
// the least web that carries them is proposed.
TEST(SapilRemedies, TheWebForTheStruts) {
  Built b = one_column();
  b.re.hv_text = "40";
  engineering::Checks rows;
  sapil::add_checks(rows, b.design());
  const console::Verification& struts = rows.at(4);
  ASSERT_FALSE(struts.ok) << struts.value << " " << struts.limit;
  ASSERT_EQ(struts.remedy.rfind("largura da viga lv >= ", 0), 0u) << struts.remedy;
  const Ext lv = std::stold(struts.remedy.substr(22));
  const Ext VSd = 1.4 * sapil::exact_maxima(b.f).Vmax;
  EXPECT_TRUE(engineering::strut_check("", b.m, VSd, lv, 35).ok);
  EXPECT_FALSE(engineering::strut_check("", b.m, VSd, 0.98 * lv, 35).ok);
}

// A light footing whose slab is the least 60 cm, wider than its loads need:
// every check is ok, the soil's with the footing's own weight.
TEST(SapilVerification, AFootingWithMarginMeetsEveryCheck) {
  const auto c = run_checks("3\nS\n200\n50\na\n20\n2\n10\n0.5\n10\n2\n20,3\n  7\n");
  ASSERT_EQ(c.rows.size(), 5u);
  for (const auto& v : c.rows) EXPECT_TRUE(v.ok) << v.what << " " << v.value << " " << v.limit;
}

}  // namespace
