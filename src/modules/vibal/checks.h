// The balcony beam's independent check: the equilibrium of the solved grid.
// The two built-in ends must hold up the loads between them; the vertical
// reactions come from the member-end forces of the end members, which the
// solution's displacements give, so their sum against the loads tells how
// well the equations were solved.
#pragma once

#include <vector>

#include "console/console.h"
#include "modules/engineering/verification.h"
#include "modules/vibal/model.h"

namespace vibal {

// The reactions' share of the loads that may be left over, as a fraction of
// the sum of the loads' sizes.
constexpr double kEquilibriumTolerance = 0.01;

// The vertical reactions of the two supports, summed, t (positive against
// the loads).
Ext support_reactions(const Model& m, const std::vector<Real>& D);

// The row. Throws console::Fatal on an arithmetic fault.
void add_checks(engineering::Checks& rows, const Model& m, const std::vector<Real>& D);

// Hands the row to the console (engineering::verify_all).
void verify(console::Console& con, const Model& m, const std::vector<Real>& D);

}  // namespace vibal
