// The result screens of the lower tank: the reinforcement table, the fixed
// sketch of the sections, the plan and the ground and drain levels, and the
// summary of the data with the drain depth.
// Text rows and columns count from 1; pixels from 0, x to the right, y down.
#pragma once

#include "console/console.h"
#include "modules/tanque/calculation.h"

namespace tanque {

// Screen 1, below the dialogue: the six positions, then the pause.
void show_table(console::Console& con, const Results& r);
// Screen 2: the sketch on the graphics screen, then the pause.
void show_sketch(console::Console& con);
// Screen 3: the data and the drain depth, then the pause.
void show_summary(console::Console& con, const Answers& in, const Results& r);

}  // namespace tanque
