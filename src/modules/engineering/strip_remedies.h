// What would meet the bending or the shear row of a slab strip that is not
// met: the smallest tension steel, or, when even the most steel the section
// may hold does not do, the smallest thickness with the bars it has. Each
// value is found by computing the capacity (capacity.h) the row compares on
// candidate values: the value proposed meets the condition itself, not only
// its rounding in the row, and a value a step smaller does not.
//
// Units of capacity.h: b, h, cover and thicknesses in cm, steel in cm2/m,
// Msd in t.cm, VSd in t. Steel is proposed to the hundredth of a cm2/m,
// thicknesses to the millimetre.
#pragma once

#include "console/real.h"
#include "modules/engineering/material.h"

namespace engineering {

using console::Ext;

struct StripRemedy {
  enum class Kind { kNone, kSteel, kThickness };
  Kind kind = Kind::kNone;  // kNone: the row is met, or nothing up to 100 m does
  Ext value;                // the steel, cm2/m, or the thickness, cm
};

// The most steel a section may hold, 4 % of b h (NBR 6118 17.3.5.2.4).
constexpr double kMaxSteelRatio = 0.04;

// Bending: the bars As at d = h - cover against Msd (bending_check).
StripRemedy bending_remedy(const Material& m, Ext b, Ext h, Ext cover, Ext As, Ext Msd);

// Shear without stirrups: VSd against VRd1 (slab_shear_check). Steel helps
// only up to rho1 = 0.02; beyond that only a thicker strip does.
StripRemedy slab_shear_remedy(const Material& m, Ext b, Ext h, Ext cover, Ext As, Ext VSd);

}  // namespace engineering
