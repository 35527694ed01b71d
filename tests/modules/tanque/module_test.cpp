// The lower tank run through the menu: the rejected answers, the sketch as
// pixels and the summary screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "frontends/scripted/scripted.h"
#include "shell/menu.h"
#include "support/at_pause.h"
#include "support/cases.h"
#include "support/run_keys.h"

namespace {

// Prof = 0 and CF = -1 are refused in turn, and the script then retypes the whole group at the
// same prompt, not just the bad number. The menu choice and material are keyed once, so they must
// survive both refusals.
TEST(TanqueRun, RejectedAnswersAreAskedAgainKeepingTheEarlierOnes) {
  const auto r = support::run_keys(
      "5\n150\n50\na\n5,3,0\n5,3,2.5\n12,-1\n12,2.5\n   7\n", true);
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("forneca na forma em (m) [Comp , Larg , Prof]? 5,3,0\n"
                       "Prof = 0 nao aceito: deve ser maior que zero\n"
                       "forneca na forma em (m) [Comp , Larg , Prof]? 5,3,2.5\n"
                       "esp.laje calculada= 15  cm\n"),
            std::string::npos);
  EXPECT_NE(r.out.find("CF = -1 nao aceito: deve ser maior que zero\n"), std::string::npos);
  // Prof - gv = 2.5 - 1.1 = 1.4, held just below 1.4 in single precision and cut to 1.39. It comes
  // out only if the retyped 2.5 replaced the refused 0.
  EXPECT_NE(r.out.find("profundidade do dreno (ND) 1.39 (m)\n"), std::string::npos);
}

TEST(TanqueRun, SketchWithItsLabels) {
  frontends::ScriptKeys keys(support::case_file("tanque/example"));
  console::Console con(keys);
  support::AtPause grab(2);
  // The observer must be attached before the run, because it copies the pixels and text at a pause
  // inside run_program. The asserts below stop the test before a missing copy is dereferenced.
  con.add_observer(&grab);
  ASSERT_EQ(shell::run_program(con), 0);
  ASSERT_EQ(grab.graphics_pauses, 1);
  ASSERT_TRUE(grab.pixels);
  ASSERT_EQ(grab.mode, console::ScreenMode::kGraphics);

  // Some lit points have a dark neighbour to pin an edge: y = 25 against 24 for the ground line, x
  // = 45 against 51 for the drain level.
  const struct {
    int x, y;
    bool on;
    const char* what;
  } points[] = {
      {50, 70, true, "outer wall of the section across the width"},
      {125, 60, true, "inner bottom face of that section"},
      {400, 75, true, "outer bottom of the section along the length"},
      {300, 175, true, "outer line of the plan"},
      {300, 130, false, "inside the plan's inner line"},
      {600, 125, true, "corner bar"},
      {25, 25, true, "ground level"},
      {25, 24, false, "above the ground level"},
      {45, 52, true, "drain level, filled"},
      {51, 52, false, "right of the drain level"},
  };
  for (const auto& p : points) {
    SCOPED_TRACE(p.what);
    EXPECT_EQ(grab.pixels->at(p.x, p.y), p.on);
  }
  std::vector<std::string> rows;
  for (std::size_t at = 0, nl; (nl = grab.text.find('\n', at)) != std::string::npos; at = nl + 1)
    rows.push_back(grab.text.substr(at, nl - at));
  ASSERT_EQ(rows.size(), 25u);
  // Rows and columns count from 1, so {6, 12} reads rows[5] from offset 11.
  const struct {
    int row, col;
    const char* text;
  } labels[] = {
      {2, 16, "P1"},  {7, 16, "N1"},  {6, 12, "N3"},  {6, 19, "N3"},
      {2, 50, "P2"},  {7, 50, "N2"},  {6, 37, "N4"},  {6, 62, "N4"},
      {18, 37, "Q3"}, {16, 37, "N6"}, {20, 37, "N6"}, {18, 25, "N5"},
      {18, 49, "N5"}, {14, 60, "adicional"}, {15, 60, "de cantos"},
      {2, 1, "NT"},   {6, 2, "ND"},
  };
  for (const auto& l : labels) {
    SCOPED_TRACE(l.text);
    const std::string& line = rows[l.row - 1];
    EXPECT_EQ(line.substr(l.col - 1, std::string(l.text).size()), l.text);
  }
}

}  // namespace
