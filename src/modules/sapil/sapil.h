// Entry point of the SAPIL module.
#pragma once

#include "console/console.h"

namespace sapil {

// Runs the module from its opening lines to its last pause.
void run(console::Console& con);

}  // namespace sapil
