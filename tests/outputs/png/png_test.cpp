// Pictures of the graphics screen.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "console/console.h"
#include "console/picture_geometry.h"
#include "frontends/scripted/scripted.h"
#include "outputs/png/png_writer.h"
#include "support/png_reader.h"

namespace console {
namespace {

namespace fs = std::filesystem;
using support::Picture;
using support::read_png;

// Draws on a scripted console, saves the frame buffer as PNG and reads the file back to compare it
// pixel by pixel. Pictures come from write_png called directly, or from a PngExporter that has to
// be added to the console as an observer before the pauses it should record. Files go to dir, a
// folder made afresh for the test in SetUp and removed in TearDown.
class PngTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process number and test name together keep programs running side by side, and the tests
    // within one, out of each other's files.
    dir = fs::temp_directory_path() /
          ("prumo-png-" + std::to_string(getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // The picture must be the frame buffer, every screen row repeated.
  static void expect_picture_of(const Picture& pic, const FrameBuffer& fb) {
    // A failed ASSERT leaves only this helper, not the calling test; here it keeps the loops off a
    // picture that was not read or has another size.
    ASSERT_EQ(pic.error, "");
    ASSERT_EQ(pic.width, 640);
    ASSERT_EQ(pic.height, 480);
    int lit = 0;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) {
        ASSERT_EQ(pic.lit(x, y), fb.at(x, y * 200 / 480)) << x << "," << y;
        lit += pic.lit(x, y);
      }
    // Two blank pictures would match everywhere, so something must be lit.
    EXPECT_GT(lit, 0);
  }

  fs::path dir;
};

TEST_F(PngTest, PictureHoldsTheLitPixelsOfTheFrameBuffer) {
  frontends::ScriptKeys keys{""};
  Console con{keys};
  con.select_graphics_screen();
  con.draw_line(50, 130, 550, 145);
  con.draw_box(10, 10, 630, 190);
  con.draw_circle(320, 100, 60);
  con.fill_box(0, 199, 639, 199);  // the bottom row, to catch a lost last row
  con.set_cursor(14, 33);
  con.write_text("\xED 10 c/ 15");
  const std::string path = (dir / "one.png").string();
  ASSERT_EQ(outputs::write_png(path, con.pixels()), "");
  expect_picture_of(read_png(path), con.pixels());
}

TEST_F(PngTest, PixelsAreTwoPointFourTimesTallerThanWide) {
  // 5 screen rows fill 12 picture rows: rows repeat 3, 2, 3, 2, 2 times.
  int repeats[200] = {};
  for (int y = 0; y < 480; ++y) ++repeats[screen_row_of_picture_row(y)];
  for (int r = 0; r < 200; ++r) {
    SCOPED_TRACE(r);
    EXPECT_TRUE(repeats[r] == 2 || repeats[r] == 3);
  }
  // The 2-or-3 test alone would accept all 80 threes bunched at the top; 12 in every group of five
  // spreads them evenly.
  for (int r = 0; r < 200; r += 5)
    EXPECT_EQ(repeats[r] + repeats[r + 1] + repeats[r + 2] + repeats[r + 3] + repeats[r + 4], 12);
}

TEST_F(PngTest, OnePicturePerGraphicsPause) {
  // Pauses on the graphics screen are numbered 1, 2, ...; a pause on the text
  // screen writes nothing.
  frontends::ScriptKeys keys{"   "};
  Console con{keys};
  std::ostringstream messages;
  // The folder and its missing parent are made on first use.
  outputs::PngExporter png((dir / "run" / "pictures").string(), messages);
  con.add_observer(&png);
  con.select_graphics_screen();
  con.draw_line(0, 0, 639, 199);
  // The first file is compared with the screen as it stood at the first pause; the box comes
  // later.
  FrameBuffer first = con.pixels();
  con.pause();
  con.select_text_screen();
  con.line("texto");
  con.pause();
  con.select_graphics_screen();
  con.fill_box(100, 50, 200, 60);
  con.pause();
  EXPECT_EQ(messages.str(), "");
  EXPECT_EQ(png.written(), 2);
  expect_picture_of(read_png((dir / "run" / "pictures" / "prumo-1.png").string()), first);
  expect_picture_of(read_png((dir / "run" / "pictures" / "prumo-2.png").string()), con.pixels());
  // Had the text pause used up a number, the second drawing would be in this file.
  EXPECT_FALSE(fs::exists(dir / "run" / "pictures" / "prumo-3.png"));
}

TEST_F(PngTest, FolderThatCannotBeWrittenGivesOneMessageAndTheRunGoesOn) {
  // A plain file where the folder should be: no folder can be made there.
  const fs::path blocked = dir / "blocked";
  std::ofstream(blocked) << "x";
  frontends::ScriptKeys keys{"  "};
  Console con{keys};
  std::ostringstream messages;
  outputs::PngExporter png(blocked.string(), messages);
  con.add_observer(&png);
  con.select_graphics_screen();
  con.draw_line(0, 0, 639, 199);
  con.pause();
  con.pause();
  EXPECT_TRUE(png.failed());
  EXPECT_EQ(png.written(), 0);
  const std::string m = messages.str();
  EXPECT_NE(m.find("prumo: nao foi possivel gravar a figura " + blocked.string() + "/prumo-1.png"),
            std::string::npos)
      << m;
  // An empty text would pass here too, since npos equals 0 - 1, so the search above is needed as
  // well.
  EXPECT_EQ(m.find('\n'), m.size() - 1) << "one message only: " << m;
}

TEST_F(PngTest, UnreadableFileIsReported) {
  const fs::path bad = dir / "bad.png";
  std::ofstream(bad) << "not a picture";
  EXPECT_NE(read_png(bad.string()).error, "");
  // write_png does not make missing folders, while PngExporter makes its own.
  EXPECT_NE(outputs::write_png((dir / "no" / "such" / "folder.png").string(), FrameBuffer{}), "");
}

}  // namespace
}  // namespace console
