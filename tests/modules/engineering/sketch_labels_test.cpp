// The two kinds of sketch label: one leaves its line open, the other ends it
// and, on row 24, scrolls the screen.
#include "modules/engineering/sketch_labels.h"

#include <gtest/gtest.h>

#include <string>

#include "frontends/scripted/scripted.h"

namespace engineering {
namespace {

class SketchLabels : public testing::Test {
 protected:
  // The text of `row` from column `col`, `n` cells.
  std::string cells(int row, int col, int n) const {
    std::string s;
    for (int c = col; c < col + n; ++c) s += static_cast<char>(con.cell(row, c));
    return s;
  }
  frontends::ScriptKeys keys{""};
  console::Console con{keys};
};

TEST_F(SketchLabels, InPlaceOnRow24LeavesThePictureWhereItIs) {
  label_in_place(con, 1, 1, "P1");
  label_in_place(con, 24, 60, "n7");
  EXPECT_EQ(cells(1, 1, 2), "P1");
  EXPECT_EQ(cells(24, 60, 2), "n7");
  EXPECT_EQ(con.row(), 24);
  EXPECT_EQ(con.col(), 62);
}

TEST_F(SketchLabels, LineOnRow24ScrollsTheScreenUpOneRow) {
  label_line(con, 1, 1, {"NT"});
  label_line(con, 24, 11, {"L1"});
  EXPECT_EQ(cells(1, 1, 2), "  ");
  EXPECT_EQ(cells(23, 11, 2), "L1");
  EXPECT_EQ(con.row(), 24);
  EXPECT_EQ(con.col(), 1);
}

TEST_F(SketchLabels, LineWritesEachItemOnItsOwn) {
  // "ab" fits in columns 78 and 79; "cd" would cross column 80 and starts
  // the next row, as one text "abcd" would not.
  label_line(con, 5, 78, {"ab", "cd"});
  EXPECT_EQ(cells(5, 78, 3), "ab ");
  EXPECT_EQ(cells(6, 1, 2), "cd");
  EXPECT_EQ(con.row(), 7);
}

}  // namespace
}  // namespace engineering
