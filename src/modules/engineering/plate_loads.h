// What both tank modules share besides the slab design: the estimate of the
// slab thickness, the splitting of a plate's load between its two directions
// (strip method with fourth powers of the side ratios), and the checks of the
// dimensions typed in the dialogues.
// Lengths in m, thicknesses in cm.
#pragma once

#include <string>

#include "console/real.h"

namespace engineering {

using console::Ext;
using console::Real;

// Thickness estimate in m from the height (or depth) H and the width L: the
// larger of a bending rule, (200 H^4 / 2000000)^(1/3), and a span rule,
// (L / 75) H^(1/3).
struct ThicknessEstimate {
  Real e1, e2, estimate;
};
ThicknessEstimate thickness_estimate(Real H, Real L);

// Shares of the load carried in one direction, for walls of height (or depth)
// H, width L and length C.
struct Shares {
  Real rL, rC, rB;  // 2H / L, 2H / C, C / L
  Real kL;          // part of the pressure on an L-wall carried by the horizontal ring
  Real kC;          // the same for a C-wall
  Real kB;          // part of the bottom load carried across the width L
  Real kL1, kC1, kB1;  // the complements 1 - kL, 1 - kC, 1 - kB
};
Shares load_shares(Real H, Real L, Real C);

// Thickness EL and cover CF: both above zero and the two bar layers, CF from
// each face, apart (EL - 2 CF above zero, which also keeps EL - CF above zero).
// An empty text when accepted, otherwise the one-line message.
std::string refusal_of_thickness_and_cover(Real EL, Real CF);

}  // namespace engineering
