// The interactive front end: the console's 80x25 screen in a terminal,
// drawn through curses as frontends/cell_screen/cell_screen.h says: centred
// in a larger terminal, a one-line request to enlarge a smaller one, the
// graphics screen in braille with its labels as text, and below the screen
// the pause's hint and the rows of the checks the design does not meet.
//
// The screen is drawn in the terminal's alternate screen. Keys: printable
// characters (UTF-8 input read as code page 437 where the character exists
// there), Backspace, Left arrow, Esc, Enter and the space bar; other keys are
// ignored. Ctrl-C, SIGINT, SIGTERM, SIGHUP or a closed terminal end the run
// through console::UserQuit. The terminal is restored on every path: by the
// destructor, and by a last-resort handler for crashes.
#pragma once

#include <string>
#include <vector>

#include "console/console.h"
#include "frontends/cell_screen/cell_screen.h"
#include "frontends/cell_screen/held_terminal.h"

namespace frontends {

// The terminal as a front end (cell_screen.h's CellScreenFrontEnd).
class Terminal : public CellScreenFrontEnd {
 public:
  // Takes over the terminal on standard input and output. Throws
  // std::runtime_error (with a message for the user) when there is none.
  Terminal();
  ~Terminal() override;
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  // Gives the terminal back: normal mode, main screen, visible cursor.
  // Safe to call more than once.
  void restore() override;

  // The signal (SIGINT, SIGTERM or SIGHUP) that ended the run, or 0.
  int signal_received() const override;

 protected:
  void draw() override;
  int next_key(bool wait) override;
  bool screen_fits() override;
  bool holds_grid() const override { return active_; }

 private:
  HeldTerminal held_;
  bool active_ = false;
};

}  // namespace frontends
