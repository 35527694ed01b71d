// The retaining wall's independent checks, per metre of wall: overturning,
// sliding, the resultant's place and the soil pressures under the toe and
// the heel with each weight at its own centroid and the thrust over the full
// height (stem and base); the stem's and the toe's bars in bending and their
// shear without stirrups; and the legend's toe, stem and heel against the
// base the search designed.
#pragma once

#include "console/console.h"
#include "modules/engineering/verification.h"
#include "modules/murol/murol_calc.h"

namespace murol {

constexpr double kStabilitySafety = 1.5;  // overturning and sliding
constexpr double kBaseFriction = 0.4;     // the design's own coefficient under the base

// The wall as the checks see it: the thrust from the top of the stem to the
// underside of the base, and the moments of the design's weights about the
// front edge of the base.
struct Stability {
  Ext Ht;      // stem and base, m
  Ext Eh;      // Ka (SC Ht + gamma Ht^2 / 2), t/m
  Ext Mo;      // its moment about the underside, Ka (SC Ht^2 / 2 + gamma Ht^3 / 6), tm/m
  Ext Mr;      // the stem, the base slab and the heel's soil each at its centroid, tm/m
  Ext ST, SE;  // Mr / Mo, and 0.4 N / Eh
  Ext u, e;    // resultant from the front edge and its eccentricity (towards the toe), m
  bool on_base = false;  // the resultant falls within the base
  Ext toe, heel;         // soil pressure at the front and the back edge, t/m2
};
Stability stability(const Answers& in, const Results& res);

// The soil pressure at x from the front edge (0 to B), t/m2: linear, and
// only over the part of the base in contact when the resultant leaves the
// middle third.
Ext soil_pressure(const Stability& s, Ext B, Ext x);

// Force (t/m) and moment about the stem's face (tm/m) of the soil pressure
// under a toe Lt long.
struct Resultant {
  Ext V, M;
};
Resultant toe_loads(const Stability& s, Ext B, Ext Lt);

// The rows, in the order above. Throws console::Fatal on an arithmetic fault.
void add_checks(engineering::Checks& rows, const Answers& in, const Results& res);

// Hands the rows to the console (engineering::verify_all).
void verify(console::Console& con, const Answers& in, const Results& res);

}  // namespace murol
