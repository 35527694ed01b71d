// The printer: 80 positions, its own print position, CR LF line ends.
#include "console/printer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "support/removed_at_end.h"

namespace console {
namespace {

// Checks the printer's layout in memory first, then the spool file on disk. The Printer turns
// text, tabs and numbers into bytes and passes them to whatever port was set, here either this
// recorder or a SpoolFile. CR LF arrives through send like other bytes, while end_of_line only
// marks that a line is complete.
struct Capture : PrinterPort {
  std::string bytes;
  int lines = 0;
  void send(std::string_view b) override { bytes.append(b); }
  void end_of_line() override { ++lines; }
};

TEST(Printer, TextNumberTabAndNewLine) {
  Capture port;
  Printer p;
  p.set_port(&port);
  p.write_text("no");
  p.tab(10);
  p.write_number(Ext(2));
  p.new_line();
  EXPECT_EQ(port.bytes, "no        2 \r\n");
  EXPECT_EQ(p.position(), 0);
}

TEST(Printer, PositionEightyEndsTheLineAndLongItemsMoveDown) {
  Capture port;
  Printer p;
  p.set_port(&port);
  p.write_text(std::string(80, 'x'));
  EXPECT_EQ(port.lines, 1);
  EXPECT_EQ(p.position(), 0);
  // Columns count from 1 and position() from 0, so this sends 74 blanks.
  p.tab(75);
  p.write_text("abcdefgh");  // does not fit in the 6 positions left
  // Skips the 80 x's with their CR LF, 82 bytes, and the 74 blanks.
  EXPECT_EQ(port.bytes.substr(82 + 74), "\r\nabcdefgh");
  p.tab(5);  // before the position: a new line first
  EXPECT_EQ(p.position(), 4);
}

TEST(SpoolFile, AppendsAndFlushesEveryLine) {
  const std::string path =
      ::testing::TempDir() + "/spool-test-" + std::to_string(std::random_device{}()) + ".txt";
  std::remove(path.c_str());
  const RemovedAtEnd removed{path};
  {
    SpoolFile spool(path);
    Printer p;
    p.set_port(&spool);
    p.write_text("linha 1");
    p.new_line();
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    EXPECT_EQ(s.str(), "linha 1\r\n");  // on disk before the program ends
    // Left without a line end: closing the block destroys the spool, and the text must reach the
    // file with no CR LF added.
    p.write_text("resto");
  }
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  EXPECT_EQ(s.str(), "linha 1\r\nresto");
}

TEST(SpoolFile, CannotOpenIsFatal24) {
  // The constructor stands outside the try because it must not throw; the missing folder shows
  // only at the first send.
  SpoolFile spool("/nonexistent-folder/x/y.txt");
  try {
    spool.send("a");
    ADD_FAILURE();
  } catch (const Fatal& f) {
    EXPECT_EQ(f.code, 24);
  }
}

}  // namespace
}  // namespace console
