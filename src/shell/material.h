// The shared material data dialogue. The material it fills and the design
// constants derived from its answers are in modules/engineering/material.h.
#pragma once

#include "console/console.h"
#include "modules/engineering/material.h"

namespace shell {

// The three questions, asked once, at the cursor. fck and the grade must be
// above zero: another answer gets a message and its question again.
void material_dialog(console::Console& con, engineering::Material& m);
// The dialog repeated until the steel type is exactly "a" or "b".
void material_dialog_until_valid(console::Console& con, engineering::Material& m);

}  // namespace shell
