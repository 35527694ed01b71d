// The interactive front end on Windows: the console's 80x25 screen in the
// Windows console, drawn as frontends/cell_screen/cell_screen.h says
// (centred in a larger console, a one-line request to enlarge a smaller one,
// the graphics screen in braille with its labels as text, the pause's hint
// and the rows of the checks the design does not meet below the screen), in
// the console's
// VT mode, its alternate screen and its UTF-8 code page (console_frame.h).
// The keys come from the console's input records (console_keys.h): the same
// keys as in a terminal, Esc as Esc.
//
// Ctrl-C (as a key, or as the console's interrupt), Ctrl-Break, the console
// closing or the console gone end the run through console::UserQuit. The
// console is given back as it was (its modes, its code page, the user's
// screen, the cursor) on every path: by the destructor, and by a
// last-resort handler for crashes. A console without VT mode (before
// Windows 10) is told in one line, and the run does not start.
#pragma once

#include <deque>
#include <string>

#include "console/console.h"
#include "frontends/cell_screen/cell_screen.h"
#include "frontends/cell_screen/held_terminal.h"
#include "frontends/wincon/console_frame.h"
#include "frontends/wincon/console_keys.h"

namespace frontends {

// The Windows console as a front end (cell_screen.h's CellScreenFrontEnd).
class WindowsConsole : public CellScreenFrontEnd {
 public:
  // Takes over the console on standard input and output. Throws
  // std::runtime_error (with a message for the user) when there is none,
  // or when it cannot take VT sequences.
  WindowsConsole();
  ~WindowsConsole() override;
  WindowsConsole(const WindowsConsole&) = delete;
  WindowsConsole& operator=(const WindowsConsole&) = delete;

  // Gives the console back. Safe to call more than once.
  void restore() override;
  // The signal the console's control event stood for (SIGINT, SIGBREAK,
  // SIGTERM) when one ended the run, or 0.
  int signal_received() const override;

 protected:
  void draw() override;
  int next_key(bool wait) override;
  bool screen_fits() override;
  bool holds_grid() const override { return active_; }

 private:
  HeldTerminal held_;
  ConsoleKeyReader reader_;
  std::deque<int> keys_;    // keys read from the console, not yet delivered
  ConsoleFrame shown_;      // what the console shows now
  bool active_ = false;
};

}  // namespace frontends
