// The text console: cells, cursor rules, the input operation and the pause.
// Rows and columns count from 1; pixels from 0.
#include "console/console.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "console/input_parse.h"
#include "console/numtext.h"

namespace console {

// printer_tee_ holds the address of observers_, so observers added later hear printed bytes too.
// That address and the one given to printer_ point into this object, so a Console has to stay
// where it was built.
Console::Console(KeySource& keys) : keys_(keys) {
  for (auto& r : cells_) r.fill(' ');
  row_pending_.fill(true);
  printer_tee_.observers = &observers_;
  printer_.set_port(&printer_tee_);
}

void Console::notify(Event event) {
  for (Observer* o : observers_) o->notify(event, *this);
}

// Rows still on the screen are reported as final before kEnd, so an observer that keeps a record
// has the whole screen when the end is announced.
void Console::end() {
  leaving_screen();
  notify(Event::kEnd);
}

void Console::module_started(std::string_view name) {
  for (Observer* o : observers_) o->module_started(name);
}

void Console::verify(const Verification& check) {
  for (Observer* o : observers_) o->verification(*this, check);
}

// The port comes first: if it throws, the observers are not told of bytes that were not printed.
// Without a port the observers still get them.
void Console::PrinterTee::send(std::string_view bytes) {
  if (port != nullptr) port->send(bytes);
  for (Observer* o : *observers) o->printed(bytes);
}

int Console::next_key() {
  const int key = keys_.read_key();
  for (Observer* o : observers_) o->key_read(key);
  return key;
}

// --- rows becoming final ---

bool Console::row_blank(int row) const {
  for (unsigned char c : cells_[slot(row)])
    if (c != ' ' && c != 0) return false;
  return true;
}

void Console::emit_row(int row) {
  for (Observer* o : observers_) o->row_final(*this, row);
  // The mark goes off after the observers were told, so row_pending() is still true for them
  // during row_final.
  row_pending_[slot(row)] = false;
}

// Needed because set_cursor can leave changed rows above the cursor unreported. If rows 1 to 8 are
// pending, with text on 5 and 8, a line end on row 8 reports 5, 6, 7 and 8; the blank rows 1 to 4
// stay pending. A row unchanged since its last report gives nothing.
void Console::line_ended(int row) {
  if (!row_pending_[slot(row)]) return;
  int first = 1;
  while (first < row && !(row_pending_[slot(first)] && !row_blank(first))) ++first;
  for (int r = first; r < row; ++r)
    if (row_pending_[slot(r)]) emit_row(r);
  emit_row(row);
}

// The blank rows before the first text and after the last are not reported; with no pending text,
// first passes last and the loop does nothing. All marks end up off, so a second call reports no
// row twice.
void Console::leaving_screen() {
  int first = 1, last = kRows;
  while (first <= kRows && !(row_pending_[slot(first)] && !row_blank(first))) ++first;
  while (last >= first && !(row_pending_[slot(last)] && !row_blank(last))) --last;
  for (int r = first; r <= last; ++r)
    if (row_pending_[slot(r)]) emit_row(r);
  for (Observer* o : observers_) o->screen_clearing(*this);
  row_pending_.fill(false);
}

void Console::clear_pixels() {
  fb_.clear();
  drawing_.clear();
}

void Console::clear_screen() {
  leaving_screen();
  for (auto& r : cells_) r.fill(' ');
  row_pending_.fill(true);  // fresh rows: a blank line ended on one is kept
  // Every slot is now blank and pending, so the rotation can be reset without moving any cells.
  top_ = 0;
  if (mode_ == ScreenMode::kGraphics) clear_pixels();
  row_ = 1;
  col_ = 1;
  at_phantom_ = false;
}

void Console::select_text_screen() {
  // This has to come before the mode and the pixels change, while observers can still read the old
  // screen. The call inside clear_screen then finds no pending rows.
  leaving_screen();
  mode_ = ScreenMode::kText;
  clear_pixels();
  clear_screen();
}

void Console::select_graphics_screen() {
  leaving_screen();
  mode_ = ScreenMode::kGraphics;
  clear_pixels();
  clear_screen();
}

// Kept out of line so that the return address handed to fatal lies in the code that called this
// function; inlined, it would be that of an outer caller.
__attribute__((noinline)) void Console::set_cursor(int row, int col) {
  if (row < 1 || row > kRows || col < 1 || col > kCols)
    fatal(kInvalidOperation, __builtin_return_address(0), true);
  row_ = row;
  col_ = col;
  at_phantom_ = false;
}

void Console::draw_glyph(int row, int col) {
  const auto& g = glyph(cells_[slot(row)][col - 1]);
  // Cells are 8 by 8 pixels: row 2, column 3 starts at x 16, y 8.
  const int x0 = 8 * (col - 1), y0 = 8 * (row - 1);
  for (int y = 0; y < 8; ++y) fb_.set_eight(x0, y0 + y, g[y]);
  Primitive p{Primitive::Kind::kGlyph};
  p.glyph = cells_[slot(row)][col - 1];
  p.x1 = x0;
  p.y1 = y0;
  drawing_.add(p);
}

void Console::put_char(unsigned char c) {
  // The wrap put off at column 80 happens here, when another character really follows.
  if (at_phantom_) wrap();
  cells_[slot(row_)][col_ - 1] = c;
  row_pending_[slot(row_)] = true;
  if (mode_ == ScreenMode::kGraphics) draw_glyph(row_, col_);
  if (col_ == kCols) at_phantom_ = true;
  else ++col_;
}

void Console::scroll() {
  // Must run before top_ moves, while slot(1) still means the row that is leaving. A blank row 1
  // scrolls off unreported.
  if (row_pending_[slot(1)] && !row_blank(1)) emit_row(1);
  // Row 1 leaves and the others move up; its slot becomes the fresh row 24,
  // and each row's pending mark moves with its cells.
  top_ = top_ + 1 == kScrollRows ? 0 : top_ + 1;
  // With top_ going from 0 to 1, slot(24) is 24 - 1 + 1 = 24, which turns round to 0: the slot the
  // old row 1 had. Its old cells must be blanked before anything is written there.
  cells_[slot(kScrollRows)].fill(' ');
  row_pending_[slot(kScrollRows)] = true;
  if (mode_ == ScreenMode::kGraphics) {
    fb_.scroll_up(8, 8 * kScrollRows);
    drawing_.scroll_up(8, 8 * kScrollRows);
  }
  ++scrolls_;
}

void Console::new_line() {
  // Reported before any scrolling, while row_ still names the line that ended.
  line_ended(row_);
  at_phantom_ = false;
  col_ = 1;
  if (row_ < kScrollRows) {
    ++row_;
  } else {
    // Reached from row 25 as well: rows 1 to 24 scroll, row 25 keeps its cells and the cursor goes
    // to row 24.
    scroll();
    row_ = kScrollRows;
  }
}

void Console::wrap() {
  wrapping_ = true;
  new_line();
  wrapping_ = false;
}

void Console::write_text(std::string_view text) {
  const int len = static_cast<int>(text.size());
  if (len == 0) return;
  // A text that does not fit on the rest of the row, but would fit on a whole one, starts on a new
  // row. At column 75, ten characters would end at 84, so they move down; at column 71 they end at
  // 80 and stay. A text longer than 80 starts at the cursor and wraps.
  if (column() + len - 1 > kCols && len <= kCols) new_line();
  // Graphics mode is left to put_char, which also draws each glyph's pixels.
  if (mode_ == ScreenMode::kText && !at_phantom_ && col_ + len - 1 <= kCols) {
    // The whole text on this row: the cells put_char would fill, one by one.
    std::memcpy(&cells_[slot(row_)][col_ - 1], text.data(), len);
    row_pending_[slot(row_)] = true;
    col_ += len;
    if (col_ > kCols) {
      col_ = kCols;
      at_phantom_ = true;
    }
    return;
  }
  for (char c : text) put_char(static_cast<unsigned char>(c));
}

void Console::write_number(Ext x) {
  NumberChars t;
  write_text(put_print_form(x.v, t));
}

void Console::tab(int n) {
  // Columns past 80 turn round: 85 gives 84 % 80 + 1 = 5. Values outside 1 to 256 count as column
  // 1.
  const int t = (n >= 1 && n <= 256) ? ((n - 1) % kCols) + 1 : 1;
  // A target left of the cursor is taken on the next row. On the phantom column, column() is 81,
  // so every tab starts a new row.
  if (t < column()) new_line();
  if (mode_ == ScreenMode::kText && col_ < t) {
    // Blanks up to column t - 1, short of the last column: no phantom.
    std::memset(&cells_[slot(row_)][col_ - 1], ' ', t - col_);
    row_pending_[slot(row_)] = true;
    col_ = t;
    return;
  }
  while (col_ < t) put_char(' ');
}

void Console::next_zone() {
  const int c = column();
  const int s = kZoneWidth - ((c - 1) % kZoneWidth);
  // The next zone must leave room for its full 14 columns. From column 43, 42 + 14 + 14 = 70 and
  // the cursor goes to 57; from 57 the sum is 84, so a new line starts instead.
  if ((c - 1) + s + kZoneWidth >= kCols) {
    new_line();
    return;
  }
  for (int i = 0; i < s; ++i) put_char(' ');
}

// Reads one edited line, echoing at the cursor.
std::string Console::read_line() {
  std::vector<Echo>& echoed = echoed_;  // where each character of the line was shown
  echoed.clear();
  line_.clear();
  reading_input_ = true;
  auto erase_last = [&] {
    const Echo e = echoed.back();
    echoed.pop_back();
    line_.pop_back();
    // The row where the character stands now: echoed on row 24 with one scroll since, it is on row
    // 23.
    const int r = e.row - static_cast<int>(scrolls_ - e.scrolls);
    // The character has already left line_; with no cell to blank, the cursor stays where it is.
    if (r < 1) return;  // scrolled off the top
    cells_[slot(r)][e.col - 1] = ' ';
    row_pending_[slot(r)] = true;
    if (mode_ == ScreenMode::kGraphics) draw_glyph(r, e.col);
    row_ = r;
    col_ = e.col;
    at_phantom_ = false;
  };
  for (;;) {
    const int key = next_key();
    if (key == kKeyEnter) break;
    if (key == kKeyBackspace || key == kKeyLeft) {
      if (!line_.empty()) erase_last();
    } else if (key == kKeyEsc) {
      while (!line_.empty()) erase_last();
    } else if (key >= 32 && key <= 255 && key != 127) {
      // Once the line is full, further characters are dropped without an echo, while Enter and the
      // erasing keys still work.
      if (static_cast<int>(line_.size()) >= kMaxInputLine) continue;
      line_ += static_cast<char>(key);
      // Wrapping here, before the position is recorded, makes the echo entry hold the row, column
      // and scroll count where put_char will really write.
      if (at_phantom_) wrap();
      echoed.push_back({row_, col_, scrolls_});
      put_char(static_cast<unsigned char>(key));
    }
  }
  reading_input_ = false;
  std::string line = line_;
  line_.clear();
  return line;
}

// One input operation; false when a typed number lies beyond single range
// (nothing is assigned then, and the message has been written).
bool Console::input_once(std::initializer_list<Field> vars) {
  write_text("? ");
  notify(Event::kInput);
  const std::string line = read_line();
  new_line();
  std::vector<bool> kinds;
  for (const Field& f : vars) kinds.push_back(f.text() != nullptr);
  std::size_t end = 0;
  const std::vector<Item> items = parse_line(line, kinds, &end);
  // All numbers are checked before the first assignment, so a refused line leaves every variable
  // as it was.
  for (const Item& item : items) {
    if (!item.is_text && std::fabs(item.number) > FLT_MAX) {
      // at most 30 typed characters, so that the message stays on one row
      std::string typed = item.text.substr(0, 30);
      message("valor " + typed + " nao aceito: passa de 3.4E+38 em modulo");
      return false;
    }
  }
  std::size_t i = 0;
  for (const Field& f : vars) {
    const Item& item = items[i++];
    if (f.text() != nullptr) {
      *f.text() = item.text;
    } else {
      // Single precision, rounded from the typed decimal text itself.
      float v = 0;
      if (item.number != 0) {
        std::string t = item.text;
        if (t.find('&') != std::string::npos) {
          v = static_cast<float>(item.number);  // whole numbers of the prefixed forms
        } else {
          // strtof knows no D exponent: 1D3 becomes 1e3 and reads as 1000, where it would
          // otherwise stop after the 1.
          std::replace(t.begin(), t.end(), 'D', 'e');
          std::replace(t.begin(), t.end(), 'd', 'e');
          v = std::strtof(t.c_str(), nullptr);
        }
      }
      *f.number() = Real::from_float(v);
    }
  }
  // Nearly every answer reads as it looks: every number read from digits to
  // a value other than 0, nothing left over. Those are told with an empty
  // Reading, without the cost of the warning's text (a balcony beam asks
  // its nodes one by one).
  bool plain = true;
  i = 0;
  for (const Field& f : vars) {
    const Item& item = items[i++];
    if (f.number() != nullptr && (item.absent || item.text.empty() || f.number()->f() == 0)) plain = false;
  }
  for (std::size_t p = end; plain && p < line.size(); ++p) plain = line[p] == ' ' || line[p] == '\t';
  if (plain) {
    tell_reading(Reading{});
    return true;
  }
  std::vector<std::string> read;
  // Taken from the variables after assignment, so the warning shows what was stored, rounding
  // included.
  for (const Field& f : vars) read.push_back(f.text() != nullptr ? *f.text() : typed_text(*f.number()));
  Reading reading;
  reading.warning = reading_note(line, items, end, read);
  if (!reading.warning.empty()) {
    reading.typed = line;
    // Joins the values as a spoken list: "1, 2 e 3", or "40 e 30" for two.
    for (std::size_t k = 0; k < read.size(); ++k)
      reading.read += (k == 0 ? "" : k + 1 == read.size() ? " e " : ", ") + read[k];
  }
  tell_reading(reading);
  return true;
}

void Console::tell_reading(const Reading& reading) {
  for (Observer* o : observers_) o->answer_read(*this, reading);
}

void Console::input(std::string_view prompt, std::initializer_list<Field> vars) {
  do {
    write_text(prompt);
  } while (!input_once(vars));
}

void Console::ask_fields(std::string_view question, std::initializer_list<Field> vars,
                         const std::function<std::string()>& check) {
  ask_written([&] { write_text(question); }, vars, check);
}

void Console::ask_written(const std::function<void()>& write_question,
                          std::initializer_list<Field> vars,
                          const std::function<std::string()>& check) {
  // The check runs after the variables are assigned, so it can read them; after a complaint they
  // hold the refused values until the next answer replaces them. A number out of range repeats the
  // question without running the check.
  for (;;) {
    write_question();
    if (!input_once(vars)) continue;
    if (check) {
      const std::string complaint = check();
      if (!complaint.empty()) {
        message(complaint);
        continue;
      }
    }
    return;
  }
}

void Console::pause() {
  notify(Event::kPause);
  // Other keys are read, told to the observers and dropped.
  while (next_key() != kKeySpace) {
  }
}

std::string Console::poll_key() {
  if (!keys_.key_waiting()) return {};
  const int key = next_key();
  // A special key gives a zero byte and its low byte: 0x14B becomes 0 followed by 0x4B, scan code
  // 75.
  if (key > 255) return std::string(1, '\0') + static_cast<char>(key & 0xFF);
  return std::string(1, static_cast<char>(key));
}

std::string fatal_line(const Fatal& f) {
  NumberChars code;
  return "Error" + std::string(put_print_form(f.code, code)) + " at pgm-ctr:" +
         number_text(static_cast<long double>(f.pgm_ctr)) + " ";
}

void Console::write_fatal(const Fatal& f) {
  // column() is 81 after a full row, so the message moves down then too.
  if (column() != 1) new_line();
  write_text(fatal_line(f));
}

void Console::end_printed_line() {
  if (printer_.position() == 0) return;
  try {
    printer_.new_line();
  } catch (const Fatal&) {
    // The printer still fails: its fault comes again at the next print.
  }
}

// --- graphics ---

void Console::add_line(int x1, int y1, int x2, int y2, std::uint16_t pattern) {
  drawing_.add({Primitive::Kind::kLine, 0, pattern, x1, y1, x2, y2});
}

void Console::draw_line(Ext x1, Ext y1, Ext x2, Ext y2, std::uint16_t pattern) {
  // The ends are converted once, so the frame buffer and the primitive list get the same pixels.
  const int ax = whole(x1), ay = whole(y1), bx = whole(x2), by = whole(y2);
  fb_.line(ax, ay, bx, by, pattern);
  add_line(ax, ay, bx, by, pattern);
  last_x_ = bx;
  last_y_ = by;
}

void Console::draw_line_to(Ext x2, Ext y2) {
  const int bx = whole(x2), by = whole(y2);
  // Starts where the previous primitive ended: a box leaves its second corner, a circle its
  // centre.
  fb_.line(last_x_, last_y_, bx, by);
  add_line(last_x_, last_y_, bx, by, 0xFFFF);
  last_x_ = bx;
  last_y_ = by;
}

void Console::draw_polyline(std::initializer_list<Point> points) {
  const Point* p = points.begin();
  draw_line(p[0].x, p[0].y, p[1].x, p[1].y);
  for (p += 2; p != points.end(); ++p) draw_line_to(p->x, p->y);
}

void Console::draw_box(Ext x1, Ext y1, Ext x2, Ext y2) { draw_styled_box(x1, y1, x2, y2, 0xFFFF); }

void Console::draw_styled_box(Ext x1, Ext y1, Ext x2, Ext y2, std::uint16_t pattern) {
  const int ax = whole(x1), ay = whole(y1), bx = whole(x2), by = whole(y2);
  fb_.box(ax, ay, bx, by, pattern);
  // The sides in the order the frame buffer draws them.
  add_line(ax, ay, bx, ay, pattern);
  // A box enters the list as four lines, one for each side.
  add_line(bx, ay, bx, by, pattern);
  add_line(ax, by, bx, by, pattern);
  add_line(ax, ay, ax, by, pattern);
  last_x_ = bx;
  last_y_ = by;
}

void Console::fill_box(Ext x1, Ext y1, Ext x2, Ext y2) {
  const int ax = whole(x1), ay = whole(y1), bx = whole(x2), by = whole(y2);
  fb_.fill(ax, ay, bx, by);
  drawing_.add({Primitive::Kind::kFill, 0, 0xFFFF, ax, ay, bx, by});
  last_x_ = bx;
  last_y_ = by;
}

void Console::draw_circle(Ext x, Ext y, Ext r) {
  const int cx = whole(x), cy = whole(y);
  const int rx = whole(r), ry = whole(r * 0.4166667);  // pixels are 2.4 times taller than wide
  // A radius of 24 gives 24 across and 10 down. A half-axis that comes out as 0 is drawn as 1, and
  // a negative radius counts as positive.
  const int ex = rx == 0 ? 1 : std::abs(rx), ey = ry == 0 ? 1 : std::abs(ry);
  fb_.ellipse(cx, cy, ex, ey);
  drawing_.add({Primitive::Kind::kEllipse, 0, 0xFFFF, cx, cy, ex, ey});
  last_x_ = cx;
  last_y_ = cy;
}

void Console::draw_point(Ext x, Ext y) {
  const int px = whole(x), py = whole(y);
  fb_.set(px, py);
  drawing_.add({Primitive::Kind::kPoint, 0, 0xFFFF, px, py, px, py});
  last_x_ = px;
  last_y_ = py;
}

// --- screen as text ---

std::string screen_text(const Console& con) {
  std::string out;
  for (int r = 1; r <= kRows; ++r) {
    int last = kCols;
    while (last >= 1 && (con.cell(r, last) == ' ' || con.cell(r, last) == 0)) --last;
    // A zero cell between other characters comes out as a blank; a blank row gives just the line
    // feed.
    for (int c = 1; c <= last; ++c) append_utf8(out, cp437_to_unicode(con.cell(r, c)));
    out += '\n';
  }
  return out;
}

}  // namespace console
