// The retaining wall's dialogue.
#pragma once

#include "console/console.h"
#include "modules/murol/calculation.h"

namespace murol {

// The seven questions of the wall, each answer checked before the next; the
// material's design constants derived from the last.
Answers dialogue(console::Console& con);

}  // namespace murol
