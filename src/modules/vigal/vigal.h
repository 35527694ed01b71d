// Entry point of the VIGAL module.
#pragma once

#include "console/console.h"

namespace vigal {

// Runs the module from its opening lines to its last pause.
void run(console::Console& con);

}  // namespace vigal
