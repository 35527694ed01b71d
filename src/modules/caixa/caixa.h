// Entry point of the CAIXA module.
#pragma once

#include "console/console.h"

namespace caixa {

// Runs the module from its opening lines to its last pause.
void run(console::Console& con);

}  // namespace caixa
