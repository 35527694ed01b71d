// The console every module talks to: an 80x25 screen of code-page-437 cells
// with its cursor, a 640x200 one-bit graphics screen under the same grid, the
// keyboard line input and space-bar pause, and the 80-position printer.
//
// Coordinates: rows and columns count from 1 (row 1 at the top, column 1 at
// the left); pixels count from 0, x to the right, y down.
//
// The console is data: it never draws on a device itself. A front end supplies
// the keys (KeySource) and is told, through Observer, when the program is
// about to wait at a pause or an input line and when it ends; it then reads
// the cells and the pixels.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "console/charset.h"
#include "console/drawing.h"
#include "console/fatal.h"
#include "console/framebuffer.h"
#include "console/printer.h"
#include "console/real.h"

namespace console {

constexpr int kRows = 25;
constexpr int kCols = 80;
constexpr int kScrollRows = 24;  // a new line scrolls rows 1 to 24; row 25 stays
constexpr int kZoneWidth = 14;   // print zones start at columns 1, 15, 29, 43, 57
constexpr int kMaxInputLine = 255;

// Thrown by a key source that has no more keys (the end of a key file).
struct KeysExhausted {};
// Thrown by a key source when the user closes the program (Ctrl-C, hang-up).
struct UserQuit {};

class KeySource {
 public:
  virtual ~KeySource() = default;
  // Waits for the next key. May throw KeysExhausted or UserQuit.
  virtual int read_key() = 0;
  // True when a key can be read without waiting (the poll key operation).
  virtual bool key_waiting() { return true; }
};

enum class Event {
  kInput,  // an input line is about to be read (prompt and "? " shown)
  kPause,  // the space-bar pause is about to wait
  kEnd,    // the program is ending (normally, interrupted or without keys)
};

// One row of an independent check of a design: what is checked, the value
// found, the limit it must meet, and whether it does. A module gives these
// once its report is shown; they are not part of the emulated screen, so the
// console only passes them to its observers.
// What a check row says of the design, which decides how every output sets
// it off: the condition met, not met, or a difference of presentation only
// (a drawing convention, not a design shortfall).
enum class CheckKind { kMet, kNotMet, kPresentation };

struct Verification {
  std::string what;    // e.g. "pressao no solo sob a sapata de divisa (t/m2)"
  std::string value;   // the value found, as text
  std::string limit;   // the limit, with its sense, e.g. "<= 20"
  bool ok = true;      // false: the design does not meet the condition ("ATENCAO")
  std::string method;  // one line: the method and where its coefficients come from
  // A difference of presentation only (a drawing convention, not a design
  // shortfall): shown with its own verdict, never counted as ATENCAO and not
  // shown beside the screen. `ok` is true for such a row.
  bool presentation = false;
  // For a condition not met: what would meet it, one line, computed
  // independently ("lado da sapata de divisa >= 1.85 m").
  std::string remedy{};
  // Further lines for the memorial and the checks file only (a reference
  // solution's tables), each as it is to be printed.
  std::vector<std::string> detail{};

  CheckKind kind() const {
    if (presentation) return CheckKind::kPresentation;
    return ok ? CheckKind::kMet : CheckKind::kNotMet;
  }
};

// What one answer was read as, told once its values are assigned: when
// that is not what the typed line looks like, one line saying so and how to
// type it, the line and the values as stored; all empty for an answer read
// as it looks. Not part of the emulated screen.
struct Reading {
  std::string typed;    // the line as typed
  std::string read;     // the values assigned, as stored: "4", "40 e 30"
  std::string warning;  // e.g. "4,5 foi lido como 4: decimais com ponto, 4.5"
};

class Console;
class Observer {
 public:
  virtual ~Observer() = default;
  virtual void notify(Event event, const Console& console) = 0;

  // What a record of the whole session needs besides the pauses; an
  // observer takes only what it uses.
  //
  // A row of the screen is final: its line was ended, or it is leaving the
  // screen (scrolled off the top, cleared). Rows come in the order they are
  // read, each once for every time it was changed and then became final.
  virtual void row_final(const Console&, int /*row*/) {}
  // The screen is about to be cleared; mode() is still the mode it showed.
  virtual void screen_clearing(const Console&) {}
  // A key the program read (the Key codes of console/charset.h).
  virtual void key_read(int /*key*/) {}
  // Bytes the printer port took.
  virtual void printed(std::string_view /*bytes*/) {}
  // The shell starts a module: its name as the menu shows it.
  virtual void module_started(std::string_view /*name*/) {}
  // A module's independent check of its design (see Verification).
  virtual void verification(const Console&, const Verification&) {}
  // An answer read (see Reading); every answer, so that a warning shown for
  // one goes at the next.
  virtual void answer_read(const Console&, const Reading&) {}
  // True when the observer reads Console::drawing(); the console keeps the
  // list of primitives only when one does.
  virtual bool wants_drawing() const { return false; }
};

// One variable of an input operation: a number or a text.
class Field {
 public:
  Field(Real& number) : number_(&number) {}       // NOLINT
  Field(std::string& text) : text_(&text) {}      // NOLINT
  Real* number() const { return number_; }
  std::string* text() const { return text_; }

