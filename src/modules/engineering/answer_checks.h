// The answers' refusals that several modules make in the same words: each
// function returns an empty text when the answer is accepted, otherwise the
// one-line message that refuses it.
#pragma once

#include <string>

#include "console/real.h"

namespace engineering {

// A quantity that must be above zero: an empty text when accepted, otherwise
// the one-line message. `name` is the quantity as the question calls it.
std::string refusal_unless_positive(const char* name, console::Real value);

}  // namespace engineering
