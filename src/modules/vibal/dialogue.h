// The balcony beam dialogue: printer question, beam name, node count and
// coordinates, section and loads. A refused answer gets a one-line message
// naming the value and the rule, then the same question again; nothing typed
// before is lost.
#pragma once

#include <cstdint>
#include <string>

#include "console/console.h"
#include "modules/vibal/calculation.h"
#include "modules/vibal/model.h"

namespace vibal {

// Opening lines, printer flag, name, node count and coordinates. The tables
// and the equations are sized as soon as the count is accepted, so that a
// count that memory cannot hold is refused before any coordinate is typed.
void opening_dialogue(console::Console& con, Model& m, Equations& eq);

// The messages that refuse node i at (x, y): a point the plan sketch cannot
// place, and the point of node i - 1 again (a member of length zero).
std::string node_off_plan(std::int32_t i, console::Real x, console::Real y);
std::string node_repeated(std::int32_t i, console::Real x, console::Real y);

// Section width and height in cm; then the section constants.
void section_dialogue(console::Console& con, Model& m);

// The load of every interior node, in t.
void load_dialogue(console::Console& con, Model& m);

}  // namespace vibal
