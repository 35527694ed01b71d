// The console's screen on a grid of character cells (cell_screen.h).
#include "frontends/cell_screen/cell_screen.h"

#include "outputs/checks_text.h"

namespace frontends {

using outputs::SideKind;
using outputs::SideLine;

// ---------------------------------------------------------------------------
// Characters and keys
// ---------------------------------------------------------------------------

char32_t braille_cell(const console::FrameBuffer& fb, int r, int c) {
  // Dot bits of a braille character by dot row (4, top first) and dot column
  // (2, left first).
  static constexpr int kDot[4][2] = {{0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}};
  const int x0 = 8 * (c - 1), y0 = 8 * (r - 1);
  unsigned dots = 0;
  for (int dr = 0; dr < 4; ++dr)
    for (int dc = 0; dc < 2; ++dc) {
      bool lit = false;
      for (int y = y0 + 2 * dr; y < y0 + 2 * dr + 2 && !lit; ++y)
        for (int x = x0 + 4 * dc; x < x0 + 4 * dc + 4 && !lit; ++x) lit = fb.at(x, y);
      if (lit) dots |= kDot[dr][dc];
    }
  return 0x2800 + dots;
}

char32_t shown_char(const console::Console& con, int r, int c) {
  const unsigned char ch = con.cell(r, c);
  if (con.mode() == console::ScreenMode::kGraphics && (ch == ' ' || ch == 0)) {
    const char32_t b = braille_cell(con.pixels(), r, c);
    return b == 0x2800 ? U' ' : b;
  }
  return console::cp437_to_unicode(ch);
}

int key_from_terminal_character(char32_t u) {
  if (u == 3) return kQuitKey;  // Ctrl-C
  return console::key_from_typed_character(u);
}

std::string enlarge_request(int lines, int cols) {
  return "aumente a janela para 80x24 (agora " + std::to_string(cols) + "x" +
         std::to_string(lines) + ")";
}

ScreenPlace place_screen(int lines, int cols, int cursor_row) {
  if (lines < kFewestRows || cols < console::kCols) return {};
  ScreenPlace p{true, lines > console::kRows ? (lines - console::kRows) / 2 : 0, (cols - console::kCols) / 2};
  if (lines < console::kRows) {
    // One row short: the row the cursor is on stays in view.
    p.shown = kFewestRows;
    p.first = cursor_row >= console::kRows ? 2 : 1;
  }
  return p;
}

RowMark out_of_view_mark(const console::Console& con, const ScreenPlace& place, int cols) {
  if (!place.fits || place.shown == console::kRows) return {};
  const int hidden = place.first == 1 ? console::kRows : 1;
  bool holds = false;
  for (int c = 1; c <= console::kCols && !holds; ++c) holds = shown_char(con, hidden, c) != U' ';
  if (!holds) return {};
  RowMark mark;
  mark.shown = true;
  mark.row = hidden == console::kRows ? place.top + place.shown - 1 : place.top;
  mark.col = cols > place.left + console::kCols ? place.left + console::kCols : place.left + console::kCols - 1;
  mark.ch = hidden == console::kRows ? U'\u25BC' : U'\u25B2';  // a triangle pointing down or up
  return mark;
}

std::vector<SideLine> below_screen(bool pausing, const std::vector<SideLine>& attention, int rows,
                                   const std::string& warning, std::string_view note) {
  if (rows <= 0) return {};
  const SideLine hint{std::string(kPauseHint), SideKind::kHint};
  if (rows == 1) {
    if (pausing && !warning.empty() && kPauseHint.size() + 3 + warning.size() <= 80)
      return {{hint.text + "   " + warning, SideKind::kWarning}};
    if (pausing) return {hint};
    if (!warning.empty()) return {{warning, SideKind::kWarning}};
    return outputs::attention_lines(attention, 1, note);
  }
  std::vector<SideLine> lines{pausing ? hint : SideLine{"", SideKind::kHint}};
  if (!warning.empty()) lines.push_back({warning, SideKind::kWarning});
  for (SideLine& line : outputs::attention_lines(attention, rows - static_cast<int>(lines.size()), note))
    lines.push_back(std::move(line));
  if (lines.size() == 1 && !pausing) lines.clear();
  return lines;
}

// ---------------------------------------------------------------------------
// Keys around the drawing
// ---------------------------------------------------------------------------

int CellScreenKeys::read_key() {
  for (;;) {
    if (pending_ != kNoKey) {
      const int key = pending_;
      pending_ = kNoKey;
      return key;
    }
    draw();
    const int key = next_key(true);
    if (key == kResizeKey) continue;
    // Keys typed while the screen cannot be shown are dropped: the typist
    // cannot see what they would do.
    if (!screen_fits()) continue;
    return key;
  }
}

bool CellScreenKeys::key_waiting() {
  if (pending_ != kNoKey) return true;
  draw();
  for (;;) {
    const int key = next_key(false);
    if (key == kResizeKey) {
      draw();
      continue;
    }
    pending_ = key;
    return key != kNoKey;
  }
}

// ---------------------------------------------------------------------------
// The console watched
// ---------------------------------------------------------------------------

void CellScreen::notify(console::Event event, const console::Console& con) {
  con_ = &con;
  pausing_ = event == console::Event::kPause;
}

void CellScreen::key_read(int key) {
  // The space bar ends the pause: its hint goes at once, also when the
  // program then calculates for a while before it shows anything.
  if (pausing_ && key == console::kKeySpace) {
    pausing_ = false;
    if (holds_grid()) draw();
  }
}

void CellScreen::module_started(std::string_view) { attention_.module_started(); }

void CellScreen::verification(const console::Console&, const console::Verification& check) { attention_.add(check); }

void CellScreen::answer_read(const console::Console&, const console::Reading& reading) { warning_ = reading.warning; }

}  // namespace frontends
