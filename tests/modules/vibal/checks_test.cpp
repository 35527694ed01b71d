// The balcony beam's checks, run through the menu: the supports' reactions
// from the member table against the loads, the method's figures against the
// reference solution, and the section in the stated material at its worst
// ends, with what would meet each row that is not met.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "modules/engineering/capacity.h"
#include "modules/engineering/stated_material.h"
#include "modules/vibal/checks.h"
#include "modules/vibal/calculation.h"
#include "modules/vibal/model.h"
#include "outputs/checks_text.h"
#include "support/balcony_beam.h"
#include "support/collected_checks.h"

namespace vibal {
namespace {

// A straight beam of `nodes` nodes 0.15 m apart, 20 x 40 cm, 1 t at every
// interior node.
std::string straight_beam(int nodes) {
  std::string k = "2\nn\nVB\n" + std::to_string(nodes) + "\n";
  for (int i = 0; i < nodes; ++i) k += std::to_string(15 * i) + "E-2,0\n";
  k += "20,40\n";
  for (int i = 2; i < nodes; ++i) k += "1\n";
  return k + "   7\n";
}

// The zigzag of tools/vibal/make_keys.py.
std::string zigzag(int nodes) {
  std::string k = "2\nn\nVZ\n" + std::to_string(nodes) + "\n";
  for (int i = 0; i < nodes; ++i) {
    const int row = i / 100, col = row % 2 == 0 ? i % 100 : 99 - i % 100;
    k += std::to_string(15 * col) + "E-2," + std::to_string(8 * row) + "E-2\n";
  }
  k += "20,40\n";
  for (int i = 2; i < nodes; ++i) k += std::to_string(1 + i % 3) + "\n";
  return k + "   7\n";
}

// The heavy L balcony: legs of 4 and 3 m, 8 t at the corner, 20 x 40 cm.
const std::string kHeavyL = "2\nn\nVB-L2\n3\n0,0\n4,0\n4,3\n20,40\n8\n   7\n";
// The L of the worked examples, 2 t at the corner.
const std::string kWorkedL = "2\nn\nVB-L\n3\n0,0\n3,0\n3,3\n20,40\n2\n   7\n";
// A straight beam of two 6 m spans, 20 t in the middle.
const std::string kLongSpan = "2\nn\nVS\n3\n0,0\n6,0\n12,0\n20,40\n20\n   7\n";

constexpr const char* kReactions = "reacoes verticais dos engastes";
constexpr const char* kCompared[] = {"rotacoes dos nos", "deslocamentos dos nos",
                                     "fletores das barras", "torsores das barras",
                                     "cortantes das barras"};
constexpr const char* kBending = "MRd com armadura simples";
constexpr const char* kStruts = "bielas";
constexpr const char* kSteel = "armadura longitudinal";

TEST(VibalVerification, ReactionsAgainstTheLoads) {
  const struct {
    const char* what;
    std::string keys;
    double reactions, loads;
    bool ok;
  } cases[] = {
      {"three nodes", kWorkedL, 2, 2, true},
      {"ten nodes", straight_beam(10), 8, 8, true},
      // single precision no longer solves a beam of 100 short members
      {"a hundred nodes", straight_beam(100), 100.632, 98, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto checks = support::run_checks(c.keys);
    ASSERT_EQ(checks.rows.size(), 9u);
    support::expect_rows(checks, {{kReactions, c.reactions, c.loads, c.ok}}, 0.001);
  }
}

TEST(VibalVerification, MethodAgainstTheReference) {
  // Where the method is right every comparison is ok and no row carries the
  // tables; where it is off, the first row that says so carries them, in
  // full up to 400 nodes, and every such row points to them.
  const struct {
    const char* what;
    std::string keys;
    bool ok;
    std::size_t node_lines;  // node rows of the tables, with the heading
  } cases[] = {
      {"worked L", kWorkedL, true, 0},
      {"ten nodes", straight_beam(10), true, 0},
      {"zigzag of 300 nodes", zigzag(300), false, 301},
      {"zigzag of 1000 nodes: tables cut to the ends", zigzag(1000), false, 201},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto checks = support::run_checks(c.keys);
    std::size_t with_tables = 0;
    for (const console::Verification& v : checks.rows) {
      if (!v.detail.empty() && v.detail[0].rfind("solucao de referencia", 0) == 0) ++with_tables;
      if (!v.ok) {
        EXPECT_FALSE(v.remedy.empty()) << v.what;
        // beside the screen its row keeps the whole of what it checks
        EXPECT_EQ(outputs::attention_row(v).find("..."), std::string::npos)
            << outputs::attention_row(v);
      }
    }
    for (const char* what : kCompared) {
      const console::Verification* v = checks.find(what);
      ASSERT_NE(v, nullptr) << what;
      EXPECT_EQ(v->ok, c.ok) << what << " " << v->value << " " << v->limit;
    }
    EXPECT_EQ(with_tables, c.ok ? 0u : 1u);
    if (c.ok) continue;
    // the reactions' row is the first to be off: it has the tables
    const console::Verification* r = checks.find(kReactions);
    ASSERT_FALSE(r->ok);
    std::size_t node_lines = 0;
    bool in_nodes = false;
    for (const std::string& line : r->detail) {
      if (line.rfind("no  ", 0) == 0) in_nodes = true;
      if (line.rfind("barra", 0) == 0) in_nodes = false;
      if (in_nodes) ++node_lines;
    }
    EXPECT_EQ(node_lines, c.node_lines);
    // Its reactions against its loads: the reference holds them up.
    const std::string& sums = r->detail.back();
    ASSERT_EQ(sums.rfind("soma das reacoes ", 0), 0u) << sums;
    const double reactions = std::strtod(sums.c_str() + 17, nullptr);
    const double loads = std::strtod(sums.c_str() + sums.find("cargas ") + 7, nullptr);
    EXPECT_NEAR(reactions, loads, 0.001 * loads);
  }
}

TEST(VibalVerification, SectionInTheStatedMaterial) {
  // Each section row's ok and ATENCAO sides, C20 CA-50, d = 36 cm:
  // MRd = 0.251 . 20 . 36^2 . 0.1429 = 929 t.cm; the heavy L's support
  // moment 15.01 tm, 1.4 M = 21.02; its worst strut ratio at that support,
  // 1.4 (5.48/25.55 + 1.36/1.947) = 1.28; the long span's PL/8 = 30 tm asks
  // 54.3 cm2 with compression bars against 4 % of 800 cm2.
  const struct {
    const char* what;
    std::string keys;
    double moment;  // 1.4 M, tm
    double struts;
    double steel;  // cm2
    bool ok[3];
  } cases[] = {
      {"worked L", kWorkedL, 3.74, 0.29, 3.65, {true, true, true}},
      {"heavy L", kHeavyL, 21.02, 1.28, 28.71, {false, false, true}},
      {"long span", kLongSpan, 42.00, 0.55, 54.26, {false, true, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto checks = support::run_checks(c.keys);
    support::expect_rows(checks,
                         {{kBending, 9.29, c.moment, c.ok[0]},
                          {kStruts, c.struts, 1, c.ok[1]},
                          {kSteel, c.steel, 32, c.ok[2]}},
                         0.006);
    for (const char* what : {kBending, kStruts, kSteel}) {
      const console::Verification* v = checks.find(what);
      EXPECT_NE(v->what.find("C20 CA-50"), std::string::npos) << v->what;
      EXPECT_EQ(v->remedy.empty(), v->ok) << v->what << ": " << v->remedy;
    }
  }
}

TEST(VibalVerification, ASectionNoHigherThanItsBarsDepth) {
  // 20 x 4 cm: d = H - 4 cm = 0. No moment, no struts, no bars: every
  // section row is ATENCAO with a height that meets it, and none writes a
  // number it has not got (a ratio over VRd2 = 0).
  const auto checks = support::run_checks("2\nn\nX\n3\n0,0\n4,0\n4,3\n20,4\n8\n   7\n");
  const struct {
    const char* what;
    const char* value;
  } rows[] = {{kBending, "0.00"}, {kStruts, "sem solucao"}, {kSteel, "sem solucao"}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    const console::Verification* v = checks.find(r.what);
    ASSERT_NE(v, nullptr);
    EXPECT_FALSE(v->ok);
    EXPECT_EQ(v->value, r.value);
    EXPECT_EQ(v->remedy.rfind("H >= ", 0), 0u) << v->remedy;
  }
}

TEST(VibalVerification, StatedMaterialFromTheOptions) {
  // C50: the heavy L's section carries 2.5 times the moment, its struts
  // 0.4 / (0.8/0.92) of the ratio.
  engineering::set_stated_material({50, 60});
  const auto checks = support::run_checks(kHeavyL);
  engineering::set_stated_material({});
  support::expect_rows(checks, {{kBending, 23.23, 21.02, true}, {kStruts, 0.59, 1, true}}, 0.006);
  EXPECT_NE(checks.find(kBending)->what.find("C50 CA-60"), std::string::npos);
}

int height_of(const std::string& remedy) {
  const auto at = remedy.find("H >= ");
  EXPECT_NE(at, std::string::npos) << remedy;
  return std::atoi(remedy.c_str() + at + 5);
}

// A three-node beam as the dialogue leaves it, 20 x 40 cm.
Model three_nodes(double x2, double y2, double x3, double y3, double P) {
  return support::balcony_beam({{0, 0}, {x2, y2}, {x3, y3}}, 20, 40, {P});
}

TEST(VibalVerification, WhatWouldMeetTheSectionRows) {
  // The height each row not met names, with the grid solved again for it,
  // meets the row, and 2 % less does not (the heavy L: 60 cm for bending,
  // 45 for the struts, worked by hand in docs/verificacoes.md).
  const engineering::Material mat = engineering::design_material({});
  const struct {
    const char* what;
    std::string keys;
    Model m;
    int row;
    int H;
  } cases[] = {
      {"heavy L, bending", kHeavyL, three_nodes(4, 0, 4, 3, 8), 0, 60},
      {"heavy L, struts", kHeavyL, three_nodes(4, 0, 4, 3, 8), 1, 45},
      {"long span, bending", kLongSpan, three_nodes(6, 0, 12, 0, 20), 0, 0},
      {"long span, steel", kLongSpan, three_nodes(6, 0, 12, 0, 20), 2, 0},
  };
  const char* rows[] = {kBending, kStruts, kSteel};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto checks = support::run_checks(c.keys);
    const console::Verification* v = checks.find(rows[c.row]);
    ASSERT_FALSE(v->ok);
    const int H = height_of(v->remedy);
    SCOPED_TRACE(v->remedy);
    if (c.H != 0) {
      EXPECT_EQ(H, c.H);
    }
    for (const double h : {double(H), 0.98 * H}) {
      const SectionScan scan = scan_section(c.m, mat, h);
      const auto again = section_rows(mat, "C20 CA-50", 20, h, scan);
      EXPECT_EQ(again[static_cast<std::size_t>(c.row)].ok, h == H) << h;
    }
    EXPECT_EQ(smallest_height(c.m, mat, c.row, scan_section(c.m, mat, 40)), H);
  }
}

TEST(VibalVerification, WhatBarsWouldMeetTheBendingRow) {
  // The heavy L at 40 cm: the bars the bending row names carry 1.4 M, and
  // 2 % less do not.
  const engineering::Material mat = engineering::design_material({});
  const auto checks = support::run_checks(kHeavyL);
  const std::string& remedy = checks.find(kBending)->remedy;
  const auto as = remedy.find("As = "), as2 = remedy.find("As' = ");
  ASSERT_NE(as, std::string::npos) << remedy;
  ASSERT_NE(as2, std::string::npos) << remedy;
  const double As = std::strtod(remedy.c_str() + as + 5, nullptr);
  const double As2 = std::strtod(remedy.c_str() + as2 + 6, nullptr);
  const double Md = 100 * 1.4 * 15.014;  // t.cm, the support moment of the reference
  for (const double k : {1.0, 0.98}) {
    const engineering::Capacity c =
        engineering::bending_capacity(mat, 20, 36, k * As, k * As2, 4, 0);
    ASSERT_TRUE(c.carries);
    EXPECT_EQ(c.MRd.v >= Md - 0.5, k == 1.0) << As << " " << As2 << " " << c.MRd.v;
  }
}

}  // namespace
}  // namespace vibal
