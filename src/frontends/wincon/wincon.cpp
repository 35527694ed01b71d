// The interactive front end in the Windows console (the only user of the
// console's own calls). Console rows and columns count from 1, console grid
// rows and columns from 0.
#include "frontends/wincon/wincon.h"

#include <windows.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "frontends/interactive.h"
#include "frontends/wincon/console_frame.h"
#include "platform/terminal.h"

namespace frontends {

namespace {

HANDLE input() { return GetStdHandle(STD_INPUT_HANDLE); }
HANDLE output() { return GetStdHandle(STD_OUTPUT_HANDLE); }

// The visible part of the console: its size in cells, and where its first
// row and column are in the console's buffer.
struct Grid {
  int lines = 0, cols = 0;
  SHORT top = 0, left = 0;
};
Grid visible_grid() {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleScreenBufferInfo(output(), &info)) return {};
  return {info.srWindow.Bottom - info.srWindow.Top + 1, info.srWindow.Right - info.srWindow.Left + 1,
          info.srWindow.Top, info.srWindow.Left};
}

// The cursor's look as the user had it, put back at the end.
CONSOLE_CURSOR_INFO g_cursor{25, TRUE};

void show_cursor(bool shown) {
  CONSOLE_CURSOR_INFO cursor = g_cursor;
  cursor.bVisible = shown ? TRUE : FALSE;
  SetConsoleCursorInfo(output(), &cursor);
}

// Also the last-resort restore of a crash (the console's Ctrl-C, Ctrl-Break
// and close events come in a thread of their own): the console's own calls
// only.
void give_back() {
  SetConsoleCursorInfo(output(), &g_cursor);
  platform::write_to_terminal(kVtLeave, sizeof kVtLeave - 1);
  platform::restore_terminal_modes();
}

}  // namespace

WindowsConsole::WindowsConsole() : held_(give_back) {
  DWORD in_mode = 0, out_mode = 0;
  GetConsoleMode(input(), &in_mode);
  GetConsoleMode(output(), &out_mode);
  // VT sequences read (the alternate screen); every row is placed by the
  // cursor, so nothing wraps at a row's end.
  const DWORD vt_mode =
      (out_mode | ENABLE_PROCESSED_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING) & ~DWORD{ENABLE_WRAP_AT_EOL_OUTPUT};
  if (!SetConsoleMode(output(), vt_mode)) {
    throw std::runtime_error(
        "prumo: este console nao aceita sequencias VT (Windows 10 ou mais novo); use --keys ARQ para "
        "ler as teclas de um arquivo");
  }
  held_.catch_signals();
  // Keys one at a time, with no echo, Ctrl-C among them; the changes of the
  // console's size reported. Quick-edit selection with the mouse stays as
  // the user had it.
  SetConsoleMode(input(), ENABLE_WINDOW_INPUT | ENABLE_EXTENDED_FLAGS | (in_mode & ENABLE_QUICK_EDIT_MODE));
  SetConsoleOutputCP(CP_UTF8);
  GetConsoleCursorInfo(output(), &g_cursor);
  active_ = true;
  held_.hold();
  platform::write_to_terminal(kVtEnter, sizeof kVtEnter - 1);
}

WindowsConsole::~WindowsConsole() { restore(); }

void WindowsConsole::restore() {
  if (!active_) return;
  active_ = false;
  held_.unhold();
  give_back();
  held_.release();
}

int WindowsConsole::signal_received() const { return HeldTerminal::signal_received(); }

// Each row that changed is written where it goes, placed by the console's
// own call rather than by a VT sequence: a console that hands VT sequences
// on to a terminal without reading them itself (Wine's, in a terminal)
// keeps its own idea of the cursor right only so.
void WindowsConsole::draw() {
  if (con_ == nullptr) return;
  const Grid grid = visible_grid();
  const ScreenPlace place = place_screen(grid.lines, grid.cols, con_->row());
  const std::vector<outputs::SideLine> rows_below =
      place.fits ? below(place.rows_below(grid.lines)) : std::vector<outputs::SideLine>{};
  ConsoleFrame frame = console_frame(*con_, grid.lines, grid.cols, rows_below);
  if (frame.rows == shown_.rows && frame.cursor_shown == shown_.cursor_shown &&
      frame.cursor_row == shown_.cursor_row && frame.cursor_col == shown_.cursor_col)
    return;
  show_cursor(false);
  for (std::size_t i = 0; i < frame.rows.size(); ++i) {
    if (i < shown_.rows.size() && shown_.rows[i] == frame.rows[i]) continue;
    SetConsoleCursorPosition(output(), {grid.left, static_cast<SHORT>(grid.top + i)});
    platform::write_to_terminal(frame.rows[i].data(), frame.rows[i].size());
  }
  if (frame.cursor_shown) {
    SetConsoleCursorPosition(output(), {static_cast<SHORT>(grid.left + frame.cursor_col),
                                        static_cast<SHORT>(grid.top + frame.cursor_row)});
    show_cursor(true);
  }
  shown_ = std::move(frame);
}

bool WindowsConsole::screen_fits() {
  const Grid grid = visible_grid();
  return place_screen(grid.lines, grid.cols, con_ != nullptr ? con_->row() : 1).fits;
}

int WindowsConsole::next_key(bool wait) {
  for (;;) {
    if (HeldTerminal::signal_received() != 0) throw console::UserQuit{};
    if (!keys_.empty()) {
      const int key = keys_.front();
      keys_.pop_front();
      if (key == kQuitKey) throw console::UserQuit{};
      return key;
    }
    DWORD waiting = 0;
    if (!GetNumberOfConsoleInputEvents(input(), &waiting)) throw console::UserQuit{};  // the console has gone
    if (waiting == 0) {
      if (!wait) return kNoKey;
      if (platform::wait_for_input() == platform::InputWait::kClosed) throw console::UserQuit{};
      continue;
    }
    INPUT_RECORD records[64];
    DWORD got = 0;
    if (!ReadConsoleInputW(input(), records, std::min<DWORD>(waiting, 64), &got)) throw console::UserQuit{};
    bool resized = false;
    for (DWORD i = 0; i < got; ++i) {
      const INPUT_RECORD& r = records[i];
      if (r.EventType == KEY_EVENT) {
        const KEY_EVENT_RECORD& k = r.Event.KeyEvent;
        reader_.feed({k.bKeyDown != FALSE, k.wRepeatCount, k.wVirtualKeyCode,
                      static_cast<char16_t>(k.uChar.UnicodeChar)},
                     keys_);
      } else if (r.EventType == WINDOW_BUFFER_SIZE_EVENT) {
        resized = true;
      }
    }
    if (resized) {
      shown_ = {};  // the console may have moved or cut what it showed
      return kResizeKey;
    }
  }
}

}  // namespace frontends

std::unique_ptr<frontends::FrontEnd> frontends::open_interactive() {
  return std::make_unique<frontends::WindowsConsole>();
}
