// The check both tank modules make of each slab position: the resisting
// moment of the bar the table chose, laid at the spacing the table shows,
// under the position's tension factored like its moment.
#pragma once

#include <string>

#include "console/console.h"
#include "modules/engineering/material.h"
#include "modules/engineering/slab_design.h"

namespace engineering {

// Position `label` ("n6") of a slab EL thick with cover CF under the moment
// M (tm/m) and the tension T (t/m) of its table row. The design moment about
// the tension bars is 1.4 (100 M - T (d - EL/2)) t.cm/m, the tension 1.4 T;
// the bars of a position that needed compression steel lie at both faces.
console::Verification slab_position_check(const Material& m, const std::string& label, Real EL,
                                          Real CF, Real M, Real T, const Position& p);

}  // namespace engineering
