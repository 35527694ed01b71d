// Calculation of the continuous footing, without a console.
#include "modules/sapil/calculation.h"

#include <gtest/gtest.h>

#include "support/material.h"

#include <cmath>
#include <vector>

#include "console/numtext.h"

namespace sapil {
namespace {

using engineering::bars_by_count;

struct Column {
  float P, a;
};

Footing centred(const std::vector<Column>& columns) {
  Footing f;
  for (const Column& c : columns) add_column(f, c.P, c.a);
  centre(f);
  return f;
}

using support::material;

// The example that runs through every step: 100 t and 50 t at 0.5 m and 4 m.
const std::vector<Column> kLeftOfMiddle = {{100, 0.5f}, {50, 4}};

TEST(Centring, ThreeCasesAndASingleColumn) {
  const struct {
    const char* where;
    std::vector<Column> columns;
    double L, front, rear, span, qv;
    std::vector<double> s;
  } cases[] = {
      // resultant at the middle: xR = 3 = L0 / 2
      {"equal", {{60, 2}, {20, 4}}, 6, 2, 0, 4, 13.3333, {2, 6}},
      // right of the middle: xR = 3.1667, L0 = 4.5
      {"right", {{50, 0.5f}, {100, 4}}, 6.3333, 0.5, 1.8333, 4, 23.684, {0.5, 4.5}},
      // left of the middle: xR = 1.8333, every column moves by 0.8333
      {"left", kLeftOfMiddle, 5.3333, 1.3333, 0, 4, 28.125, {1.3333, 5.3333}},
      // one column: footing symmetric about it
      {"single", {{40, 1.2f}}, 2.4, 1.2, 1.2, 0, 16.6667, {1.2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    const Footing f = centred(c.columns);
    EXPECT_NEAR(f.L.f(), c.L, 1e-4);
    EXPECT_NEAR(f.front.f(), c.front, 1e-4);
    EXPECT_NEAR(f.rear.f(), c.rear, 1e-4);
    EXPECT_NEAR(f.span.f(), c.span, 1e-6);
    EXPECT_NEAR(f.qv.f(), c.qv, 1e-3);
    EXPECT_EQ(f.s[0].f(), 0.0f);
    for (std::size_t i = 0; i < c.s.size(); ++i) EXPECT_NEAR(f.s[i + 1].f(), c.s[i], 1e-4);
    // The uniform reaction balances the loads about the start of the footing.
    const SectionForces end = section_forces(f, f.L);
    EXPECT_NEAR(end.V.f(), 0, 1e-3);
    EXPECT_NEAR(end.M.f(), 0, 2e-3);
  }
}

TEST(Centring, LargestSpacingAndTotals) {
  const Footing f = centred({{30, 3}, {0, 0}, {70, 1.5f}});
  EXPECT_EQ(f.Lmax.f(), 3.0f);
  EXPECT_EQ(f.L0.f(), 4.5f);
  EXPECT_EQ(f.Ptot.f(), 100.0f);
  EXPECT_FLOAT_EQ(f.moment_sum.f(), 3 * 30 + 3 * 0 + 4.5f * 70);
}

TEST(SectionForces, ColumnAtTheStationCounts) {
  const Footing f = centred({{60, 2}, {20, 4}});  // qv = 13.333 t/m
  // Just before column 1 the shear is the reaction alone; at it, the load acts.
  EXPECT_NEAR(section_forces(f, 1.999f).V.f(), 13.3333 * 1.999, 1e-3);
  EXPECT_NEAR(section_forces(f, 2).V.f(), 13.3333 * 2 - 60, 1e-3);
  EXPECT_NEAR(section_forces(f, 2).M.f(), 13.3333 * 2, 1e-3);  // qv x^2 / 2 at x = 2
  EXPECT_NEAR(section_forces(f, 3).M.f(), 13.3333 * 4.5 - 60, 1e-3);
}

TEST(Stations, SumHeldInSinglePrecisionFallsShortOfTheEnd) {
  // A footing of 1 m: ten additions of 0.1 in single precision give
  // 1.0000001, past the end, so the station at 1 m is never reached.
  const Footing f = centred({{10, 0.5f}});
  ASSERT_EQ(f.L.f(), 1.0f);
  std::vector<float> xs;
  for_each_station(f, [&](Real x) { xs.push_back(x.f()); });
  ASSERT_EQ(xs.size(), 10u);
  EXPECT_EQ(xs[0], 0.0f);
  EXPECT_NEAR(xs.back(), 0.9, 1e-6);
}

TEST(Maxima, WorkedExamples) {
  const struct {
    const char* where;
    std::vector<Column> columns;
    double Mmax, Vmax;
  } cases[] = {
      // Mmax at station 3.6 m; Vmax at station 1.4 m (the peak of 62.5 t lies between stations)
      {"left", kLeftOfMiddle, 44.42, 60.63},
      {"right", {{50, 0.5f}, {100, 4}}, 39.80, 56.58},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    const Maxima mx = maxima(centred(c.columns));
    EXPECT_NEAR(mx.Mmax.f(), c.Mmax, 0.006);
    EXPECT_NEAR(mx.Vmax.f(), c.Vmax, 0.006);
    EXPECT_EQ(mx.vmax.f(), mx.Vmax.f());
  }
}

TEST(DeflectionRule, WorkedExample) {
  const Footing f = centred(kLeftOfMiddle);
  // h = (78 qv Lmax^3 / (E b))^(1/3), with a deflection of Lmax/1170 < Lmax/500
  EXPECT_NEAR(deflection_height(f.Lmax, f.qv, 25).f(), 65.48, 0.005);
}

TEST(FootingDimensions, WidthHeightsAndTexts) {
  const struct {
    const char* where;
    float Ptot, sadm, L, lv, cf, hv;
    double bs, d, hs, hd, hv_out;
    const char *bs_text, *hs_text, *hd_text, *hv_text, *cf_text;
  } cases[] = {
      // the worked example: bs = 1000 / 5.3333 raises the beam from 65.48 cm
      {"example", 150, 15, 5.333333f, 25, 3, 65.48f, 187.5, 62.5, 65.5, 13.1, 187.5,
       " 188", " 66", " 13", " 188", " 3"},
      // a narrow footing takes the minimum width of 60 and hd 12
      {"narrow", 20, 30, 4, 20, 2.5f, 70.2f, 60, 20, 22.5, 12, 70.2, " 60", " 23", " 12", " 70",
       " 2.5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    const Dimensions dim = footing_dimensions(c.Ptot, c.sadm, c.L, c.lv, c.cf, c.hv);
    EXPECT_NEAR(dim.bs.f(), c.bs, 1e-4);
    EXPECT_NEAR(dim.d.f(), c.d, 1e-4);
    EXPECT_NEAR(dim.hs.f(), c.hs, 1e-4);
    EXPECT_NEAR(dim.hd.f(), c.hd, 1e-4);
    EXPECT_NEAR(dim.hv.f(), c.hv_out, 1e-4);
    EXPECT_EQ(dim.bs_text, c.bs_text);
    EXPECT_EQ(dim.hs_text, c.hs_text);
    EXPECT_EQ(dim.hd_text, c.hd_text);
    EXPECT_EQ(dim.hv_text, c.hv_text);
    EXPECT_EQ(dim.cf_text, c.cf_text);
  }
}

TEST(SectionDesign, SingleReinforcementOfTheExample) {
  const engineering::Material m = material(200, 50, "a");
  const Maxima mx = maxima(centred(kLeftOfMiddle));
  const SectionDesign s = design_section(m, 140 * mx.Mmax, 25, 187.5f, 3);
  EXPECT_FALSE(s.doubly);
  EXPECT_NEAR(s.d.f(), 184.5, 1e-5);
  EXPECT_NEAR(s.k.f(), 0.0511, 1e-4);
  EXPECT_NEAR(s.xi.f(), 0.0776, 1e-4);
  EXPECT_NEAR(s.es.f(), 41.6, 0.05);
  EXPECT_EQ(s.sigma.f(), m.fyd.f());  // far past yield
  EXPECT_NEAR(s.As.f(), 8.00, 0.005);
  EXPECT_NEAR(s.Asmin.f(), 7.03, 0.005);
  EXPECT_EQ(s.As2.f(), 0.0f);
  EXPECT_EQ(s.Ar.f(), s.As.f());
}

TEST(SectionDesign, MinimumSteelGoverns) {
  const engineering::Material m = material(200, 50, "a");
  const SectionDesign s = design_section(m, 100, 25, 187.5f, 3);
  EXPECT_NEAR(s.Asmin.f(), 0.15 * 25 * 187.5 / 100, 1e-4);
  EXPECT_EQ(s.As.f(), s.Asmin.f());
}

TEST(SectionDesign, DoubleReinforcementSizedForTheCompressionSteel) {
  // bw 20, h 30, cf 10: d = 20 and a = 10; the compression steel at cf/d = 0.5
  // of the depth is barely strained, so it needs more area than the tension steel.
  const engineering::Material m = material(200, 50, "a");
  const SectionDesign s = design_section(m, 2000, 20, 30, 10);
  ASSERT_TRUE(s.doubly);
  EXPECT_GT(s.k.f(), m.mulim.f());
  const double Mlim = 20 * m.mulim.f() * m.fcd.f() * 400;
  EXPECT_NEAR(s.Mlim.f(), Mlim, 1e-3);
  EXPECT_NEAR(s.dM.f(), 2000 - Mlim, 1e-3);
  const double es2 = 3.5 * (m.xilim.f() - 0.5) / m.xilim.f();  // elastic: 2.1 es2
  EXPECT_NEAR(s.sigma2.f(), 2.1 * es2, 1e-5);
  EXPECT_NEAR(s.As.f(), Mlim / (20 * m.zetalim.f()) / m.fyd.f() + (2000 - Mlim) / 10 / m.fyd.f(),
              1e-3);
  EXPECT_NEAR(s.As2.f(), (2000 - Mlim) / 10 / (2.1 * es2), 1e-2);
  EXPECT_GT(s.As2.f(), s.As.f());
  EXPECT_EQ(s.Ar.f(), s.As2.f());
}

Dimensions dimensions_with_beam(float bs, float hv) {
  Dimensions dim;
  dim.bs = bs;
  dim.d = bs / 3;
  dim.hv = hv;
  dim.hv_text = " x";
  return dim;
}

TEST(Reinforcement, WorkedExample) {
  const engineering::Material m = material(200, 50, "a");
  const Footing f = centred(kLeftOfMiddle);
  const Maxima mx = maxima(f);
  const Dimensions dim =
      footing_dimensions(f.Ptot, 15, f.L, 25, 3, deflection_height(f.Lmax, f.qv, 25));
  const Reinforcement r = reinforce(m, mx, dim, 25, 3);
  ASSERT_TRUE(r.solved);
  EXPECT_NEAR(r.T.f(), 22.73, 0.01);
  EXPECT_NEAR(r.Asl.f(), 7.32, 0.005);
  EXPECT_EQ(r.slab_bar, "1/2");
  EXPECT_EQ(r.slab_spacing_text, " 17");
  EXPECT_EQ(r.beam_bar, "5/8");
  EXPECT_EQ(r.count_text, " 6");
  EXPECT_EQ(r.hv.f(), dim.hv.f());
  EXPECT_EQ(r.hv_text, " 188");
  EXPECT_NEAR(r.Vd.f(), 84.875, 0.01);
  EXPECT_EQ(r.fs.f(), 4.0f);
  EXPECT_NEAR(r.Asw.f(), 3.395, 0.001);
  EXPECT_EQ(r.stirrup_bar, "3/16");
  EXPECT_EQ(r.stirrup_spacing_text, " 11");
}

TEST(Reinforcement, ThickBarRaisesTheBeamUntilThreeQuartersSuffice) {
  const engineering::Material m = material(200, 50, "a");
  // About 20 cm2 at 187.5 cm: "3/4" would need 7 bars.
  Maxima mx;
  mx.Mmax = 106;
  mx.Vmax = 60;
  const Dimensions dim = dimensions_with_beam(187.5f, 187.5f);
  ASSERT_EQ(bars_by_count(design_section(m, 140 * mx.Mmax, 25, 187.5f, 3).Ar, 6)->row, 8);
  const Reinforcement r = reinforce(m, mx, dim, 25, 3);
  ASSERT_TRUE(r.solved);
  EXPECT_LE(r.beam_row, kThickestPlainBar);
  EXPECT_GT(r.hv.f(), 187.5f);
  const float raised = r.hv.f() - 187.5f;
  EXPECT_EQ(raised, 5 * std::round(raised / 5));
  // One step lower the bar was still too thick.
  EXPECT_GT(bars_by_count(design_section(m, r.Md, 25, r.hv.f() - 5, 3).Ar, 6)->row,
            kThickestPlainBar);
  // The text of the raised height is cut, not rounded: 192.5 shows as 192.
  EXPECT_EQ(r.hv_text, console::string_form(std::floor(r.hv.f())));
  EXPECT_NE(r.hv_text, console::string_form(std::floor(r.hv.f() + 0.5)));
  EXPECT_EQ(r.section.h.f(), r.hv.f());
}

TEST(Reinforcement, NoSolution) {
  const engineering::Material m = material(200, 50, "a");
  const struct {
    const char* where;
    float Mmax, Vmax, hv;
  } cases[] = {
      // slab steel 1.4 (3 Vmax / 8) / fyd above 79.2 cm2
      {"slab", 10, 700, 187.5f},
      // beam steel above 6 x 7.92 = 47.52 cm2 at once, before any raise
      {"beam", 600, 60, 187.5f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    Maxima mx;
    mx.Mmax = c.Mmax;
    mx.Vmax = c.Vmax;
    const Reinforcement r = reinforce(m, mx, dimensions_with_beam(187.5f, c.hv), 25, 3);
    EXPECT_FALSE(r.solved);
    EXPECT_EQ(r.hv.f(), c.where[0] == 'b' ? c.hv : 0.0f);  // no height increase tried
  }
}

TEST(Reinforcement, StirrupSteelStress) {
  const struct {
    float grade;
    double fs;
  } cases[] = {{40, 40 / 11.5}, {50, 4}, {60, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.grade);
    Maxima mx;
    mx.Mmax = 40;
    mx.Vmax = 60;
    const Reinforcement r =
        reinforce(material(200, c.grade, "a"), mx, dimensions_with_beam(187.5f, 187.5f), 25, 3);
    ASSERT_TRUE(r.solved);
    EXPECT_NEAR(r.fs.f(), c.fs, 1e-6);
    EXPECT_NEAR(r.Asw.f(), 30 * 1.4 * 60 / c.fs / 187.5, 1e-4);
  }
}

TEST(Sketch, PointsOfTheExample) {
  const Sketch k = sketch_points(187.5f, 65.5f, 13.1f, 187.5f, 25, 3);
  EXPECT_EQ(k.Hmax.f(), 187.5f);
  EXPECT_NEAR(k.ky.f(), 0.85333, 1e-5);
  EXPECT_NEAR(k.kx.f(), 1.4336, 1e-4);
  EXPECT_EQ(k.b.f(), 30.0f);
  EXPECT_EQ(k.h.f(), 145.0f);
  const double outline[8][2] = {{178.5, 34.8}, {221.5, 34.8}, {221.5, 94.1}, {334.4, 138.8},
                                {334.4, 150},  {65.6, 150},   {65.6, 138.8}, {178.5, 94.1}};
  for (int p = 1; p <= 8; ++p) {
    SCOPED_TRACE(p);
    EXPECT_NEAR(k.X[p].f(), outline[p - 1][0], 0.05);
    EXPECT_NEAR(k.z[p].f(), outline[p - 1][1], 0.05);
  }
  // The six top bars lie on one row, in order across the beam.
  const int top[6] = {17, 18, 31, 32, 19, 20};
  for (int i = 1; i < 6; ++i) {
    EXPECT_EQ(k.z[top[i]].f(), k.z[17].f());
    EXPECT_GT(k.X[top[i]].f(), k.X[top[i - 1]].f());
  }
}

TEST(Sketch, DrawnBeamSize) {
  // a narrow beam is drawn 30 cm wide; a tall one 145 cm high, on its own scale
  const Sketch narrow = sketch_points(100, 40, 12, 120, 20, 3);
  EXPECT_EQ(narrow.b.f(), 30.0f);
  EXPECT_EQ(narrow.h.f(), 120.0f);
  const Sketch tall = sketch_points(100, 40, 12, 300, 40, 3);
  EXPECT_EQ(tall.b.f(), 40.0f);
  EXPECT_EQ(tall.h.f(), 145.0f);
  EXPECT_NEAR(tall.ky.f(), 160.0 / 300, 1e-7);
}

}  // namespace
}  // namespace sapil
