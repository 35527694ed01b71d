// The balcony beam results: the node and member tables on the screen and,
// when asked for, on the printer; then the plan sketch.
// Rows and columns count from 1; pixels from 0, x to the right, y down.
#pragma once

#include <vector>

#include "console/console.h"
#include "modules/vibal/model.h"

namespace vibal {

// Title, displacements, coordinates and loads of every node; ends with the
// space-bar pause.
void write_node_table(console::Console& con, const Model& m, const std::vector<Real>& D);

// End torsion, bending moment and shear of every member, two rows a member;
// ends with the space-bar pause.
void write_member_table(console::Console& con, const Model& m, const std::vector<Real>& D);

// The beam axis in plan at a fixed scale, the node numbers and the section
// caption on the graphics screen; ends with the space-bar pause.
void draw_plan(console::Console& con, const Model& m);

}  // namespace vibal
