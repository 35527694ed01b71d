// The session front end of the web server (prumo --sessao): the program runs
// in its own process, reads its keys from standard input and writes the state
// of its screen to standard output, one frame at every input line, every
// space-bar pause and at the end. The server forwards the frames to the
// browser unchanged (docs/web-protocol.md).
//
// A frame on the pipe is its length (4 bytes, least significant first)
// followed by the frame itself; the WebSocket message carries the frame alone.
// Screen frame ('T'), bytes from 0:
//   0      'T'
//   1      mode: 0 text screen, 1 graphics screen
//   2      what the program waits for: 0 an input line, 1 the space bar,
//          2 nothing (the run has ended)
//   3, 4   cursor row and column (from 1)
//   5      the module last started (its number in shell/modules.h, 0 before
//          the first)
//   6..2005  the 80x25 cells, row by row, code page 437
//   2006, 2007  length L of the screen text (least significant first)
//   2008..   the screen text (25 rows, UTF-8, as the scripted dumps show it)
//   then, on the graphics screen only, the 640x200 pixels, 8 to a byte, row
//   by row from the top, bit 7 the leftmost pixel.
// Checks frame ('V'): 'V', then the ATENCAO rows of the independent checks
// of the module last started (outputs/checks_text.h), each with its
// remedy row when it has one: every row its kind ('N' the row of a check not
// met, 'R' what would meet the check above), its text and a line feed; 'V'
// alone when there are none. Sent before the next screen frame whenever
// those rows changed: after a module's report, and when the next module
// starts.
//
// Keys on standard input: the text typed, in UTF-8, read as
// console::TypedTextReader reads it: a line feed Enter (a carriage return
// too, the two together one Enter), 8 or 127 Backspace, 27 Esc, every other
// character as its code-page-437 byte; characters that code page 437 does
// not have, other control characters and malformed UTF-8 are no key. The
// end of standard input ends the run as an interruption.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "frontends/front_end.h"
#include "outputs/checks_text.h"

namespace frontends::web {

constexpr std::size_t kScreenHeader = 6;
constexpr std::size_t kCellBytes = console::kRows * console::kCols;
constexpr std::size_t kPixelBytes = console::kWidth * console::kHeight / 8;
// The largest frame a session may send: header, cells, text of 25 rows of
// 80 characters of up to 3 bytes each with their line feeds, pixels.
constexpr std::size_t kMaxFrame = kScreenHeader + kCellBytes + 2 + console::kRows * (console::kCols * 3 + 1) + kPixelBytes;

enum class Waiting : std::uint8_t { kInput = 0, kPause = 1, kNothing = 2 };

// The screen frame of the console as it stands, with the module last
// started (0 for none).
std::vector<std::uint8_t> screen_frame(const console::Console& con, Waiting waiting, int module);

// The warning frame: "A" and the warning on the last answer (nothing after
// the "A" when it was read as it looks).
std::vector<std::uint8_t> warning_frame(const std::string& warning);

// The checks frame of ATENCAO rows: as many whole rows as kMaxFrame holds.
std::vector<std::uint8_t> checks_frame(const std::vector<outputs::SideLine>& rows);

// Keys from one stream, screens as frames to another (streams as
// platform/streams.h numbers them: 0 standard input, 1 standard output). A
// frame is sent at every space-bar pause and at the end, and whenever the
// program is about to wait for a key and the screen differs from the last
// one sent (so that every key echoed on an input line is seen).
//
// As a front end its frames are sent after the outputs have been told, so
// the drawing of a pause can be downloaded as soon as it is seen; the server
// gone while the last frame is sent ends the run as an interruption.
class SessionFrontEnd : public console::KeySource, public console::Observer, public FrontEnd {
 public:
  SessionFrontEnd(int key_stream, int screen_stream)
      : key_stream_(key_stream), screen_stream_(screen_stream) {}
  console::KeySource& keys() override { return *this; }
  console::Observer& observer() override { return *this; }
  // The console whose screen is sent. Must be called before any key is read.
  void attach(const console::Console& con) override { con_ = &con; }
  int read_key() override;      // throws UserQuit at the end of the keys
  bool key_waiting() override;  // a key is ready without waiting
  void notify(console::Event event, const console::Console& con) override;
  Turn observer_turn() const override { return Turn::kAfterOutputs; }
  Ending ended_by(std::exception_ptr e, std::string&) override { return quit_is_interruption(e); }
  void module_started(std::string_view title) override;
  void verification(const console::Console& con, const console::Verification& check) override;
  void answer_read(const console::Console& con, const console::Reading& reading) override;

 private:
  bool fill(bool wait);
  void send_if_changed(const console::Console& con, bool always);
  void send(const std::vector<std::uint8_t>& frame);

  const console::Console* con_ = nullptr;
  Waiting waiting_ = Waiting::kInput;
  std::vector<std::uint8_t> last_;
  int key_stream_, screen_stream_;
  std::array<std::uint8_t, 512> buf_{};
  std::size_t pos_ = 0, len_ = 0;
  bool closed_ = false;
  console::TypedTextReader typed_;
  int module_ = 0;  // the module last started
  outputs::AttentionRows attention_;
  unsigned long attention_sent_ = 0;  // the version of the rows last sent
  std::string warning_;       // on the last answer, when it was read otherwise than it looks
  std::string warning_sent_;  // the warning last sent
};

}  // namespace frontends::web
