// The buried tank's independent checks: flotation of the empty tank with the
// ground water at the drain depth the summary prints, and the resisting
// moment of each of the six positions' bars under its moment and tension.
#pragma once

#include "console/console.h"
#include "modules/engineering/verification.h"
#include "modules/tanque/tanque_calc.h"

namespace tanque {

// The safety factor against flotation: the usual 1.1 is the limit.
constexpr double kFlotationSafety = 1.1;

// The empty tank's concrete, t: the outer box (C + 2e) by (L + 2e) by Prof
// less the inside, C by L by Prof - e (walls around the bottom, corners
// included).
Ext tank_weight(const Answers& in);

// The rows: flotation, then n1 to n6. Throws console::Fatal on an
// arithmetic fault.
void add_checks(engineering::Checks& rows, const Answers& in, const Results& res);

// Hands the rows to the console (engineering::verify_all).
void verify(console::Console& con, const Answers& in, const Results& res);

}  // namespace tanque
