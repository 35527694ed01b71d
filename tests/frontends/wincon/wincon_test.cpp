// What the Windows console front end writes on the console and which keys
// it reads from the console's key events (the parts that call nothing of
// the system, checked on every system).
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>

#include "console/charset.h"
#include "console/console.h"
#include "frontends/cell_screen/cell_screen.h"
#include "frontends/scripted/scripted.h"
#include "frontends/wincon/console_frame.h"
#include "frontends/wincon/console_keys.h"
#include "support/side_lines.h"

namespace console {
namespace {

using outputs::SideLine;

// The number of characters (not bytes) of a UTF-8 row.
std::size_t characters(const std::string& row) { return decode_utf8(row).size(); }

// Keys that hand the console to `at_key` at every key read, then Enter.
class WatchingKeys : public KeySource {
 public:
  std::function<void()> at_key;
  int read_key() override {
    if (at_key) at_key();
    return kKeyEnter;
  }
};

TEST(ConsoleFrame, ScreenCentredInALargerConsoleEveryRowItsWholeWidth) {
  frontends::ScriptKeys keys{""};
  Console con{keys};
  con.write_text("PRUMO");
  con.set_cursor(25, 76);
  con.write_text("fim");
  const frontends::ConsoleFrame f = frontends::console_frame(con, 30, 100);
  ASSERT_EQ(f.rows.size(), 30u);
  for (const std::string& row : f.rows) EXPECT_EQ(characters(row), 100u);
  // (30 - 25) / 2 = 2 rows above, (100 - 80) / 2 = 10 columns to the left.
  EXPECT_EQ(f.rows[0], std::string(100, ' '));
  EXPECT_EQ(f.rows[1], std::string(100, ' '));
  EXPECT_EQ(f.rows[2].substr(0, 15), std::string(10, ' ') + "PRUMO");
  EXPECT_EQ(f.rows[26].substr(85), "fim" + std::string(12, ' '));
  EXPECT_EQ(f.rows[27], std::string(100, ' '));
  EXPECT_FALSE(f.cursor_shown);  // no line is being read
}

TEST(ConsoleFrame, BelowTheScreenTheHintAndTheAttentionRowsInBoldCutToTheWidth) {
  frontends::ScriptKeys keys{""};
  Console con{keys};
  const std::string long_row = "ATENCAO " + std::string(100, 'x');
  const std::string hint(frontends::kPauseHint);
  // A console of 31 rows by 90 columns: 3 rows above, 3 below, 5 columns left.
  const frontends::ConsoleFrame f = frontends::console_frame(
      con, 31, 90,
      {support::hint(hint), support::not_met(long_row), support::remedy("ATENCAO r"), support::note("cortada")});
  ASSERT_EQ(f.rows.size(), 31u);
  EXPECT_EQ(f.rows[28], std::string(5, ' ') + hint + std::string(90 - 5 - hint.size(), ' '));
  EXPECT_EQ(f.rows[29], std::string(5, ' ') + "\x1b[1m" + long_row.substr(0, 85) + "\x1b[0m");
  // Bold by its kind, not by its text.
  EXPECT_EQ(f.rows[30], std::string(5, ' ') + "ATENCAO r" + std::string(85 - 9, ' '));
}

TEST(ConsoleFrame, ExactlyTheScreensSizeHasNoMargin) {
  frontends::ScriptKeys keys{""};
  Console con{keys};
  con.set_cursor(25, 80);
  con.write_text("Z");
  const frontends::ConsoleFrame f = frontends::console_frame(con, 25, 80);
  ASSERT_EQ(f.rows.size(), 25u);
  EXPECT_EQ(f.rows[24], std::string(79, ' ') + "Z");
}

TEST(ConsoleFrame, CursorAtTheInputWhileALineIsRead) {
  WatchingKeys keys;
  Console con{keys};
  frontends::ConsoleFrame seen;
  keys.at_key = [&] { seen = frontends::console_frame(con, 31, 90); };
  con.set_cursor(4, 1);
  std::string answer;
  con.input("nome", {answer});
  // "nome? " on row 4: the cursor after it, at column 7; the screen's top
  // row is console row 3, its first column console column 5.
  EXPECT_TRUE(seen.cursor_shown);
  EXPECT_EQ(seen.cursor_row, 3 + 4 - 1);
  EXPECT_EQ(seen.cursor_col, 5 + 7 - 1);
}

TEST(ConsoleFrame, GraphicsInBrailleWithTheLabelsAsText) {
  frontends::ScriptKeys keys{""};
  Console con{keys};
  con.select_graphics_screen();
  con.draw_line(0, 4, 639, 4);
  con.set_cursor(1, 3);
  con.write_text("L\xED");
  const frontends::ConsoleFrame f = frontends::console_frame(con, 25, 80);
  const std::u32string row = decode_utf8(f.rows[0]);
  ASSERT_EQ(row.size(), 80u);
  EXPECT_EQ(row[0], 0x2800u + 0x24);
  EXPECT_EQ(row[2], U'L');
  EXPECT_EQ(row[3], U'\u03C6');
  EXPECT_EQ(row[79], 0x2800u + 0x24);
  EXPECT_EQ(f.rows[1], std::string(80, ' '));
}

TEST(ConsoleFrame, SmallerConsoleShowsTheRequestAlone) {
  frontends::ScriptKeys keys{""};
  Console con{keys};
  con.write_text("PRUMO");
  struct Case {
    int lines, cols;
  };
  for (const Case& k : {Case{20, 60}, Case{30, 79}, Case{23, 120}, Case{9, 12}}) {
    SCOPED_TRACE(testing::Message() << k.cols << "x" << k.lines);
    const frontends::ConsoleFrame f = frontends::console_frame(con, k.lines, k.cols);
    ASSERT_EQ(f.rows.size(), static_cast<std::size_t>(k.lines));
    std::string request = frontends::enlarge_request(k.lines, k.cols);
    request.resize(static_cast<std::size_t>(k.cols), ' ');
    for (int y = 0; y < k.lines; ++y)
      EXPECT_EQ(f.rows[y], y == k.lines / 2 ? request : std::string(k.cols, ' ')) << y;
    EXPECT_FALSE(f.cursor_shown);
  }
}

TEST(ConsoleFrame, TwentyFourRowsFollowTheCursorAndMarkTheRowOutOfView) {
  frontends::ScriptKeys keys{""};
  Console con{keys};
  con.write_text("PRUMO");
  con.set_cursor(25, 1);
  con.write_text("ultima");
  // The cursor on row 25: rows 2 to 25, row 1's text marked at the top.
  frontends::ConsoleFrame f = frontends::console_frame(con, 24, 80);
  ASSERT_EQ(f.rows.size(), 24u);
  EXPECT_EQ(f.rows[23].substr(0, 6), "ultima");
  EXPECT_EQ(f.rows[0], std::string(79, ' ') + "\x1b[7m\u25B2\x1b[0m");
  // Back on row 1: rows 1 to 24, row 25's text marked right of the screen.
  con.set_cursor(1, 6);
  f = frontends::console_frame(con, 24, 81);
  EXPECT_EQ(f.rows[0].substr(0, 5), "PRUMO");
  EXPECT_EQ(f.rows[23], std::string(80, ' ') + "\x1b[7m\u25BC\x1b[0m");
}

TEST(ConsoleFrame, NoConsoleNoRows) {
  frontends::ScriptKeys keys{""};
  Console con{keys};
  EXPECT_TRUE(frontends::console_frame(con, 0, 0).rows.empty());
}

std::deque<int> keys_of(std::initializer_list<frontends::ConsoleKeyEvent> events) {
  frontends::ConsoleKeyReader reader;
  std::deque<int> keys;
  for (const frontends::ConsoleKeyEvent& e : events) reader.feed(e, keys);
  return keys;
}

TEST(ConsoleKeys, EachEventAsTheKeyboardsKey) {
  struct Case {
    const char* what;
    frontends::ConsoleKeyEvent event;
    std::deque<int> keys;
  };
  const Case cases[] = {
      {"letter", {true, 1, 'A', u'a'}, {'a'}},
      {"digit", {true, 1, '7', u'7'}, {'7'}},
      {"space bar", {true, 1, ' ', u' '}, {kKeySpace}},
      {"Esc with character 27", {true, 1, frontends::kVkEscape, 27}, {kKeyEsc}},
      {"Esc with character 0", {true, 1, frontends::kVkEscape, 0}, {kKeyEsc}},
      {"Backspace", {true, 1, frontends::kVkBack, 8}, {kKeyBackspace}},
      {"Left arrow", {true, 1, frontends::kVkLeft, 0}, {kKeyLeft}},
      {"Enter", {true, 1, frontends::kVkReturn, 13}, {kKeyEnter}},
      {"Ctrl-C", {true, 1, 'C', 3}, {frontends::kQuitKey}},
      {"Ctrl-C held down ends once", {true, 4, 'C', 3}, {frontends::kQuitKey}},
      {"a key held down", {true, 3, 'X', u'x'}, {'x', 'x', 'x'}},
      {"let go", {false, 1, 'A', u'a'}, {}},
      {"Shift", {true, 1, 0x10, 0}, {}},
      {"other arrow", {true, 1, 0x26, 0}, {}},
      {"function key", {true, 1, 0x70, 0}, {}},
      {"Tab", {true, 1, 0x09, u'\t'}, {}},
      {"accented letter of code page 437", {true, 1, 0, u'\u00E9'}, {130}},
      {"diameter sign", {true, 1, 0, u'\u03C6'}, {237}},
      {"a letter code page 437 lacks", {true, 1, 0, u'\u00E3'}, {}},
      {"Alt code, as Alt is let go", {false, 1, frontends::kVkMenu, u'\u00E7'}, {135}},
      {"Alt let go alone", {false, 1, frontends::kVkMenu, 0}, {}},
      {"a lone second half of a pair", {true, 1, 0, 0xDC00}, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    EXPECT_EQ(keys_of({k.event}), k.keys);
  }
}

TEST(ConsoleKeys, ACharacterBeyondTheBasicPlaneIsNoKeyAndSpoilsNoOther) {
  // U+1F600 arrives as D83D DE00; the letter after it is read.
  EXPECT_EQ(keys_of({{true, 1, 0, 0xD83D}, {true, 1, 0, 0xDE00}, {true, 1, 'B', u'b'}}),
            std::deque<int>{'b'});
  // A first half not followed by its second: the next key stands.
  EXPECT_EQ(keys_of({{true, 1, 0, 0xD83D}, {true, 1, 'B', u'b'}}), std::deque<int>{'b'});
}

}  // namespace
}  // namespace console