 private:
  Real* number_ = nullptr;
  std::string* text_ = nullptr;
};

enum class ScreenMode { kText, kGraphics };

class Console {
 public:
  explicit Console(KeySource& keys);

  void add_observer(Observer* observer) {
    observers_.push_back(observer);
    if (observer->wants_drawing()) drawing_.keep();
  }
  // Keeps the list of primitives from now on (see drawing()).
  void keep_drawing() { drawing_.keep(); }
  void set_printer_port(PrinterPort* port) { printer_tee_.port = port; }
  // Tells the observers that the shell starts the module `name`.
  void module_started(std::string_view name);
  // Tells the observers one independent check of the design just reported;
  // nothing changes on the screen.
  void verify(const Verification& check);
  // Tells the observers how the last answer was read, where a dialogue
  // finds it otherwise than it looks (a letter it does not offer);
  // nothing changes on the screen.
  void tell_reading(const Reading& reading);

  // --- screen ---
  void clear_screen();
  void select_text_screen();
  void select_graphics_screen();
  void key_line_off() {}  // row 25 is always an ordinary row here
  void set_cursor(int row, int col);  // fatal 5 off the screen
  void set_cursor(Ext row, Ext col) { set_cursor(whole(row), whole(col)); }
  void write_text(std::string_view text);
  void write_number(Ext x);  // the print form
  void tab(int n);
  void tab(Ext n) { tab(whole(n)); }
  void next_zone();
  void new_line();
  // A line: the text followed by a new line.
  void line(std::string_view text = {}) { write_text(text); new_line(); }

  // --- keyboard ---
  // The input operation: optional prompt, "? ", one edited line, new line,
  // then the items assigned to the variables. A typed number beyond single
  // range is refused with a one-line message and the line is read again.
  void input(std::string_view prompt, std::initializer_list<Field> vars);
  void input(std::initializer_list<Field> vars) { input({}, vars); }
  // A dialogue question: the text, then the input on the same row.
  template <class... T>
  void ask(std::string_view question, T&... vars) {
    ask_fields(question, {Field(vars)...}, {});
  }
  // A question whose answer is checked: `check` returns an empty text when
  // the answer is accepted, otherwise the one-line message that is shown
  // before the same question is asked again.
  template <class... T>
  void ask_checked(std::string_view question, const std::function<std::string()>& check,
                   T&... vars) {
    ask_fields(question, {Field(vars)...}, check);
  }
  void ask_fields(std::string_view question, std::initializer_list<Field> vars,
                  const std::function<std::string()>& check);
  // A question that `write_question` writes at the cursor (texts, numbers,
  // print zones), asked as ask_fields asks: after every refusal the whole
  // question is written again, as it was first asked.
  void ask_written(const std::function<void()>& write_question, std::initializer_list<Field> vars,
                   const std::function<std::string()>& check = {});
  // A one-line message (written at the cursor, followed by a new line).
  void message(std::string_view text) { line(text); }
  void pause();            // returns when the space bar is pressed
  std::string poll_key();  // the next key as a one- or two-character text

  // --- graphics (pixel coordinates are reals, converted to whole pixels) ---
  void draw_line(Ext x1, Ext y1, Ext x2, Ext y2, std::uint16_t pattern = 0xFFFF);
  void draw_line_to(Ext x2, Ext y2);
  // A line from the first point to the second, then on from the last point
  // to each next one (at least two points).
  struct Point {
    Ext x, y;
  };
  void draw_polyline(std::initializer_list<Point> points);
  void draw_box(Ext x1, Ext y1, Ext x2, Ext y2);
  void draw_styled_box(Ext x1, Ext y1, Ext x2, Ext y2, std::uint16_t pattern);
  void fill_box(Ext x1, Ext y1, Ext x2, Ext y2);
  void draw_circle(Ext x, Ext y, Ext r);
  void draw_point(Ext x, Ext y);

  // --- printer ---
  void printer_text(std::string_view text) { printer_.write_text(text); }
  void printer_number(Ext x) { printer_.write_number(x); }
  void printer_tab(int n) { printer_.tab(n); }
  void printer_new_line() { printer_.new_line(); }
  // Makes the printer ready before anything is printed (a spool file is
  // opened for appending): empty when it is, otherwise the one row, at most
  // 80 columns, that says why it cannot print.
  std::string prepare_printer() { return printer_tee_.prepare(); }

