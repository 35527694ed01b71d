// The main menu: the program's only loop.
#pragma once

#include "console/console.h"

namespace shell {

// The two contact lines of the title, which the modules repeat in their
// opening lines; `blank_after_each` empty lines follow each of them.
void contact_lines(console::Console& con, int blank_after_each = 0);

// Shows the menu and runs the chosen modules until choice 7 (or the end of
// the retaining wall module, which ends the program).
void run(console::Console& con);

}  // namespace shell

namespace shell {

// Exit statuses of the program. A run that cannot start as asked (an option
// unknown or without a value, a file, a terminal or a port that cannot be
// had) ends with the status of keys that ran out.
enum ExitStatus : int {
  kExitNormal = 0,
  kExitFatal = 1,
  kExitNoKeys = 2,
  kExitCannotStart = 2,
  kExitInterrupted = 130,
};

// Runs the menu and turns the ways the program can end into an exit status:
// a normal end, a fatal error (its "Error" line written on the screen), or a
// key source that ran dry. Observers are told of the end in every case.
int run_program(console::Console& con);

}  // namespace shell
