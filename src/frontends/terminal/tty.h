// The interactive front end: the console's 80x25 screen in a terminal.
//
// Rows and columns of the console count from 1, pixels from 0 (y down). The
// screen is drawn in the terminal's alternate screen, centred when the
// terminal is larger than 80x25; a smaller terminal shows a one-line request
// to enlarge it until it is large enough. Code-page-437 characters are shown
// as their Unicode equivalents. On the graphics screen every 8x8 text cell is
// one terminal cell holding a braille character whose dots stand for 4x2
// blocks of pixels, except cells that hold program text, which show the text.
//
// Below the screen, when the terminal has rows there, outside the program's
// 80x25 screen: at a space-bar pause, on the row right under the screen, what
// to press ("espaco: continuar"), gone as soon as the pause ends; and on the
// rows after it, once a module has reported, the rows of its independent
// checks that the design does not meet (ATENCAO) with a word that the memorial
// has them all, until the next module starts.
//
// Keys: printable characters (UTF-8 input read as code page 437 where the
// character exists there), Backspace, Left arrow, Esc, Enter and the space
// bar; other keys are ignored. Ctrl-C, SIGINT, SIGTERM, SIGHUP or a closed
// terminal end the run through console::UserQuit. The terminal is restored
// on every path: by the destructor, and by a last-resort handler for crashes.
#pragma once

#include <string>
#include <vector>

#include "console/console.h"
#include "frontends/front_end.h"
#include "outputs/verifications.h"

namespace console {

// The braille character (U+2800 to U+28FF) for the text cell at row r,
// column c of the graphics screen: each dot is lit when any of the 4x2
// pixels it stands for is lit. Returns U+2800 for an empty cell.
char32_t braille_cell(const FrameBuffer& fb, int r, int c);

// The character the terminal shows for cell (r, c) of the console.
char32_t shown_char(const Console& con, int r, int c);

// The console key for a character read from the terminal (not a special
// key): console::key_of_typed, printable characters and the editing keys;
// -1 for keys that are ignored. Ctrl-C gives kQuitKey.
constexpr int kQuitKey = -2;
int key_from_char(char32_t u);

// The request shown while the terminal is smaller than 80x25.
std::string enlarge_request(int lines, int cols);

// What the pause shows below the screen.
inline constexpr const char* kPauseHint = "espaco: continuar";

// The lines shown in the `rows` terminal rows below the screen, from the one
// right under it (at most `rows` lines; an empty line is a blank row): the
// pause hint while `pausing`, then the ATENCAO rows `attention` with the
// note, in what room is left. With only one row the hint comes first.
std::vector<std::string> below_screen(bool pausing, const std::vector<std::string>& attention,
                                      int rows);

// As a front end: any failure is told once the terminal has been given back,
// as are the "Error" lines of the run's fatal errors, which stay on the
// terminal.
class Terminal : public KeySource, public Observer, public frontends::FrontEnd {
 public:
  // Takes over the terminal on standard input and output. Throws
  // std::runtime_error (with a message for the user) when there is none.
  Terminal();
  ~Terminal() override;
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  KeySource& keys() override { return *this; }
  Observer& observer() override { return *this; }
  // The console whose screen is shown. Must be called before any key is read.
  void attach(const Console& con) override { con_ = &con; }

  int read_key() override;
  bool key_waiting() override;
  void notify(Event event, const Console& con) override;
  void key_read(int key) override;
  void module_started(std::string_view name) override;
  void verification(const Console& con, const Verification& check) override;

  bool repeats_error_lines() const override { return true; }
  Ending ended_by(std::exception_ptr e, std::string& internal) override {
    return internal_failure(e, internal);
  }

  // Gives the terminal back: normal mode, main screen, visible cursor.
  // Safe to call more than once.
  void restore() override;

  // The signal (SIGINT, SIGTERM or SIGHUP) that ended the run, or 0.
  int signal_received() const override;

 private:
  void draw();
  int next_key(bool wait);  // a console key, kNoKey or kResizeKey
  static constexpr int kNoKey = -1;
  static constexpr int kResizeKey = -3;
  const Console* con_ = nullptr;
  int pending_ = kNoKey;  // a key read by key_waiting, not yet delivered
  bool active_ = false;
  bool pausing_ = false;  // at a space-bar pause
  AttentionRows attention_;
};

}  // namespace console
