// The elevated tank's dialogue.
#pragma once

#include "console/console.h"
#include "modules/caixa/calculation.h"

namespace caixa {

// Heading, material data, dimensions, the thickness estimate, thickness and cover.
Answers dialogue(console::Console& con);

}  // namespace caixa
