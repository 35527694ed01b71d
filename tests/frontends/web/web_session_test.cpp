// The web session's front end: the keys typed in the page as the program's
// keys, and the frames of the screen and the checks it sends.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "frontends/web/web_session.h"
#include "frontends/scripted/scripted.h"
#include "outputs/checks_text.h"

namespace {

// The whole text waits in the pipe with its write end closed before the first key is read, so the
// reader meets the end of the input instead of blocking.
TEST(WebKeys, TheTypedTextAsTheProgramsKeys) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  // 511 letters put the two bytes of the phi on both sides of a read.
  const std::string text =
      std::string(511, 'a') + "\xCF\x86" "b\r\nc\x08\x7f\x1b\xC3\xA3\t\xFF" "d";
  ASSERT_EQ(::write(fds[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
  ::close(fds[1]);
  frontends::web::SessionFrontEnd front(fds[0], -1);
  std::vector<int> keys;
  // The loop has no exit of its own: read_key must throw at the end of the input, and the keys
  // gathered until then are kept for the comparison.
  EXPECT_THROW(
      for (;;) keys.push_back(front.read_key()), console::UserQuit);  // at the end of the keys
  ::close(fds[0]);
  std::vector<int> want(511, 'a');
  // CR LF counts as one Enter, and both 08 and 7F are Backspace. The a with tilde, the tab and the
  // stray byte FF give no key, and the 'd' after them is still read.
  want.insert(want.end(), {console::kDiameterSign, 'b', console::kKeyEnter, 'c',
                           console::kKeyBackspace, console::kKeyBackspace, console::kKeyEsc, 'd'});
  EXPECT_EQ(keys, want);
}

TEST(WebFrame, CellsTextCursorAndPixels) {
  frontends::ScriptKeys keys("");
  console::Console con(keys);
  // Rows and columns count from 1. "AB" written at row 2, column 3 leaves the cursor at column 5,
  // and its cells lie at 80 + 2 and 80 + 3 past the 6 header bytes.
  con.set_cursor(2, 3);
  con.write_text("AB");
  auto f = frontends::web::screen_frame(con, frontends::web::Waiting::kPause, 4);
  ASSERT_EQ(f.size(), frontends::web::kScreenHeader + frontends::web::kCellBytes + 2 + console::screen_text(con).size());
  EXPECT_EQ(f[0], 'T');
  EXPECT_EQ(f[1], 0);  // text screen
  EXPECT_EQ(f[2], 1);  // at a pause
  EXPECT_EQ(f[3], 2);
  EXPECT_EQ(f[4], 5);
  EXPECT_EQ(f[5], 4);  // the module
  EXPECT_EQ(f[6 + 80 + 2], 'A');
  EXPECT_EQ(f[6 + 80 + 3], 'B');
  // The text's length follows the 2000 cells, low byte first, at 6 + 2000 = 2006, so the text
  // itself starts at 2008.
  const std::size_t length = f[2006] | f[2007] << 8;
  EXPECT_EQ(std::string(f.begin() + 2008, f.begin() + 2008 + length), console::screen_text(con));

  // On the graphics screen the pixels follow, 8 to a byte, bit 7 leftmost.
  con.select_graphics_screen();
  // Point (9, 1) is in the second byte of the second 80-byte row: 9 / 8 = 1, and 9 % 8 = 1 is bit
  // 6, 0x40. Point (639, 199) is bit 0 of the last byte.
  con.draw_point(9, 1);
  con.draw_point(639, 199);
  f = frontends::web::screen_frame(con, frontends::web::Waiting::kInput, 0);
  const std::size_t text = 2008 + (f[2006] | f[2007] << 8);
  ASSERT_EQ(f.size(), text + frontends::web::kPixelBytes);
  EXPECT_EQ(f[1], 1);
  EXPECT_EQ(f[text + 80 + 1], 0x40);
  EXPECT_EQ(f[text + 199 * 80 + 79], 0x01);
  // Counting the lit bits over the whole bitmap shows that nothing besides the two points was
  // drawn.
  int lit = 0;
  for (std::size_t i = text; i < f.size(); ++i) lit += __builtin_popcount(f[i]);
  EXPECT_EQ(lit, 2);
}

TEST(WebFrame, TheModuleFromTheConsolesNotice) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  frontends::ScriptKeys keys("");
  console::Console con(keys);
  frontends::web::SessionFrontEnd front(-1, fds[1]);
  con.add_observer(&front);
  // The module of the frame sent at a pause.
  const auto module = [&] {
    front.notify(console::Event::kPause, con);
    std::uint8_t length[4];
    EXPECT_EQ(::read(fds[0], length, 4), 4);
    // Four bytes of length, lowest first, precede each frame; the lower three are enough for the
    // sizes here.
    std::vector<std::uint8_t> frame(length[0] | length[1] << 8 | length[2] << 16);
    std::size_t got = 0;
    // A read from a pipe may return less than was asked, so it repeats until the frame is
    // complete; an early end shows up in the comparison of got below.
    while (got < frame.size()) {
      const ssize_t n = ::read(fds[0], frame.data() + got, frame.size() - got);
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    EXPECT_EQ(got, frame.size());
    return frame.size() > 5 ? frame[5] : -1;
  };
  EXPECT_EQ(module(), 0);
  con.module_started("SAPIL sapata sob pilares");
  EXPECT_EQ(module(), 3);
  // A row that looks like a module's title leaves the number at 3: only module_started changes it.
  con.line("..........Viga Alavanca.......(viala)");  // the screen says nothing
  EXPECT_EQ(module(), 3);
  con.module_started("MUROL muro em L");
  EXPECT_EQ(module(), 6);
  ::close(fds[0]);
  ::close(fds[1]);
}

// The frames a session sent so far, as their kinds and, for a checks frame,
// its text.
std::vector<std::string> frames_sent(int fd) {
  std::vector<std::string> out;
  for (;;) {
    std::uint8_t length[4];
    // Ends when no further length can be read. The descriptor must be non-blocking, or an empty
    // pipe whose write end is open would hold the test here.
    if (::read(fd, length, 4) != 4) return out;
    std::string frame(length[0] | length[1] << 8 | length[2] << 16, '\0');
    std::size_t got = 0;
    while (got < frame.size()) {
      const ssize_t n = ::read(fd, frame.data() + got, frame.size() - got);
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    out.push_back(frame[0] == 'V' ? frame : frame.substr(0, 1));
  }
}

TEST(WebFrame, TheAttentionRowsBeforeTheScreenWhenTheyChange) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  ASSERT_EQ(::fcntl(fds[0], F_SETFL, O_NONBLOCK), 0);
  frontends::ScriptKeys keys("");
  console::Console con(keys);
  frontends::web::SessionFrontEnd front(-1, fds[1]);
  con.add_observer(&front);
  const auto pause = [&] {
    front.notify(console::Event::kPause, con);
    return frames_sent(fds[0]);
  };
  using Sent = std::vector<std::string>;
  con.module_started("VIGAL viga alavanca");
  EXPECT_EQ(pause(), Sent{"T"});
  con.verify({"momento (tm/m)", "4.1", ">= 2.8", true, "NBR 6118"});
  EXPECT_EQ(pause(), Sent{"T"}) << "a check met is not shown";
  con.verify({"pressao no solo (t/m2)", "23.4", "<= 20", false, "NBR 6122"});
  con.verify({"estribos (cm2/m)", "32.3", ">= 61", false, "NBR 6118"});
  con.verify({"largura (m)", "0.30", ">= 0.40", false, "NBR 6118", false, "largura >= 0.40 m"});
  // After the frame's kind V, each row is its own kind letter (N for a check not met, R for its
  // remedy), the text and a newline.
  EXPECT_EQ(pause(), (Sent{"VNATENCAO pressao no solo (t/m2) = 23.4, limite <= 20\n"
                           "NATENCAO estribos (cm2/m) = 32.3, limite >= 61\n"
                           "NATENCAO largura (m) = 0.30, limite >= 0.40\n"
                           "R  para atender: largura >= 0.40 m\n",
                           "T"}));
  EXPECT_EQ(pause(), Sent{"T"}) << "sent once";
  con.module_started("SAPIL sapata sob pilares");
  // A V with no rows clears those shown before.
  EXPECT_EQ(pause(), (Sent{"V", "T"})) << "gone when the next module starts";
  con.module_started("CAIXA reservatorio superior");
  EXPECT_EQ(pause(), Sent{"T"}) << "nothing to take away";
  ::close(fds[0]);
  ::close(fds[1]);
}

TEST(WebFrame, TheChecksFrameHoldsWholeRowsWithinTheLargestFrame) {
  // Each row takes 82 bytes: the kind letter, 80 characters and the newline. Uncut, the thousand
  // would make 82001 bytes with the V.
  const std::vector<outputs::SideLine> many(1000, {std::string(80, 'x'), outputs::SideKind::kNotMet});
  const std::vector<std::uint8_t> f = frontends::web::checks_frame(many);
  EXPECT_LE(f.size(), frontends::web::kMaxFrame);
  // Less than one row's room may be left over, so no row that would still fit is dropped.
  EXPECT_GT(f.size(), frontends::web::kMaxFrame - 82);
  EXPECT_EQ((f.size() - 1) % 82, 0u);
  EXPECT_EQ(f.back(), '\n');
  EXPECT_EQ(frontends::web::checks_frame({}), std::vector<std::uint8_t>{'V'});
}

}  // namespace
