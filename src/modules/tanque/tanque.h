// Entry point of the TANQUE module.
#pragma once

#include "console/console.h"

namespace tanque {

// Runs the module from its opening lines to its last pause.
void run(console::Console& con);

}  // namespace tanque
