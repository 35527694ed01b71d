// The continuous footing's dialogue.
#pragma once

#include <string>

#include "console/console.h"
#include "modules/sapil/calculation.h"

namespace sapil {

// The module's opening lines and the footing's name.
void opening_dialogue(console::Console& con, std::string& name);

// Asks the column count and each column's load and spacing, accumulates the
// sums, centres the footing and finds the largest moment and shear. A set of
// columns that leaves nothing to design is refused and asked again.
void ask_columns(console::Console& con, Footing& f, Maxima& mx);

// The allowable soil pressure (t/m2), above zero.
Real ask_soil_pressure(console::Console& con);

// The beam's width lv and cover cf (cm): lv above zero and within the slab's
// width bs, cf not negative and less than half of lv.
void ask_beam_width(console::Console& con, Real bs, Real& lv, Real& cf);

}  // namespace sapil
