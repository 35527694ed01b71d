// Entry point of the VIBAL module.
#pragma once

#include "console/console.h"

namespace vibal {

// Runs the module from its opening lines to its last pause.
void run(console::Console& con);

}  // namespace vibal