  // --- reading the state (front ends, tests) ---
  int row() const { return row_; }
  int col() const { return col_; }  // 1 to 80 (80 also on the phantom column)
  ScreenMode mode() const { return mode_; }
  unsigned char cell(int row, int col) const { return cells_[slot(row)][col - 1]; }
  const FrameBuffer& pixels() const { return fb_; }
  // The primitives that drew the graphics screen's pixels, in order, since
  // an observer that wants them was added (or keep_drawing()); empty before.
  const Drawing& drawing() const { return drawing_; }
  // True when row `row` changed since it was last final.
  bool row_pending(int row) const { return row_pending_[slot(row)]; }
  // While a row becomes final (Observer::row_final): true when it does
  // because its text went on past column 80 onto the next row, not because
  // its line was ended.
  bool row_goes_on() const { return wrapping_; }
  bool reading_input() const { return reading_input_; }
  // The text of the line being edited, while reading_input().
  const std::string& input_line() const { return line_; }

  // Tell the observers that the program ends (normally or not).
  void end();
  // Write the fatal-error line for `fatal` at the cursor, on a new line.
  void write_fatal(const Fatal& fatal);
  // Ends a printed line that a fatal error left unfinished, so that the next
  // report starts on a line of its own; a printer that still fails keeps its
  // fault for the next print.
  void end_printed_line();

 private:
  void notify(Event event);
  bool input_once(std::initializer_list<Field> vars);
  int column() const { return at_phantom_ ? kCols + 1 : col_; }
  void put_char(unsigned char c);
  // The new line of text that goes on past column 80.
  void wrap();
  void scroll();
  void draw_glyph(int row, int col);
  std::string read_line();
  int next_key();
  void add_line(int x1, int y1, int x2, int y2, std::uint16_t pattern);
  void clear_pixels();
  // Rows final by a line end at `row`: the changed rows above it, from the
  // first that holds text, then the row itself.
  void line_ended(int row);
  // Every changed row from the first to the last that holds text, then the
  // clearing, for the observers.
  void leaving_screen();
  void emit_row(int row);
  bool row_blank(int row) const;

  // Passes the printed bytes on to the port and to the observers.
  struct PrinterTee : PrinterPort {
    PrinterPort* port = nullptr;
    std::vector<Observer*>* observers = nullptr;
    void send(std::string_view bytes) override;
    void end_of_line() override {
      if (port != nullptr) port->end_of_line();
    }
    std::string prepare() override { return port != nullptr ? port->prepare() : std::string(); }
  };

  KeySource& keys_;
  std::vector<Observer*> observers_;
  // The rows of cells. Scrolling turns rows 1 to kScrollRows round instead
  // of moving them: screen row r (up to kScrollRows) is held in slot
  // (r - 1 + top_) mod kScrollRows; the rows below in their own slots.
  int slot(int row) const {
    if (row > kScrollRows) return row - 1;
    const int s = row - 1 + top_;
    return s >= kScrollRows ? s - kScrollRows : s;
  }
  std::array<std::array<unsigned char, kCols>, kRows> cells_{};
  int top_ = 0;
  // Where each character of the line being read was shown (kept from line
  // to line for its storage).
  struct Echo {
    int row, col;
    long scrolls;
  };
  std::vector<Echo> echoed_;
  bool wrapping_ = false;  // the line goes on past column 80 (see row_goes_on)
  int row_ = 1;
  int col_ = 1;
  // True after a character was written in column 80: the cursor waits on a
  // phantom 81st column and moves to the next row only when more is written
  // there, so a full row followed by a new line leaves no empty row.
  bool at_phantom_ = false;
  long scrolls_ = 0;  // new lines that scrolled, to keep echoed positions right
  ScreenMode mode_ = ScreenMode::kText;
  FrameBuffer fb_;
  Drawing drawing_;
  std::array<bool, kRows> row_pending_{};
  PrinterTee printer_tee_;
  Printer printer_;
  int last_x_ = 0, last_y_ = 0;  // the last point a primitive used
  bool reading_input_ = false;
  std::string line_;
};

// The fatal-error line as write_fatal writes it: "Error", the code in the
// print form, " at pgm-ctr:", the location, a blank.
std::string fatal_line(const Fatal& fatal);

// The whole screen as text: 25 lines of the 80 cells with trailing blanks
// removed, code-page-437 characters written as UTF-8.
std::string screen_text(const Console& console);

}  // namespace console
