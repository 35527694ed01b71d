// The diagram and the result screen, drawn on a console of their own.
#include "modules/sapil/report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontends/scripted/scripted.h"

namespace sapil {
namespace {

using console::Console;

struct Column {
  float P, a;
};

Footing centred(const std::vector<Column>& columns) {
  Footing f;
  for (const Column& c : columns) add_column(f, c.P, c.a);
  centre(f);
  return f;
}

// Columns first to last of one screen row.
std::string cells(const Console& con, int row, int first, int last) {
  std::string s;
  for (int c = first; c <= last; ++c) s += static_cast<char>(con.cell(row, c));
  return s;
}

class ScreenTest : public ::testing::Test {
 protected:
  frontends::ScriptKeys keys{""};
  Console con{keys};
  const console::FrameBuffer& fb() { return con.pixels(); }
};

TEST_F(ScreenTest, DiagramAxisGridAndScaleLabels) {
  const struct {
    const char* where;
    std::vector<Column> columns;
    int axis_y;     // where the axis ends up
    int grid_y;     // the dotted line of v = 10
    int zero_row;   // the row that holds the labels of v = 0 at the end
    const char* zero_label;
    int last_row;   // the last "-" label
    const char* last_label;
  } cases[] = {
      // vmax = 60.63: the "-" label of 60 falls on row 24 and its new line
      // scrolls everything up by 8 pixels; " 0.0" at row 12 then misses the
      // labels of v = 0, which now stand on row 11.
      {"left", {{100, 0.5f}, {50, 4}}, 92, 107, 11, "+", 23, "- 60"},
      // vmax = 56.58: the last label (50) stays on row 22, nothing scrolls,
      // and " 0.0" overwrites the labels of v = 0.
      {"right", {{50, 0.5f}, {100, 4}}, 100, 116, 12, " 0.0", 22, "- 50"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    const Footing f = centred(c.columns);
    draw_diagram(con, f, maxima(f));
    EXPECT_EQ(con.mode(), console::ScreenMode::kGraphics);
    // The axis, up to the cells of the scale labels at column 74.
    for (int x = 0; x < 8 * 73; ++x) ASSERT_TRUE(fb().at(x, c.axis_y)) << x;
    // Grid dots every 10 pixels, nothing in between near the start.
    for (int px : {0, 10, 20, 30, 40, 50, 200, 300}) EXPECT_TRUE(fb().at(px, c.grid_y)) << px;
    for (int px : {5, 15, 25}) EXPECT_FALSE(fb().at(px, c.grid_y)) << px;
    EXPECT_EQ(cells(con, c.zero_row, 74, 74 + static_cast<int>(std::string(c.zero_label).size()) - 1),
              c.zero_label);
    EXPECT_EQ(cells(con, 12, 74, 77), " 0.0");
    EXPECT_EQ(cells(con, c.last_row, 74, 77), c.last_label);
  }
  // After the scroll the old axis row holds no line.
  const Footing left = centred({{100, 0.5f}, {50, 4}});
  draw_diagram(con, left, maxima(left));
  int lit = 0;
  for (int x = 0; x <= 600; ++x) lit += fb().at(x, 100);
  EXPECT_LT(lit, 20);
}

TEST_F(ScreenTest, SmallForcesDrawOnlyTheAxisLine) {
  // One column of 5 t at 1 m: Mmax = 1.25 tm and Vmax = 2.5 t, below 10.
  const Footing f = centred({{5, 1}});
  draw_diagram(con, f, maxima(f));
  for (int row = 1; row <= 24; ++row)
    EXPECT_EQ(cells(con, row, 74, 77), row == 12 ? " 0.0" : "    ") << row;
}

TEST_F(ScreenTest, ColumnLabels) {
  const struct {
    const char* where;
    std::vector<Column> columns;
    int row;
    std::vector<std::pair<int, const char*>> labels;  // column, text
  } cases[] = {
      // L = 5, kx = 120, positions 1, 2 and 4: a zero load shows a blank
      {"zero load", {{50, 1}, {0, 1}, {50, 2}}, 11, {{16, " 50 t"}, {31, "     "}, {61, " 50 t"}}},
      // spacings under the middles of their segments, at 8.5 -> 8 and 23.5 -> 24
      {"spacings", {{50, 1}, {0, 1}, {50, 2}}, 14, {{8, " 1 m"}, {24, " 1 m"}, {46, " 2 m"}}},
      // L = 2, kx = 300: the second column shares the first one's position,
      // its zero spacing gets a blank at column 38.5 -> 38
      {"zero spacing", {{50, 1}, {50, 0}}, 14, {{20, " 1 m"}, {38, "    "}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    const Footing f = centred(c.columns);
    draw_diagram(con, f, maxima(f));
    for (const auto& [col, text] : c.labels) {
      const std::string want = text;
      EXPECT_EQ(cells(con, c.row, col, col + static_cast<int>(want.size()) - 1), want) << col;
    }
  }
}

class ResultTest : public ScreenTest {
 protected:
  // Designs the columns with soil 15 t/m2, lv 25, cf 3, fck 200, steel 50 "a"
  // and shows the result screen.
  void show(const std::vector<Column>& columns) {
    m.fck = 200;
    m.grade = 50;
    m.type = "a";
    engineering::derive_constants(m);
    f = centred(columns);
    const Maxima mx = maxima(f);
    dim = footing_dimensions(f.Ptot, 15, f.L, 25, 3, deflection_height(f.Lmax, f.qv, 25));
    re = reinforce(m, mx, dim, 25, 3);
    ASSERT_TRUE(re.solved);
    show_result(con, Result{"S1", 15, 25, 3, &f, &dim, &re, &m});
  }
  engineering::Material m;
  Footing f;
  Dimensions dim;
  Reinforcement re;
};

TEST_F(ResultTest, LengthsLineOfTheRightOfMiddleExample) {
  // Front and rear segments and the total cut to hundredths, the span as stored.
  show({{50, 0.5f}, {100, 4}});
  EXPECT_EQ(cells(con, 23, 45, 68), "LV= .5+ 4+ 1.83= 6.33  m");
}

TEST_F(ResultTest, SectionSketchOfTheExample) {
  show({{100, 0.5f}, {50, 4}});
  // Outline corners (178.5, 34.8), (221.5, 34.8), (221.5, 94.1), (334.4, 138.8),
  // (334.4, 150), (65.6, 150), (65.6, 138.8), (178.5, 94.1), as whole pixels.
  const int corners[8][2] = {{178, 35}, {222, 35}, {222, 94}, {334, 139},
                             {334, 150}, {66, 150}, {66, 139}, {178, 94}};
  for (const auto& p : corners) EXPECT_TRUE(fb().at(p[0], p[1])) << p[0] << "," << p[1];
  // Inside the beam, between the outline and the stirrup, nothing is drawn.
  EXPECT_FALSE(fb().at(180, 60));
  // The bottom-left beam bar, radius 2 at (184.95, 146.2): 2 pixels to each side.
  EXPECT_TRUE(fb().at(183, 146));
  EXPECT_TRUE(fb().at(187, 146));
  // The dimension labels.
  EXPECT_EQ(cells(con, 6, 25, 26), "lv");
  EXPECT_EQ(cells(con, 6, 20, 21), "hv");
  EXPECT_EQ(cells(con, 13, 22, 23), "hs");
  EXPECT_EQ(cells(con, 19, 7, 8), "hd");
  EXPECT_EQ(cells(con, 21, 25, 26), "bs");
  EXPECT_EQ(cells(con, 1, 1, 2), "S1");
}

}  // namespace
}  // namespace sapil
