// The interactive front end in a terminal (the only user of curses).
// Console rows and columns count from 1, terminal rows and columns from 0;
// pixels count from 0, y down.
#include "frontends/terminal/tty.h"

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>

#include <array>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "frontends/interactive.h"
#include "platform/terminal.h"

namespace frontends {

using outputs::SideKind;
using outputs::SideLine;

// ---------------------------------------------------------------------------
// The last-resort restore
// ---------------------------------------------------------------------------

namespace {

// What the last-resort restore writes: the terminal's own strings to leave
// the alternate screen and show the cursor. Filled before the terminal is
// held; the terminal's modes found at the start are put back with it.
char g_reset[512];
std::size_t g_reset_len = 0;

// Only signal-safe calls.
void give_back() {
  platform::write_to_terminal(g_reset, g_reset_len);
  platform::restore_terminal_modes();
}

// Appends a terminfo string capability to the last-resort reset text.
void add_reset_string(const char* cap) {
  char* s = tigetstr(cap);
  if (s == nullptr || s == reinterpret_cast<char*>(-1)) return;
  const std::size_t n = std::strlen(s);
  if (g_reset_len + n >= sizeof g_reset) return;
  std::memcpy(g_reset + g_reset_len, s, n);
  g_reset_len += n;
}

bool utf8_locale() {
  const std::string set = platform::locale_character_set();
  return set == "UTF-8" || set == "utf8";
}

SCREEN* g_screen = nullptr;

}  // namespace

// ---------------------------------------------------------------------------
// Terminal
// ---------------------------------------------------------------------------

Terminal::Terminal() : held_(give_back) {
  // Only the character set is taken from the user's settings: numbers are
  // read and written with a decimal point whatever the user's locale says.
  std::setlocale(LC_CTYPE, "");
  // Without any locale setting the terminal is taken to be UTF-8, as nearly
  // every terminal is; otherwise the braille and Greek characters could not
  // be shown at all.
  if (!utf8_locale() && platform::locale_character_set() == "ANSI_X3.4-1968")
    std::setlocale(LC_CTYPE, "C.UTF-8");

  // Installed before curses starts, so that curses keeps to its own
  // handlers for resizing and suspending and leaves these to us.
  held_.catch_signals();

  set_escdelay(25);  // Esc alone is told from an arrow key's sequence within 25 ms
  g_screen = newterm(nullptr, stdout, stdin);
  if (g_screen == nullptr) {
    const char* term = std::getenv("TERM");
    throw std::runtime_error(std::string("prumo: terminal desconhecido (TERM=") +
                             (term ? term : "") + ")");
  }
  raw();  // Ctrl-C arrives as a key; no flow control
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  nodelay(stdscr, TRUE);
  g_reset_len = 0;
  add_reset_string("sgr0");
  add_reset_string("cnorm");
  add_reset_string("rmkx");
  add_reset_string("rmcup");
  active_ = true;
  held_.hold();
}

Terminal::~Terminal() { restore(); }

void Terminal::restore() {
  if (!active_) return;
  active_ = false;
  curs_set(1);
  endwin();
  held_.unhold();
  delscreen(g_screen);
  g_screen = nullptr;
  held_.release();
}

int Terminal::signal_received() const { return HeldTerminal::signal_received(); }

void Terminal::draw() {
  if (con_ == nullptr) return;
  int lines = 0, cols = 0;
  getmaxyx(stdscr, lines, cols);
  werase(stdscr);
  const ScreenPlace place = place_screen(lines, cols, con_->row());
  if (!place.fits) {
    const std::string request = enlarge_request(lines, cols);
    mvwaddnstr(stdscr, lines / 2, 0, request.c_str(), cols);
    curs_set(0);
    wrefresh(stdscr);
    return;
  }
  const int top = place.top, left = place.left;
  const auto put = [](int y, int x, char32_t ch, attr_t attr) {
    const wchar_t text[2] = {static_cast<wchar_t>(ch), L'\0'};
    cchar_t cell;
    setcchar(&cell, text, attr, 0, nullptr);
    mvwadd_wch(stdscr, y, x, &cell);
  };
  for (int r = place.first; r < place.first + place.shown; ++r)
    for (int c = 1; c <= console::kCols; ++c) put(place.grid_row(r), left + c - 1, shown_char(*con_, r, c), A_NORMAL);
  const RowMark mark = out_of_view_mark(*con_, place, cols);
  if (mark.shown) put(mark.row, mark.col, mark.ch, A_REVERSE);
  const std::vector<SideLine> rows_below = below(place.rows_below(lines));
  for (std::size_t k = 0; k < rows_below.size(); ++k) {
    // ATENCAO rows and the warning on the last answer stand out.
    const SideKind kind = rows_below[k].kind;
    const bool bold = kind == SideKind::kNotMet || kind == SideKind::kWarning;
    if (bold) wattron(stdscr, A_BOLD);
    mvwaddnstr(stdscr, top + place.shown + static_cast<int>(k), left, rows_below[k].text.c_str(), -1);
    if (bold) wattroff(stdscr, A_BOLD);
  }
  if (con_->reading_input() && place.grid_row(con_->row()) >= 0) {
    wmove(stdscr, place.grid_row(con_->row()), left + con_->col() - 1);
    curs_set(1);
  } else {
    curs_set(0);
  }
  wrefresh(stdscr);
}

// Waits until a key may be read, a signal came or the terminal went away.
static void wait_for_input() {
  // A resize interrupts the wait: curses reports it as a key.
  if (platform::wait_for_input() == platform::InputWait::kClosed) throw console::UserQuit{};
}

int Terminal::next_key(bool wait) {
  for (;;) {
    if (HeldTerminal::signal_received() != 0) throw console::UserQuit{};
    wint_t wc = 0;
    const int rc = wget_wch(stdscr, &wc);
    if (rc == ERR) {
      if (!wait) return kNoKey;
      wait_for_input();
      continue;
    }
    if (rc == KEY_CODE_YES) {
      switch (wc) {
        case KEY_RESIZE: return kResizeKey;
        case KEY_BACKSPACE: return console::kKeyBackspace;
        case KEY_LEFT: return console::kKeyLeft;
        case KEY_ENTER: return console::kKeyEnter;
        default: continue;  // other special keys are ignored
      }
    }
    const int key = key_from_terminal_character(static_cast<char32_t>(wc));
    if (key == kQuitKey) throw console::UserQuit{};
    if (key >= 0) return key;
  }
}

bool Terminal::screen_fits() {
  int lines = 0, cols = 0;
  getmaxyx(stdscr, lines, cols);
  return place_screen(lines, cols, con_ != nullptr ? con_->row() : 1).fits;
}

}  // namespace frontends

std::unique_ptr<frontends::FrontEnd> frontends::open_interactive() {
  return std::make_unique<frontends::Terminal>();
}
