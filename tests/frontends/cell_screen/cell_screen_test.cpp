// What the front ends on a grid of character cells (the terminal, the
// Windows console) show and which keys they deliver.
#include <gtest/gtest.h>

#include <deque>

#include "console/console.h"
#include "frontends/cell_screen/cell_screen.h"
#include "frontends/scripted/scripted.h"
#include "outputs/checks_text.h"
#include "support/side_lines.h"

namespace console {
namespace {

using outputs::SideLine;
using frontends::below_screen;
using outputs::kAttentionNote;

TEST(Braille, EachDotStandsForAFourByTwoBlock) {
  // Cell row 3, column 5 covers x = 32..39, y = 16..23. Dots are numbered
  // down the left column (bits 0x01, 0x02, 0x04, 0x40) and the right column
  // (0x08, 0x10, 0x20, 0x80).
  struct Case {
    int dx, dy;
    char32_t dot;
  };
  const Case cases[] = {
      {0, 0, 0x01}, {3, 1, 0x01}, {0, 2, 0x02}, {2, 3, 0x02}, {1, 4, 0x04}, {3, 5, 0x04},
      {0, 6, 0x40}, {3, 7, 0x40}, {4, 0, 0x08}, {7, 1, 0x08}, {5, 2, 0x10}, {6, 3, 0x10},
      {4, 4, 0x20}, {7, 5, 0x20}, {4, 6, 0x80}, {7, 7, 0x80},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.dx << "," << k.dy);
    FrameBuffer fb;
    fb.set(32 + k.dx, 16 + k.dy);
    EXPECT_EQ(frontends::braille_cell(fb, 3, 5), 0x2800 + k.dot);
    // The neighbouring cells see nothing of it.
    EXPECT_EQ(frontends::braille_cell(fb, 3, 4), 0x2800u);
    EXPECT_EQ(frontends::braille_cell(fb, 3, 6), 0x2800u);
    EXPECT_EQ(frontends::braille_cell(fb, 2, 5), 0x2800u);
    EXPECT_EQ(frontends::braille_cell(fb, 4, 5), 0x2800u);
  }
}

TEST(Braille, CornerCellsAndFullCell) {
  FrameBuffer fb;
  fb.fill(0, 0, 7, 7);
  fb.set(639, 199);
  EXPECT_EQ(frontends::braille_cell(fb, 1, 1), 0x28FFu);
  EXPECT_EQ(frontends::braille_cell(fb, 25, 80), 0x2880u);
}

class ShownTest : public ::testing::Test {
 protected:
  frontends::ScriptKeys keys{""};
  Console con{keys};
};

TEST_F(ShownTest, TextScreenShowsCodePage437AsUnicode) {
  con.write_text("A\xED\xE5\xE7\xF8");
  EXPECT_EQ(frontends::shown_char(con, 1, 1), U'A');
  EXPECT_EQ(frontends::shown_char(con, 1, 2), U'\u03C6');  // diameter sign
  EXPECT_EQ(frontends::shown_char(con, 1, 3), U'\u03C3');
  EXPECT_EQ(frontends::shown_char(con, 1, 4), U'\u03C4');
  EXPECT_EQ(frontends::shown_char(con, 1, 5), U'\u00B0');
  EXPECT_EQ(frontends::shown_char(con, 1, 6), U' ');
}

TEST_F(ShownTest, GraphicsScreenShowsDrawingAsBrailleAndLabelsAsText) {
  con.select_graphics_screen();
  con.draw_line(0, 4, 639, 4);  // through the middle of row 1
  con.set_cursor(1, 3);
  con.write_text("L");
  con.draw_line(40, 0, 40, 199);  // a vertical line through the labelled row too
  con.set_cursor(1, 6);
  con.write_text("\xED");
  // Row 1 cells: dot row 3 (y = 4, 5) of both dot columns lit: 0x04 | 0x20.
  EXPECT_EQ(frontends::shown_char(con, 1, 1), 0x2800u + 0x24);
  EXPECT_EQ(frontends::shown_char(con, 1, 3), U'L');
  EXPECT_EQ(frontends::shown_char(con, 1, 6), U'\u03C6');
  // x = 40 is the left dot column of column 6; below the label it shows.
  EXPECT_EQ(frontends::shown_char(con, 2, 6), 0x2800u + 0x47);
  // Nothing drawn: a blank, not an empty braille character.
  EXPECT_EQ(frontends::shown_char(con, 10, 20), U' ');
}

TEST(Keys, CharactersAndEditingKeys) {
  struct Case {
    char32_t in;
    int key;
  };
  const Case cases[] = {
      {U'a', 'a'},           {U'7', '7'},          {U' ', kKeySpace},     {U'~', '~'},
      {8, kKeyBackspace},    {127, kKeyBackspace}, {U'\r', kKeyEnter},    {U'\n', kKeyEnter},
      {27, kKeyEsc},         {3, frontends::kQuitKey},        {U'\t', -1},           {1, -1},
      {U'\u03C6', 237},      {U'\u00E9', 130},     {U'\u00E7', 135},      {U'\u00C7', 128},
      {U'\u00B0', 248},      {U'\u00E3', -1},      {U'\u20AC', -1},       {0x85, -1},
      {U'\u2302', -1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(static_cast<unsigned>(k.in));
    EXPECT_EQ(frontends::key_from_terminal_character(k.in), k.key);
  }
}

TEST(Keys, EveryCodePage437CharacterCanBeTypedBack) {
  // What the screen shows for a character is read back as that character.
  frontends::ScriptKeys keys{""};
  Console con{keys};
  for (int c = 128; c < 256; ++c) {
    con.set_cursor(1, 1);
    con.write_text(std::string(1, static_cast<char>(c)));
    EXPECT_EQ(cp437_from_unicode(frontends::shown_char(con, 1, 1)), c) << c;
  }
}

TEST(Terminal, EnlargeRequestNamesBothSizes) {
  const std::string s = frontends::enlarge_request(20, 60);
  EXPECT_NE(s.find("80x24"), std::string::npos) << s;
  EXPECT_NE(s.find("60x20"), std::string::npos) << s;
}

TEST(Place, CentredWhenLargerOneRowShortFollowingTheCursorNowhereWhenSmaller) {
  struct Case {
    int lines, cols, cursor_row;
    frontends::ScreenPlace place;
    int below;
  };
  const Case cases[] = {
      {25, 80, 25, {true, 0, 0, 1, 25}, 0},    {30, 100, 1, {true, 2, 10, 1, 25}, 3},
      {26, 81, 25, {true, 0, 0, 1, 25}, 1},    {24, 80, 1, {true, 0, 0, 1, 24}, 0},
      {24, 80, 24, {true, 0, 0, 1, 24}, 0},    {24, 80, 25, {true, 0, 0, 2, 24}, 0},
      {24, 120, 25, {true, 0, 20, 2, 24}, 0},  {23, 80, 1, {false, 0, 0, 1, 25}, 0},
      {25, 79, 1, {false, 0, 0, 1, 25}, 0},    {0, 0, 1, {false, 0, 0, 1, 25}, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.cols << "x" << k.lines << " cursor on " << k.cursor_row);
    const frontends::ScreenPlace p = frontends::place_screen(k.lines, k.cols, k.cursor_row);
    EXPECT_EQ(p.fits, k.place.fits);
    if (!p.fits) continue;
    EXPECT_EQ(p.top, k.place.top);
    EXPECT_EQ(p.left, k.place.left);
    EXPECT_EQ(p.first, k.place.first);
    EXPECT_EQ(p.shown, k.place.shown);
    EXPECT_EQ(p.rows_below(k.lines), k.below);
    EXPECT_EQ(p.grid_row(k.cursor_row), k.place.top + k.cursor_row - k.place.first);
  }
}

TEST(Place, TheRowOutOfViewIsMarkedWhenItHoldsSomething) {
  frontends::ScriptKeys keys{""};
  Console con{keys};
  // Nothing on row 25: no mark at 80x24.
  EXPECT_FALSE(frontends::out_of_view_mark(con, frontends::place_screen(24, 80, 1), 80).shown);
  con.set_cursor(25, 1);
  con.write_text("tecle espaco");
  // The cursor on row 25: rows 2 to 25 shown; row 1 is blank, no mark.
  EXPECT_FALSE(frontends::out_of_view_mark(con, frontends::place_screen(24, 80, 25), 80).shown);
  // The cursor back on row 24: row 25 out of view, marked at the end of the
  // bottom row, in column 80 or right of the screen in a wider grid.
  frontends::RowMark m = frontends::out_of_view_mark(con, frontends::place_screen(24, 80, 24), 80);
  EXPECT_TRUE(m.shown);
  EXPECT_EQ(m.row, 23);
  EXPECT_EQ(m.col, 79);
  EXPECT_EQ(m.ch, U'\u25BC');
  m = frontends::out_of_view_mark(con, frontends::place_screen(24, 100, 24), 100);
  EXPECT_EQ(m.col, 90);
  con.set_cursor(1, 1);
  con.write_text("PRUMO");
  m = frontends::out_of_view_mark(con, frontends::place_screen(24, 80, 25), 80);
  EXPECT_TRUE(m.shown);
  EXPECT_EQ(m.row, 0);
  EXPECT_EQ(m.ch, U'\u25B2');
  // A whole screen shown: no mark.
  EXPECT_FALSE(frontends::out_of_view_mark(con, frontends::place_screen(25, 80, 25), 80).shown);
}

// A grid whose keys and size a test sets: kResize stands for a change of
// size, which makes the grid large enough or too small in turn.
class FakeGrid : public frontends::CellScreenKeys {
 public:
  static constexpr int kResize = -100;
  std::deque<int> typed;
  bool fits = true;
  int draws = 0;

 protected:
  void draw() override { ++draws; }
  int next_key(bool wait) override {
    if (typed.empty()) {
      if (!wait) return kNoKey;
      throw UserQuit{};
    }
    const int key = typed.front();
    typed.pop_front();
    if (key != kResize) return key;
    fits = !fits;
    return kResizeKey;
  }
  bool screen_fits() override { return fits; }
};

TEST(CellScreenKeys, KeysTypedWhileTooSmallAreDroppedAndAResizeRedraws) {
  FakeGrid grid;
  grid.fits = false;
  grid.typed = {'a', 'b', FakeGrid::kResize, 'c'};
  EXPECT_EQ(grid.read_key(), 'c');
  // Drawn before each of the four waits: 'a', 'b', the resize, 'c'.
  EXPECT_EQ(grid.draws, 4);
}

TEST(CellScreenKeys, AKeySeenWaitingIsTheNextKeyRead) {
  FakeGrid grid;
  EXPECT_FALSE(grid.key_waiting());
  grid.typed = {FakeGrid::kResize, FakeGrid::kResize, 'x', 'y'};
  EXPECT_TRUE(grid.key_waiting());
  EXPECT_TRUE(grid.key_waiting());  // still the same key
  EXPECT_EQ(grid.read_key(), 'x');
  EXPECT_EQ(grid.read_key(), 'y');
  EXPECT_THROW(grid.read_key(), UserQuit);
}

TEST(CellScreen, BelowTheScreenTheHintThenTheAttentionRows) {
  using support::not_met;
  using Side = std::vector<SideLine>;
  const Side two{not_met("ATENCAO a"), not_met("ATENCAO b")};
  const SideLine h = support::hint(std::string(frontends::kPauseHint)), blank = support::hint("");
  const SideLine n = support::note(std::string(kAttentionNote));
  struct Case {
    bool pausing;
    Side attention;
    int rows;
    Side want;
  };
  const Case cases[] = {
      {true, two, 0, {}},                                    // no row under the screen
      {false, {}, 5, {}},                                    // nothing to show
      {true, {}, 3, {h}},
      {true, two, 1, {h}},                                   // one row: the hint first
      {false, two, 1, {not_met("ATENCAO em 2 verificacoes; " + n.text)}},
      {true, two, 4, {h, not_met("ATENCAO a"), not_met("ATENCAO b"), n}},
      {false, two, 4, {blank, not_met("ATENCAO a"), not_met("ATENCAO b"), n}},  // the hint's row kept blank
      {true, two, 3, {h, not_met("ATENCAO em 2 verificacoes"), n}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pausing << " " << c.attention.size() << " in " << c.rows);
    EXPECT_EQ(frontends::below_screen(c.pausing, c.attention, c.rows), c.want);
  }
}

TEST(CellScreen, BelowTheScreenTheWarningOnTheLastAnswerAfterTheHint) {
  using support::not_met;
  using support::warning;
  using Side = std::vector<SideLine>;
  const Side two{not_met("ATENCAO a"), not_met("ATENCAO b")};
  const SideLine h = support::hint(std::string(frontends::kPauseHint)), blank = support::hint("");
  const SideLine n = support::note(std::string(kAttentionNote));
  const std::string w = "4,5 foi lido como 4: decimais com ponto, 4.5";
  const std::string long_w(70, 'w');
  struct Case {
    bool pausing;
    Side attention;
    int rows;
    std::string warning;
    Side want;
  };
  const Case cases[] = {
      {false, {}, 0, w, {}},
      {false, {}, 1, w, {warning(w)}},
      {false, two, 1, w, {warning(w)}},  // one row: the warning before the checks
      {true, two, 1, w, {warning(h.text + "   " + w)}},  // sharing the row, set off as the warning
      {true, two, 1, long_w, {h}},  // both do not fit: the hint
      {false, {}, 3, w, {blank, warning(w)}},
      {true, two, 2, w, {h, warning(w)}},
      {false, two, 5, w, {blank, warning(w), not_met("ATENCAO a"), not_met("ATENCAO b"), n}},
      {true, two, 4, w, {h, warning(w), not_met("ATENCAO em 2 verificacoes"), n}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pausing << " " << c.attention.size() << " in " << c.rows);
    EXPECT_EQ(frontends::below_screen(c.pausing, c.attention, c.rows, c.warning), c.want);
  }
}

}  // namespace
}  // namespace console
