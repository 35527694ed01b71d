// Screens of the continuous footing: the moment and shear diagram and the
// result screen with the cross-section sketch. Both draw on the graphics
// screen (pixels from 0, x to the right, y down; text rows and columns from 1).
#pragma once

#include <string>

#include "console/console.h"
#include "modules/sapil/calculation.h"
#include "modules/engineering/material.h"

namespace sapil {

// Selects the graphics screen and draws both curves, the axis, the dotted
// grid every 10 tm or 10 t, the scale labels and the column labels.
void draw_diagram(console::Console& con, const Footing& f, const Maxima& mx);

// Everything the result screen shows.
struct Result {
  std::string name;
  Real sadm, lv, cf;
  const Footing* footing;
  const Dimensions* dim;
  const Reinforcement* reinf;
  const engineering::Material* material;
};

// Selects the graphics screen and draws the section sketch, the texts on the
// right and the labels of the dimensions.
void show_result(console::Console& con, const Result& r);

}  // namespace sapil
