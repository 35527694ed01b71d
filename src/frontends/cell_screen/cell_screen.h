// The console's 80x25 screen on a grid of character cells, as the front ends
// that show it in a terminal (curses, src/frontends/terminal/) and in the
// Windows console (src/frontends/wincon/) both draw it: what each cell shows,
// where the screen goes in the grid, which key a typed character is, and the
// reading of keys around the drawing.
//
// Rows and columns of the console count from 1, rows and columns of the grid
// from 0, pixels from 0 (y down). The screen is centred when the grid is
// larger than 80x25. A grid of 24 rows, the usual size of a terminal, shows
// 24 of the 25 rows, following the cursor: rows 1 to 24, or 2 to 25 while the
// cursor is on row 25; when the row out of view holds something, a mark
// (an arrow pointing to it) stands at the end of the row next to it, right
// of the screen when the grid is wider than 80, otherwise in its column 80.
// A grid smaller than 80x24 shows a one-line request to enlarge it until it
// is large enough. Code-page-437 characters are shown as their
// Unicode equivalents. On the graphics screen every 8x8 text cell is one grid
// cell holding a braille character whose dots stand for 4x2 blocks of
// pixels, except cells that hold program text, which show the text.
//
// Below the screen, when the grid has rows there, outside the program's
// 80x25 screen: at a space-bar pause, on the row right under the screen, what
// to press (kPauseHint, front_end.h), gone as soon as the pause ends; on the next
// row, the warning on the last answer when it was read otherwise than it
// looks, until the next answer; and on the rows after them, once a module
// has reported, the rows of its independent checks that the design does not
// meet (ATENCAO) with a word that the memorial has them all, until the next
// module starts.
#pragma once

#include <string>
#include <vector>

#include "console/console.h"
#include "frontends/front_end.h"
#include "outputs/checks_text.h"

namespace frontends {

// The braille character (U+2800 to U+28FF) for the text cell at row r,
// column c of the graphics screen: each dot is lit when any of the 4x2
// pixels it stands for is lit. Returns U+2800 for an empty cell.
char32_t braille_cell(const console::FrameBuffer& fb, int r, int c);

// The character the grid shows for cell (r, c) of the console.
char32_t shown_char(const console::Console& con, int r, int c);

// The console key for a character a terminal delivers (not a special key):
// as console::key_from_typed_character reads it, printable characters and
// the editing keys; -1 for keys that are ignored. Ctrl-C gives kQuitKey.
constexpr int kQuitKey = -2;
int key_from_terminal_character(char32_t u);

// The request shown while the grid is smaller than 80x24.
std::string enlarge_request(int lines, int cols);

// The fewest rows a grid may have: one row of the screen is then out of view.
constexpr int kFewestRows = console::kRows - 1;

// Where the screen goes in a grid of `lines` by `cols` cells, the cursor on
// console row `cursor_row`: the grid row and column of the first console row
// shown, column 1, centred; which console row that is and how many are
// shown (25, or 24 in a grid of 24 rows); `fits` is false when the grid is
// smaller than 80x24.
struct ScreenPlace {
  bool fits = false;
  int top = 0;
  int left = 0;
  int first = 1;      // the console row at grid row `top`
  int shown = console::kRows;  // console rows shown, from `first`
  // The grid row of console row r, or -1 when it is out of view.
  int grid_row(int r) const { return r >= first && r < first + shown ? top + r - first : -1; }
  // The grid rows under the screen.
  int rows_below(int lines) const { return lines - top - shown; }
};
ScreenPlace place_screen(int lines, int cols, int cursor_row = 1);

// The mark of the console row out of view (ScreenPlace::shown of 24), when
// it holds something: the grid cell it stands in and its character.
struct RowMark {
  bool shown = false;
  int row = 0, col = 0;  // grid row and column, from 0
  char32_t ch = 0;
};
RowMark out_of_view_mark(const console::Console& con, const ScreenPlace& place, int cols);

// The lines shown in the `rows` grid rows below the screen, from the one
// right under it (at most `rows` lines; an empty line is a blank row): the
// pause hint (frontends::kPauseHint) while `pausing`, the warning on the last
// answer when there is one, then the ATENCAO rows `attention` with the note,
// in what room is left. With only one row: the hint (with the warning after
// it when both fit in 80 columns, the line then of kind kWarning), else the
// warning, else the ATENCAO rows in one line. `note` says where all the
// checks are.
std::vector<outputs::SideLine> below_screen(bool pausing,
                                            const std::vector<outputs::SideLine>& attention,
                                            int rows, const std::string& warning = {},
                                            std::string_view note = outputs::kAttentionNote);

// The keys of a front end on a grid of cells: the screen is drawn before
// every wait for a key, a change of the grid's size draws it again, and keys
// typed while the grid is too small for the screen are dropped (the typist
// cannot see what they would do).
class CellScreenKeys : public console::KeySource {
 public:
  int read_key() override;
  bool key_waiting() override;

 protected:
  static constexpr int kNoKey = -1;
  static constexpr int kResizeKey = -3;
  // Shows the screen as it is now.
  virtual void draw() = 0;
  // The next console key; kResizeKey when the grid changed size, kNoKey
  // when there is none yet and `wait` is false. Throws UserQuit when the
  // run is to end.
  virtual int next_key(bool wait) = 0;
  // True when the grid holds the whole screen.
  virtual bool screen_fits() = 0;

 private:
  int pending_ = kNoKey;  // a key read by key_waiting, not yet delivered
};

// A front end on a grid of cells as an observer of the console: it keeps
// the console it shows, whether the program is at a space-bar pause (the
// hint goes as soon as the space bar is read, drawn at once), the warning on
// the last answer and the current module's ATENCAO rows, for the rows below
// the screen.
class CellScreen : public frontends::CellScreenKeys, public console::Observer {
 public:
  void notify(console::Event event, const console::Console& con) override;
  void key_read(int key) override;
  void module_started(std::string_view name) override;
  void verification(const console::Console& con, const console::Verification& check) override;
  void answer_read(const console::Console& con, const console::Reading& reading) override;

 protected:
  // True while the front end holds its grid and may draw on it.
  virtual bool holds_grid() const = 0;
  // The lines for the `rows` grid rows below the screen (below_screen).
  std::vector<outputs::SideLine> below(int rows) const {
    return below_screen(pausing_, attention_.rows(), rows, warning_, note_);
  }
  std::string note_{outputs::kAttentionNote};  // under the ATENCAO rows
  // The warning on the last answer, empty when it was read as it looks.
  const std::string& warning() const { return warning_; }

  const console::Console* con_ = nullptr;  // the console shown

 private:
  bool pausing_ = false;  // at a space-bar pause
  outputs::AttentionRows attention_;
  std::string warning_;  // on the last answer, when it was read otherwise than it looks
};

// The front ends on a grid of cells (the terminal, the Windows console) as
// front ends: keys and observer in one, any failure told once the grid has
// been given back, as are the "Error" lines of the run's fatal errors,
// which stay on it.
class CellScreenFrontEnd : public CellScreen, public frontends::FrontEnd {
 public:
  console::KeySource& keys() override { return *this; }
  console::Observer& observer() override { return *this; }
  // The console whose screen is shown. Must be called before any key is read.
  void attach(const console::Console& con) override { con_ = &con; }
  bool repeats_error_lines() const override { return true; }
  void set_attention_note(std::string_view note) override { note_ = note; }
  Ending ended_by(std::exception_ptr e, std::string& internal) override {
    return internal_failure(e, internal);
  }
};

}  // namespace frontends
