// A run of the program on one front end, with the outputs.
#pragma once

#include "program/front_ends.h"
#include "program/options.h"

namespace program {

// Runs the program on the front end of `row` and returns the exit status.
// `signal` receives the signal that ended the run (0 when none did), to be
// raised again by the caller: by then the front end, the outputs and the
// printer's file are closed.
int run(const FrontEndRow& row, const Options& opt, int& signal);

}  // namespace program
