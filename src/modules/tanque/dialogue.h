// The buried tank's dialogue.
#pragma once

#include "console/console.h"
#include "modules/tanque/calculation.h"

namespace tanque {

// Heading, material data, dimensions, the thickness estimate, thickness and cover.
Answers dialogue(console::Console& con);

}  // namespace tanque
