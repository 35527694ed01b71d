// The main menu: the program's only loop.
#pragma once

#include <functional>
#include <string_view>

#include "console/console.h"
#include "console/fatal.h"

namespace shell {

// The two contact lines of the title, which the modules repeat in their
// opening lines; `blank_after_each` empty lines follow each of them.
void contact_lines(console::Console& con, int blank_after_each = 0);

// The row shown under the "Error" line of a fatal error: what happened, in
// the terms of the calculation, and what to do (at most 80 columns).
std::string_view fatal_explanation(const console::Fatal& fatal);

}  // namespace shell

namespace shell {

// Exit statuses of the program: an interrupted run, else a run that lost an
// output (a file that could not be written to the end), else a run in which
// any fatal error happened, else one whose keys ran out, else a normal end.
// A run that cannot start as asked (an option unknown or without a value, a
// file, a terminal or a port that cannot be had) ends with the status of
// keys that ran out.
enum ExitStatus : int {
  kExitNormal = 0,
  kExitFatal = 1,
  kExitNoKeys = 2,
  kExitCannotStart = 2,
  kExitOutputLost = 3,
  kExitInterrupted = 130,
};

// Told of a fatal error inside a module once its "Error" line and the row
// that explains it are on the screen, before the space-bar pause.
using FatalHook = std::function<void(const console::Fatal&)>;

// Runs the menu and the chosen modules until choice 7 (or the end of the
// retaining wall module, which ends the program), or until the keys run out
// or the user quits, and returns the exit status. A fatal error inside a
// module does not end the run: its "Error" line is written with the row
// that explains it, the space bar is waited for, and the menu comes back.
// Observers are told of the end in every case.
int run_program(console::Console& con, const FatalHook& at_fatal = {});

}  // namespace shell
