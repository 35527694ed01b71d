// The retaining wall's independent checks against the figures worked by hand
// in docs/verificacoes.md (within 0.01): the wall as drawn with Rankine's
// thrust on the vertical through the heel's end, the heel in bending and
// shear, the legend's rows of presentation only, and every "what would meet
// it" run back through the check (it meets it; 2 % less, or for a heel to
// be shortened 2 % more, does not). Also the soil pressure under the base in
// and beyond the middle third.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "modules/murol/checks.h"
#include "outputs/checks_text.h"
#include "support/collected_checks.h"

namespace {

using support::expect_rows;

// The program's worked example, a wall on a sloping backfill whose base the
// search widened (the design's rectangles with its own heel give a heel
// pressure of 4.04, ok) and the first example.
constexpr char kWorkedExample[] = "6\n33\n1.9\n10\n5\n10\n1\n200\n60\nb\n ";
constexpr char kSlopingHeel[] = "6\n32.0\n2.0\n10.39\n5.9\n10.50\n0.5\n288\n60\nb\n \n";
constexpr char kFirstWall[] = "6\n30\n1.7\n15\n3\n0\n0.5\n150\n50\na\n ";

TEST(MurolVerification, TheWorkedExampleAsDrawn) {
  const auto c = support::run_checks(kWorkedExample);
  ASSERT_EQ(c.rows.size(), 14u);
  expect_rows(c,
              {
                  // the legend shows ST= 5.19, SE= 1.53 and a toe pressure of 10
                  {"seguranca ao tombamento", 4.04, 1.5, true},
                  {"seguranca ao deslizamento", 1.36, 1.5, false},
                  {"excentricidade da resultante", 0.118, 0.675, true},
                  {"pressao no solo sob a ponta", 11.78, 10, false},
                  {"pressao no solo sob o talao", 8.28, 10, true},
                  {"momento resistente do muro", 24.53, 23.90, true},
                  {"cortante no pe do muro", 13.19, 17.56, true},
                  {"momento resistente da ponta", 13.49, 4.86, true},
                  {"cortante na ponta", 12.42, 16.77, true},
                  {"momento resistente do talao, n2", 24.53, 25.28, false},
                  {"cortante no talao", 12.83, 17.56, true},
                  {"muro L2 da legenda", 0.44, 0.449, true},
              },
              0.01);
}

TEST(MurolVerification, TheWallAsBuiltOnASlopingBackfill) {
  const auto c = support::run_checks(kSlopingHeel);
  ASSERT_EQ(c.rows.size(), 14u);
  expect_rows(c,
              {
                  {"seguranca ao tombamento", 4.90, 1.5, true},
                  {"seguranca ao deslizamento", 1.41, 1.5, false},
                  {"excentricidade da resultante", 0.056, 0.883, true},
                  {"pressao no solo sob a ponta", 10.70, 10.39, false},
                  // soil over the whole heel and Ev at its end: 4.04 on the rectangles
                  {"pressao no solo sob o talao", 12.14, 10.39, false},
                  {"momento resistente do talao, n2", 37.43, 38.87, false},
                  {"cortante no talao", 17.24, 25.53, true},
              },
              0.01);
}

// The legend's toe and heel are measured from the middle of the stem, in
// every wall: rows of presentation only, never ATENCAO.
TEST(MurolVerification, TheLegendsToeAndHeelAreOfPresentationOnly) {
  for (const char* keys : {kWorkedExample, kSlopingHeel, kFirstWall,
                           "6\n35\n1.6\n10\n1.5\n0\n1\n200\n50\na\n "}) {
    SCOPED_TRACE(keys);
    const auto c = support::run_checks(keys);
    for (const char* what : {"ponta L1 da legenda", "talao L3 da legenda"}) {
      const console::Verification* v = c.find(what);
      ASSERT_NE(v, nullptr);
      EXPECT_TRUE(v->ok);
      EXPECT_TRUE(v->presentation);
      EXPECT_TRUE(v->remedy.empty());
    }
    const console::Verification* L2 = c.find("muro L2 da legenda");
    ASSERT_NE(L2, nullptr);
    EXPECT_TRUE(L2->ok && !L2->presentation);
  }
  // a low wall in a good soil meets every check
  for (const auto& v : support::run_checks("6\n35\n1.6\n10\n1.5\n0\n1\n200\n50\na\n ").rows)
    EXPECT_TRUE(v.ok) << v.what << " " << v.value << " " << v.limit;
}

TEST(MurolVerification, NoneWhenTheSearchGivesUp) {
  support::ScriptResult r;
  const auto c = support::run_checks("6\n30\n1.7\n1\n3\n0\n0.5\n150\n50\na\n 7\n", &r);
  EXPECT_NE(r.out.find("nao atendida nem alargando a base"), std::string::npos);
  EXPECT_TRUE(c.rows.empty());
}

// Walls given as answers, for the checks called directly.
struct WallCase {
  const char* name;
  double phi, gamma, sadm, H, i, SC, fck, grade;
  const char* type;
};

murol::Answers answers_of(const WallCase& w) {
  murol::Answers in;
  in.phi = w.phi;
  in.gamma = w.gamma;
  in.sadm = w.sadm;
  in.H = w.H;
  in.i = w.i;
  in.SC = w.SC;
  in.material.fck = w.fck;
  in.material.grade = w.grade;
  in.material.type = w.type;
  engineering::derive_constants(in.material);
  return in;
}

engineering::Checks rows_of(const murol::Answers& in, const murol::Results& res) {
  engineering::Checks rows;
  murol::add_checks(rows, in, res);
  return rows;
}

const console::Verification* find(const engineering::Checks& rows, const std::string& what) {
  for (const auto& v : rows)
    if (v.what.rfind(what, 0) == 0) return &v;
  return nullptr;
}

const WallCase kWorked{"worked example", 33, 1.9, 10, 5, 10, 1, 200, 60, "b"};
const WallCase kSloping{"sloping backfill", 32, 2.0, 10.39, 5.9, 10.5, 0.5, 288, 60, "b"};
const WallCase kFirst{"first example", 30, 1.7, 15, 3, 0, 0.5, 150, 50, "a"};
// weak concrete under a tall wall: the heel's shear is short
const WallCase kWeakShear{"weak concrete", 25, 1.6, 8, 6, 15, 0, 100, 50, "a"};
// a low wall on a sloping backfill: the heel's bending needs a thicker heel
const WallCase kThinHeel{"thin heel", 25, 1.6, 8, 2, 15, 0, 100, 50, "a"};
// a falling backfill and a long toe: the soil under the heel pushes it up
const WallCase kFalling{"falling backfill", 25, 1.6, 8, 8, -20, 0, 100, 50, "a"};
// a backfill falling more steeply than the friction angle has no Rankine state
const WallCase kSteep{"steep falling backfill", 30, 1.7, 15, 3, -40, 0.5, 150, 50, "a"};

// Each new check's two sides: the heel's bending (top and bottom bars) and
// shear, the heel's pressure on the wall as drawn, and the wall without a
// Rankine state. Figures by hand in docs/verificacoes.md, or in a double
// precision calculation of the same formulas for the weak and falling walls.
TEST(MurolVerification, EachNewCheckOnBothSides) {
  struct Row {
    const WallCase* wall;
    const char* what;
    double value, limit;
    bool ok;
  };
  const Row cases[] = {
      {&kFirst, "momento resistente do talao, n2", 4.73, 4.13, true},
      {&kWorked, "momento resistente do talao, n2", 24.53, 25.28, false},
      {&kFalling, "momento resistente do talao, n3", 0, 3.54, true},
      {&kFirst, "cortante no talao", 3.53, 7.42, true},
      {&kWeakShear, "cortante no talao", 16.42, 13.31, false},
      {&kFirst, "pressao no solo sob o talao", 2.96, 15, true},
      {&kSloping, "pressao no solo sob o talao", 12.14, 10.39, false},
      {&kFirst, "seguranca ao deslizamento", 1.38, 1.5, false},
  };
  for (const Row& r : cases) {
    SCOPED_TRACE(std::string(r.wall->name) + ": " + r.what);
    const murol::Answers in = answers_of(*r.wall);
    const engineering::Checks rows = rows_of(in, murol::calculate(in));
    const console::Verification* v = find(rows, r.what);
    ASSERT_NE(v, nullptr);
    if (r.value > 0) {
      EXPECT_NEAR(std::strtod(v->value.c_str(), nullptr), r.value, 0.01);
    }
    EXPECT_NEAR(support::CollectedChecks::limit_of(*v), r.limit, 0.01) << v->limit;
    EXPECT_EQ(v->ok, r.ok) << v->value << " " << v->limit;
    EXPECT_EQ(v->remedy.empty(), r.ok) << v->remedy;
  }
  // no Rankine state: every row on the soil says so, and what would give one
  const murol::Answers in = answers_of(kSteep);
  const engineering::Checks rows = rows_of(in, murol::calculate(in));
  for (const char* what : {"seguranca ao tombamento", "seguranca ao deslizamento",
                           "pressao no solo sob o talao"}) {
    const console::Verification* v = find(rows, what);
    ASSERT_NE(v, nullptr);
    EXPECT_FALSE(v->ok);
    EXPECT_NE(v->method.find("Rankine"), std::string::npos);
    EXPECT_EQ(v->remedy, "inclinacao do talude >= -30.00 graus");
  }
  for (const char* what : {"momento resistente da ponta", "momento resistente do talao"})
    EXPECT_FALSE(find(rows, what)->ok);
}

// The number after the first ">= " or "<= " of a remedy line.
double remedy_value(const std::string& remedy) {
  std::size_t at = remedy.find(">= ");
  if (at == std::string::npos) at = remedy.find("<= ");
  EXPECT_NE(at, std::string::npos) << remedy;
  return at == std::string::npos ? 0 : std::strtod(remedy.c_str() + at + 3, nullptr);
}

// Every ATENCAO row of these walls says what would meet it, and that value
// put back into the check meets it while 2 % less does not: the base (its
// heel or its toe longer, or its heel shorter, and then 2 % more does not),
// the steel of the strip's tension face or its thickness.
TEST(MurolVerification, WhatWouldMeetEachRowMeetsItAndTwoPercentLessDoesNot) {
  int proven = 0;
  for (const WallCase* wall : {&kWorked, &kSloping, &kFirst, &kWeakShear, &kThinHeel, &kFalling}) {
    const murol::Answers in = answers_of(*wall);
    const murol::Results res = murol::calculate(in);
    const murol::Wall w = murol::wall_as_drawn(in, res);
    const murol::Stability s = murol::stability(in, w);
    const engineering::Checks rows = rows_of(in, res);
    for (std::size_t k = 0; k < rows.size(); ++k) {
      const console::Verification& v = rows[k];
      SCOPED_TRACE(std::string(wall->name) + ": " + v.what + " " + v.remedy);
      if (v.ok) continue;
      ASSERT_FALSE(v.remedy.empty());
      const double value = remedy_value(v.remedy);
      if (k < murol::kStabilityRows) {
        // the base, resized the way the line says
        murol::Resize how = murol::Resize::kLongerHeel;
        if (v.remedy.find("alongando a ponta") != std::string::npos) how = murol::Resize::kLongerToe;
        const bool shorter = v.remedy.find("encurtando o talao") != std::string::npos;
        if (shorter) how = murol::Resize::kShorterHeel;
        auto row_at = [&](double B) {
          return murol::stability_rows(in, murol::resized(w, how, B))[k].ok;
        };
        EXPECT_TRUE(row_at(value));
        EXPECT_FALSE(row_at(shorter ? 1.02 * value : 0.98 * value));
        ++proven;
        continue;
      }
      // a strip: the stem, the toe or the heel, each under its own loads
      const bool stem = v.what.rfind("momento resistente do muro", 0) == 0 ||
                        v.what.rfind("cortante no pe do muro", 0) == 0;
      const bool toe = v.what.find("ponta") != std::string::npos;
      const murol::Resultant loads = stem  ? murol::stem_loads(in, res.thrust)
                                     : toe ? murol::toe_loads(s, w.B, w.Lt)
                                           : murol::heel_loads(s, w);
      const bool bottom = toe || v.what.find("embaixo") != std::string::npos ||
                          (!stem && !toe && loads.M < 0);
      const double As = bottom ? double(res.steel.n3.f()) : double(res.steel.n2.f());
      const bool thicker = v.remedy.rfind("espessura", 0) == 0;
      auto row_at = [&](double x) {
        const double h = thicker ? x : static_cast<double>(w.t.v);
        const double steel = thicker ? As : x;
        return v.what.rfind("momento", 0) == 0
                   ? murol::strip_bending_row("", in.material, h, steel, loads.M, "").ok
                   : murol::strip_shear_row("", in.material, h, steel, loads.V).ok;
      };
      EXPECT_FALSE(row_at(thicker ? static_cast<double>(w.t.v) : As));  // the design's
      EXPECT_TRUE(row_at(value));
      EXPECT_FALSE(row_at(0.98 * value));
      ++proven;
    }
  }
  // the walls above give every kind of line: longer heel and toe, shorter
  // heel, steel and thickness
  EXPECT_GE(proven, 12);
}

// The worked example's lines, as the engineer reads them.
TEST(MurolVerification, TheWorkedExamplesLines) {
  const auto c = support::run_checks(kWorkedExample);
  EXPECT_EQ(c.find("seguranca ao deslizamento")->remedy,
            "base B >= 4.470 m, alongando o talao ate 3.246 m");
  EXPECT_EQ(c.find("pressao no solo sob a ponta")->remedy,
            "base B >= 4.241 m, alongando a ponta ate 0.966 m");
  EXPECT_EQ(c.find("momento resistente do talao")->remedy, "n2 em cima do talao >= 13.08 cm2/m");
  const auto s = support::run_checks(kSlopingHeel);
  EXPECT_EQ(s.find("pressao no solo sob o talao")->remedy,
            "base B <= 4.698 m, encurtando o talao ate 2.963 m");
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

// A wall of 9 m, its heel's moment in the hundreds (162.23 against 182.55
// tm/m): beside the screen every row not met is shown whole, its unit kept.
TEST(MurolVerification, ATallWallsRowsAreShownWholeBesideTheScreen) {
  const auto c = support::run_checks("6\n30\n1.8\n30\n9\n10\n2\n200\n50\na\n \n");
  int shown = 0;
  for (const console::Verification& v : c.rows) {
    if (!outputs::attention(v)) continue;
    ++shown;
    EXPECT_EQ(outputs::attention_row(v).find("..."), std::string::npos)
        << outputs::attention_row(v);
  }
  EXPECT_GE(shown, 5);
}

}  // namespace
