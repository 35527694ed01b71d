// Rows of the independent checks of a design, and their hand-over to the
// console. A module computes its checks from its own inputs and results once
// its report is shown; each check is one row: what is checked, the value
// found, the limit and whether the design meets it (console::Verification).
//
// The rows are text of this program, not of the emulated screen: numbers are
// written with a fixed count of decimals (std::to_chars), never in the
// screen's number text.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/real.h"

namespace engineering {

using console::Ext;

using Checks = std::vector<console::Verification>;

// x with `places` decimals ("23.39", "0.90"), no sign on a zero; from a
// billion on, four significant digits and the exponent ("1.235e+12").
std::string decimal_text(Ext x, int places);

// A row compares its value and its limit as both are written, to `places`
// decimals: the reader never sees "8.62 >= 8.62" marked ATENCAO, and a value
// that meets its limit by the design's own rule (a width sized for exactly
// the allowed pressure) but comes back a few units of the seventh digit past
// it, single precision's rounding, is ok. Values from a billion on are
// compared as they are, within this relative tolerance.
constexpr long double kStorageTolerance = 1e-5L;

// value <= limit: the row with the limit written "<= limit".
console::Verification at_most(std::string what, Ext value, Ext limit, int places,
                              std::string method);
// value >= limit: the row with the limit written ">= limit".
console::Verification at_least(std::string what, Ext value, Ext limit, int places,
                               std::string method);
// |shown - designed| < tolerance: a dimension of the report against the one
// the design used, the limit written "= designed".
console::Verification matches(std::string what, Ext shown, Ext designed, Ext tolerance,
                              int places, std::string method);
// A check that has no value to compare: the design gives nothing to check
// (no bar was chosen, the resultant leaves the base); always ATENCAO.
console::Verification not_met(std::string what, std::string value, std::string limit,
                              std::string method);

// Runs `compute`, which appends the module's rows, and hands every row to the
// console. An arithmetic fault of the checks (a value beyond range from an
// extreme answer) ends them with one ATENCAO row saying so; it never reaches
// the module, whose run has already shown its results.
void verify_all(console::Console& con, const std::function<void(Checks&)>& compute);

}  // namespace engineering
