// The elevated tank's independent checks: the resisting moment of each of
// the seven positions' bars under its moment and its tension, both factored.
#pragma once

#include "console/console.h"
#include "modules/caixa/caixa_calc.h"
#include "modules/engineering/verification.h"

namespace caixa {

// One row per position, n1 to n7. Throws console::Fatal on an arithmetic fault.
void add_checks(engineering::Checks& rows, const Answers& in, const Results& res);

// Hands the rows to the console (engineering::verify_all).
void verify(console::Console& con, const Answers& in, const Results& res);

}  // namespace caixa
