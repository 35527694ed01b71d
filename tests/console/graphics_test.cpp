// Graphics primitives and text on the graphics screen.
#include <gtest/gtest.h>

#include "console/console.h"
#include "frontends/scripted/scripted.h"

namespace console {
namespace {

// Draws on a console's graphics screen and checks the frame buffer pixel by pixel, by coordinates
// or by the count of lit pixels. Each test gets a fresh console, which SetUp switches to the
// graphics screen before the first primitive. fb() reads the pixels the console has drawn so far,
// so counts add up over the draws of one test.
class GraphicsTest : public ::testing::Test {
 protected:
  void SetUp() override { con.select_graphics_screen(); }
  // Declared before con, which is built from it: members are initialised in this order.
  frontends::ScriptKeys keys{""};
  Console con{keys};
  const FrameBuffer& fb() { return con.pixels(); }
};

TEST_F(GraphicsTest, LineLightsOnePixelPerColumn) {
  // Both ends count: 550 - 50 + 1 = 501 columns, over which the line falls only 15 rows.
  con.draw_line(50, 130, 550, 145);
  EXPECT_EQ(fb().lit(), 501);
  for (int x = 50; x <= 550; ++x) {
    int n = 0;
    for (int y = 0; y < kHeight; ++y) n += fb().at(x, y);
    ASSERT_EQ(n, 1) << x;
  }
  EXPECT_TRUE(fb().at(50, 130));
  EXPECT_TRUE(fb().at(550, 145));
}

TEST_F(GraphicsTest, FilledBox) {
  con.fill_box(50, 130, 100, 145);
  EXPECT_EQ(fb().lit(), 51 * 16);
}

TEST_F(GraphicsTest, LineIsClippedAtTheBottom) {
  // Rows 190 to 199 are drawn and 200 to 210 are cut off, which leaves 10 pixels.
  con.draw_line(100, 190, 100, 210);
  EXPECT_EQ(fb().lit(), 10);
  EXPECT_TRUE(fb().at(100, 199));
}

TEST_F(GraphicsTest, FlatCircles) {
  // Radius 2 reaches two columns sideways but one row up or down; radius 3 below still reaches one
  // row.
  con.draw_circle(60, 185, 2);
  EXPECT_TRUE(fb().at(58, 185));
  EXPECT_TRUE(fb().at(62, 185));
  EXPECT_TRUE(fb().at(60, 184));
  EXPECT_TRUE(fb().at(60, 186));
  EXPECT_FALSE(fb().at(60, 183));
  EXPECT_FALSE(fb().at(63, 185));
  con.select_graphics_screen();
  con.draw_circle(160, 185, 3);
  EXPECT_TRUE(fb().at(157, 185));
  EXPECT_TRUE(fb().at(163, 185));
  EXPECT_TRUE(fb().at(160, 184));
  EXPECT_FALSE(fb().at(160, 183));
  con.select_graphics_screen();
  con.draw_circle(10, 10, 0);  // drawn with radius 1
  EXPECT_TRUE(fb().at(11, 10));
}

TEST_F(GraphicsTest, StyledBoxPattern10LightsThe13thAnd15thOfEvery16) {
  // Pattern 10 is 8 + 2, bits 3 and 1; with the highest of 16 bits at x = 0 they fall on x = 12
  // and 14.
  con.draw_styled_box(0, 50, 31, 50, 10);
  for (int x = 0; x < 32; ++x) EXPECT_EQ(fb().at(x, 50), x % 16 == 12 || x % 16 == 14) << x;
}

TEST_F(GraphicsTest, LineFromLastPointAndBoxSides) {
  con.draw_line(10, 10, 20, 10);
  con.draw_line_to(20, 20);
  EXPECT_TRUE(fb().at(20, 15));
  con.draw_box(100, 100, 110, 105);
  // The second line adds 10, its corner being lit already; the box has two sides of 11 and,
  // between them, two of 4.
  EXPECT_EQ(fb().lit(), 11 + 10 + 2 * 11 + 2 * 4);
  con.draw_point(300, 50);
  EXPECT_TRUE(fb().at(300, 50));
  con.draw_point(-5, 50);  // off the screen: ignored
}

TEST_F(GraphicsTest, PolylineGoesOnFromItsLastPoint) {
  con.draw_polyline({{10, 10}, {20, 10}, {20, 20}, {10, 20}});
  EXPECT_EQ(fb().lit(), 11 + 10 + 10);
  for (const auto& [x, y] : {std::pair{15, 10}, {20, 15}, {15, 20}}) EXPECT_TRUE(fb().at(x, y)) << x << "," << y;
  con.draw_line_to(10, 10);  // the pen stays at the last point
  EXPECT_TRUE(fb().at(10, 15));
}

TEST_F(GraphicsTest, CoordinatesRoundHalvesToEven) {
  // Rounding halves up would give row 63 instead of 62.
  con.draw_point(137.5, 62.5);
  EXPECT_TRUE(fb().at(138, 62));
}

TEST_F(GraphicsTest, LabelBlanksItsCells) {
  con.fill_box(250, 100, 300, 115);
  // Cells are 8 by 8 pixels: column 33 starts at x = 32 * 8 = 256 and row 14 at y = 13 * 8 = 104.
  con.set_cursor(14, 33);
  con.write_text("  ");
  for (int x = 256; x <= 271; ++x)
    for (int y = 104; y <= 111; ++y) ASSERT_FALSE(fb().at(x, y)) << x << "," << y;
  EXPECT_TRUE(fb().at(255, 104));
  EXPECT_TRUE(fb().at(272, 111));
  EXPECT_TRUE(fb().at(256, 112));
  EXPECT_EQ(con.cell(14, 33), ' ');
}

TEST_F(GraphicsTest, NewLineOnRow24ScrollsThePictureToo) {
  con.draw_point(5, 20);  // row 3 of the text grid
  con.draw_point(5, 195);  // row 25 stays
  // The new line moves rows 1 to 24 up by 8 pixels, so y = 20 becomes 12.
  con.set_cursor(24, 1);
  con.new_line();
  EXPECT_TRUE(fb().at(5, 12));
  EXPECT_FALSE(fb().at(5, 20));
  EXPECT_TRUE(fb().at(5, 195));
}

}  // namespace
}  // namespace console
