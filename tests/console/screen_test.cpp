// Cursor rules of the text console: fit, wrap, tab, zones, scrolling, set cursor.
#include <gtest/gtest.h>

#include "console/console.h"
#include "frontends/scripted/scripted.h"
#include "outputs/screen_dump.h"

namespace console {
namespace {

class ScreenTest : public ::testing::Test {
 protected:
  frontends::ScriptKeys keys{""};
  // Declared after `keys` because members are initialised in declaration order and the console is
  // built from it.
  Console con{keys};
};

TEST_F(ScreenTest, TextThatDoesNotFitStartsOnTheNextRow) {
  con.set_cursor(1, 75);
  con.write_text("0123456789");
  EXPECT_EQ(con.row(), 2);
  EXPECT_EQ(con.cell(2, 1), '0');
  con.set_cursor(5, 75);
  con.write_text("abcdef");
  EXPECT_EQ(con.cell(5, 80), 'f');
  EXPECT_EQ(con.row(), 5);  // waiting on the phantom column
  con.write_text("g");
  EXPECT_EQ(con.cell(6, 1), 'g');
}

TEST_F(ScreenTest, FullRowThenNewLineLeavesNoEmptyRow) {
  con.write_text(std::string(80, 'x'));
  // The cursor still waits on row 1 after its 80th character; had it wrapped already, "y" would
  // land on row 3.
  con.new_line();
  con.write_text("y");
  EXPECT_EQ(con.cell(2, 1), 'y');
}

TEST_F(ScreenTest, TextLongerThanARowWraps) {
  con.set_cursor(1, 10);
  // Columns 10 to 80 take 71 characters, leaving 29 for row 2.
  con.write_text(std::string(100, 'z'));
  EXPECT_EQ(con.cell(1, 10), 'z');
  EXPECT_EQ(con.cell(2, 29), 'z');
  EXPECT_EQ(con.cell(2, 30), ' ');
}

TEST_F(ScreenTest, Tab) {
  con.tab(12);
  EXPECT_EQ(con.col(), 12);
  EXPECT_EQ(con.row(), 1);
  con.set_cursor(3, 20);
  con.tab(12);
  EXPECT_EQ(con.row(), 4);
  EXPECT_EQ(con.col(), 12);
  con.tab(95);  // ((95 - 1) mod 80) + 1 = 15
  EXPECT_EQ(con.col(), 15);
  // Column 15 lay ahead of 12, so the previous tab stayed on row 4; column 1 lies behind 15.
  con.tab(300);  // out of range: column 1, so a new line
  EXPECT_EQ(con.row(), 5);
  EXPECT_EQ(con.col(), 1);
}

TEST_F(ScreenTest, NextZone) {
  con.next_zone();
  EXPECT_EQ(con.col(), 15);
  con.set_cursor(1, 43);
  con.next_zone();
  EXPECT_EQ(con.col(), 57);
  // Zones start 14 columns apart, the last at 57, so from column 60 the next zone is on a new row.
  con.set_cursor(2, 60);
  con.next_zone();
  EXPECT_EQ(con.row(), 3);
  EXPECT_EQ(con.col(), 1);
}

TEST_F(ScreenTest, NewLineScrollsRowsOneTo24AndKeepsRow25) {
  con.set_cursor(1, 1);
  con.write_text("top");
  con.set_cursor(2, 1);
  con.write_text("second");
  con.set_cursor(25, 1);
  con.write_text("status");
  con.set_cursor(24, 1);
  con.write_text("bottom");
  con.new_line();
  EXPECT_EQ(con.row(), 24);
  EXPECT_EQ(con.cell(1, 1), 's');   // old row 2
  EXPECT_EQ(con.cell(23, 1), 'b');  // old row 24
  EXPECT_EQ(con.cell(24, 1), ' ');
  EXPECT_EQ(con.cell(25, 1), 's');  // row 25 kept
  con.set_cursor(25, 1);
  con.new_line();  // from row 25 too
  EXPECT_EQ(con.row(), 24);
  EXPECT_EQ(con.cell(25, 1), 's');
}

TEST_F(ScreenTest, WritingPastColumn80OnRow25ContinuesOnAFreshRow24) {
  con.set_cursor(25, 78);
  con.write_text("abcd");  // does not fit: new line first, from row 25
  EXPECT_EQ(con.row(), 24);
  EXPECT_EQ(con.cell(24, 1), 'a');
}

TEST_F(ScreenTest, SetCursorOffTheScreenIsFatal5) {
  // Each pair is one step outside rows 1 to 25 or columns 1 to 80.
  for (auto [r, c] : {std::pair{0, 1}, {26, 1}, {1, 0}, {1, 81}}) {
    try {
      con.set_cursor(r, c);
      ADD_FAILURE() << r << "," << c;
    } catch (const Fatal& f) {
      EXPECT_EQ(f.code, 5);
      EXPECT_TRUE(f.off_screen);  // told apart from a square root of a negative
    }
  }
}

TEST_F(ScreenTest, WriteNumberUsesThePrintForm) {
  con.write_text("P=");
  con.write_number(Ext(45));
  con.write_text("|");
  EXPECT_EQ(screen_text(con).substr(0, 7), "P= 45 |");
}

TEST_F(ScreenTest, FatalLineIsWrittenOnANewLine) {
  con.write_text("abc");
  con.write_fatal(Fatal{11, 1234});
  EXPECT_EQ(screen_text(con).substr(0, 31), "abc\nError 11  at pgm-ctr: 1234\n");
}

TEST_F(ScreenTest, DumpFormat) {
  con.write_text("\xed 1/2");  // the diameter sign is UTF-8 in the dump
  const std::string d = outputs::screen_dump(con, 3);
  EXPECT_EQ(d.substr(0, 26), "=== screen 3 text\n\xcf\x86 1/2\n\n");
  int lines = 0;
  for (char ch : d) lines += ch == '\n';
  EXPECT_EQ(lines, 26);
}

}  // namespace
}  // namespace console
