// The continuous footing's independent checks: the soil under the footing
// with its own weight, the slab's transverse bars against the moment of its
// cantilevers from the beam's faces, the beam's bars against its largest
// moment, and its stirrups and struts by the truss analogy against its
// largest shear, both maxima exact; and for each not met, what would meet it.
#pragma once

#include <optional>

#include "console/console.h"
#include "modules/engineering/material.h"
#include "modules/engineering/verification.h"
#include "modules/sapil/calculation.h"

namespace sapil {

// What the checks read of one design.
struct Design {
  const engineering::Material* material;
  Real sadm, lv, cf;  // t/m2, cm, cm
  const Footing* footing;
  const Maxima* maxima;
  const Dimensions* dim;
  const Reinforcement* reinf;
};

// The beam's largest |M| (tm) and |V| (t), exact. The soil reaction q = sum P
// / L is uniform and the columns are point loads, so the shear is linear
// between columns and jumps at each: |V| is largest beside a column, and M
// is largest where the shear is zero within a segment or changes sign at a
// column.
struct ExactMaxima {
  Ext Mmax, Vmax;
};
ExactMaxima exact_maxima(const Footing& f);

// The footing as the soil takes it, for a slab bs cm wide with the shown
// heights: the loads and the footing's own weight, concrete of 2.5 t/m3 over
// the inverted T (the beam lv by hv, the slab tapering from hs at the beam's
// faces to hd at its edges), over L bs; t/m2.
Ext soil_pressure(const Design& d, Ext bs);

// The soil row for a slab bs cm wide.
console::Verification soil_check(const Design& d, Ext bs);

// The least slab width in whole centimetres whose soil row is met, the
// heights kept; none when the slab's own weight alone passes the soil's limit.
std::optional<Ext> width_for_soil(const Design& d);

// The rows, in the order above. Throws console::Fatal on an arithmetic fault.
void add_checks(engineering::Checks& rows, const Design& d);

// Hands the rows to the console (engineering::verify_all).
void verify(console::Console& con, const Design& d);

}  // namespace sapil
