// The elevated tank run through the menu: the rejected dimensions and the
// sketch as pixels.
#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "frontends/scripted/scripted.h"
#include "shell/menu.h"
#include "support/at_pause.h"
#include "support/cases.h"
#include "support/run_keys.h"

namespace {

TEST(CaixaRun, RejectedAnswersAreAskedAgainKeepingTheEarlierOnes) {
  // Key 4 opens the tank and 7 leaves the menu. One bad value sends the whole group back to be
  // typed again, so the good 2.5 is repeated after -3 is refused.
  const auto r = support::run_keys(
      "4\n150\n50\na\n0,3,5\n2.5,-3,5\n2.5,3,5\n12,6\n0,2\n12,2.5\n   7\n", true);
  EXPECT_EQ(r.status, 0);
  // Matched as one piece, so the order of the lines counts and nothing may be printed between a
  // refusal and the repeated question.
  EXPECT_NE(r.out.find("forneca na forma (A , L , C)? 0,3,5\n"
                       "A = 0 nao aceito: deve ser maior que zero\n"
                       "forneca na forma (A , L , C)? 2.5,-3,5\n"
                       "L = -3 nao aceito: deve ser maior que zero\n"
                       "forneca na forma (A , L , C)? 2.5,3,5\n"
                       "espessura estimada da laje 16\n"),
            std::string::npos);
  // 12 - 2 * 6 is exactly 0, the limit that is still refused. The answer 0,2 breaks that rule too
  // (0 - 4 < 0), but the message about EL must win.
  EXPECT_NE(r.out.find("forneca na forma (EL , CF)? 12,6\n"
                       "CF = 6 nao aceito com EL = 12: EL - 2 CF <= 0\n"
                       "forneca na forma (EL , CF)? 0,2\n"
                       "EL = 0 nao aceito: deve ser maior que zero\n"
                       "forneca na forma (EL , CF)? 12,2.5\n"),
            std::string::npos);
  // The same weight as Gc in the calculation test for 2.5, 3, 5, 12 and 2.5, which shows that A, L
  // and C outlived the refused EL and CF.
  EXPECT_NE(r.out.find("peso caixa cheia              54.95  t\n"), std::string::npos);
}

TEST(CaixaRun, PositionWithoutABarKeepsTheTableGoing) {
  // A = 5, L = 5, C = 10 m on 8 cm: the ring corner and the C-wall span need
  // more than bar 1 gives at 8 cm.
  const auto r = support::run_keys("4\n150\n50\na\n5,5,10\n8,1\n   7\n");
  EXPECT_EQ(r.status, 0);
  // Only the bar gives way to "sem solucao"; the area, the moment and the cut length are still
  // printed.
  EXPECT_EQ(support::dump_row(r.out, 1, 15),
            "              n 5        103.56        sem solucao    18.5       3128");
  // Two rows below n5, so the first failure did not end the table.
  EXPECT_EQ(support::dump_row(r.out, 1, 17),
            "              n 7        123.73        sem solucao    22.36      1028");
}

TEST(CaixaRun, SketchStaysInPlaceWithItsLabels) {
  frontends::ScriptKeys keys(support::case_file("caixa/example"));
  console::Console con(keys);
  support::AtPause grab(2);
  // Must come before run_program, which returns only when the whole session is over; an observer
  // added later would see no pause.
  con.add_observer(&grab);
  ASSERT_EQ(shell::run_program(con), 0);
  ASSERT_EQ(grab.graphics_pauses, 1);
  // Stops the test here if no picture was taken, as the pixels are dereferenced below.
  ASSERT_TRUE(grab.pixels);
  ASSERT_EQ(grab.mode, console::ScreenMode::kGraphics);

  // Points on a line are paired with blank ones near them, so a shifted or filled drawing fails as
  // well as a missing one: y = 10 lit and y = 9 dark fix the top side of the plan box to the
  // pixel.
  const struct {
    int x, y;
    bool on;
    const char* what;
  } points[] = {
      {20, 50, true, "portico 1 outer wall"},
      {20, 24, false, "above portico 1"},
      {400, 10, true, "corner of the plan box at the top of the picture"},
      {490, 10, true, "top side of the plan box"},
      {490, 9, false, "above the plan box"},
      {170, 50, true, "portico 2 outer wall"},
      {90, 190, true, "bottom bar of portico 1"},
      {590, 140, true, "ring bar n6 at the right"},
      {490, 120, true, "inner ring box"},
      {490, 140, false, "inside the inner ring box"},
      {25, 80, true, "column head of portico 1"},
  };
  for (const auto& p : points) {
    SCOPED_TRACE(p.what);
    EXPECT_EQ(grab.pixels->at(p.x, p.y), p.on);
  }
  // Labels where they belong, "n7" on row 24 included: nothing scrolled.
  std::vector<std::string> rows;
  // Only text closed by a line feed counts as a row, so the 25th row needs its own line feed as
  // well.
  for (std::size_t at = 0, nl; (nl = grab.text.find('\n', at)) != std::string::npos; at = nl + 1)
    rows.push_back(grab.text.substr(at, nl - at));
  ASSERT_EQ(rows.size(), 25u);
  // Rows and columns count from 1 as on the screen. substr throws if a row ends before the column
  // asked for, so rows must keep their width up to the labels.
  auto label_at = [&](int row, int col, int len) { return rows[row - 1].substr(col - 1, len); };
  EXPECT_EQ(label_at(5, 11, 2), "P1");
  EXPECT_EQ(label_at(5, 32, 2), "P2");
  EXPECT_EQ(label_at(5, 61, 1), "Q");
  EXPECT_EQ(label_at(14, 11, 2), "n1");
  EXPECT_EQ(label_at(21, 11, 2), "n2");
  EXPECT_EQ(label_at(14, 31, 2), "n3");
  EXPECT_EQ(label_at(21, 31, 2), "n4");
  EXPECT_EQ(label_at(18, 60, 2), "n5");
  EXPECT_EQ(label_at(18, 46, 2), "n6");
  EXPECT_EQ(label_at(17, 76, 2), "n6");
  EXPECT_EQ(label_at(11, 60, 2), "n7");
  EXPECT_EQ(label_at(24, 60, 2), "n7");
  // A label replaces the pixels of its cells: "n7" on row 24 blanks the
  // bottom bar of the ring under it (y = 184 to 191 at x = 472 to 487).
  EXPECT_FALSE(grab.pixels->at(480, 180 + 8));
}

}  // namespace
