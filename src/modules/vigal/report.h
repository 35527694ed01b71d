// The lever beam results: the text report and the elevation-and-plan sketch.
// Rows and columns count from 1; pixels from 0, x to the right, y down.
#pragma once

#include "console/console.h"
#include "modules/vigal/calculation.h"
#include "modules/engineering/material.h"

namespace vigal {

// The sizes, forces and reinforcement on a cleared text screen.
void write_report(console::Console& con, const Answers& in, const Statics& s,
                  const Reinforcement& r);

// The header, the drawing and its labels on the graphics screen.
void draw_sketch(console::Console& con, const Answers& in, const engineering::Material& m,
                 const Statics& s, const Reinforcement& r);

}  // namespace vigal
