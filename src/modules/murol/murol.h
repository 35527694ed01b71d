// Entry point of the MUROL module.
#pragma once

#include "console/console.h"

namespace murol {

// Runs the module from its opening lines to its last pause.
void run(console::Console& con);

}  // namespace murol
