// The lever beam dialogue: the material data and the five data questions,
// with the checks that keep the statics meaningful.
#pragma once

#include "console/console.h"
#include "modules/vigal/calculation.h"
#include "modules/engineering/material.h"

namespace vigal {

// The shared material data dialog until the steel type is "a" or "b", then
// fck and the grade again while they are not above zero; then the design
// material constants.
void material_data(console::Console& con, engineering::Material& m);

// The beam name, the column load, the column sides, the distance between the
// column centres and the allowable soil pressure. A column deeper than the
// footing it leads to, or an interior column too close for a positive beam
// moment, brings the question of that value back.
Answers data_questions(console::Console& con);

}  // namespace vigal
