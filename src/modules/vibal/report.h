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

// True when the plan sketch can place a node at (x, y): its pixel
// coordinates at the sketch's scale are within the whole-number range of the
// screen routines (about 809 m across and 1 456 m down). A node beyond them
// would stop the sketch with an overflow.
bool plan_holds(Real x, Real y);

}  // namespace vibal
