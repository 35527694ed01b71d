// A run of the program on one front end, with the outputs.
#pragma once

#include <string>
#include <vector>

#include "console/console.h"
#include "program/front_ends.h"
#include "program/options.h"
#include "shell/menu.h"

namespace program {

// What runs on the console once the front end and the outputs are attached:
// the menu and its modules, or a test's fixed session. Returns the exit
// status and tells every observer of the end (Console::end).
using Program = int (*)(console::Console& con, const shell::FatalHook& at_fatal);

// Runs `program` on the front end of `row` and returns the exit status.
// `signal` receives the signal that ended the run (0 when none did), to be
// raised again by the caller: by then the front end, the outputs and the
// printer's file are closed. `kept` are the files chosen for the run where
// the user named none (keep_in_documents): once the session has ended from
// the menu, the front end tells where each was written, or that it was not
// (tell_kept).
int run(const FrontEndRow& row, const Options& opt, int& signal, Program program = shell::run_program,
        const std::vector<std::string>& kept = {});

}  // namespace program
