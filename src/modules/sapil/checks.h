// The continuous footing's independent checks: the soil under the footing,
// the slab's transverse bars against the moment of its cantilevers from the
// beam's faces, the beam's bars against its largest moment, and its
// stirrups and struts by the truss analogy.
#pragma once

#include "console/console.h"
#include "modules/engineering/material.h"
#include "modules/engineering/verification.h"
#include "modules/sapil/footing.h"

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

// The rows, in the order above. Throws console::Fatal on an arithmetic fault.
void add_checks(engineering::Checks& rows, const Design& d);

// Hands the rows to the console (engineering::verify_all).
void verify(console::Console& con, const Design& d);

}  // namespace sapil
