// Checks of typed quantities that several modules make in the same words.
#pragma once

#include <string>

#include "console/real.h"

namespace engineering {

// A quantity that must be above zero: an empty text when accepted, otherwise
// the one-line message. `name` is the quantity as the question calls it.
std::string check_positive(const char* name, console::Real value);

}  // namespace engineering
