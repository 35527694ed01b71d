// The result screens of the elevated tank: the reinforcement table with the
// weights, the fixed sketch of the frames and bars, and the walls as beams.
// Text rows and columns count from 1; pixels from 0, x to the right, y down.
#pragma once

#include "console/console.h"
#include "modules/caixa/calculation.h"

namespace caixa {

// Screen 1, below the dialogue: the seven positions and the weights, then the pause.
void show_table(console::Console& con, const Results& r);
// Screen 2: the sketch on the graphics screen, then the pause.
void show_sketch(console::Console& con);
// Screen 3: the steel of the walls acting as beams, then the pause.
void show_wall_beams(console::Console& con, const Results& r);

}  // namespace caixa
