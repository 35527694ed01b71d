// The inch bar table of the modules and the two choices of a bar in it: by
// count (so many bars of the thinnest size that carries an area) and by
// spacing (the thinnest bar that can be laid at least so far apart over a
// width). Areas in cm2, widths and spacings in cm.
#pragma once

#include <optional>

#include "console/real.h"

namespace engineering {

using console::Ext;
using console::Real;

// One row of the bar table: the inch size as shown and its area in cm2.
struct Bar {
  const char* name;
  Real area;
};

constexpr int kBarRows = 11;  // "3/16" (row 1) to "1 1/4" (row 11)

// Row k of the bar table, k from 1 to kBarRows.
const Bar& bar(int k);

// The thinnest bar of which at most nmax bars carry the area; the count is
// then always nmax. None past the last row.
struct CountedBars {
  int row;  // 1 to kBarRows
  Real n;   // bar count (always nmax)
};
std::optional<CountedBars> bars_by_count(Real area, Real nmax);

// The thinnest bar whose spacing over the width W is at least min_spacing,
// the spacing then capped at 20 cm; none past the last row. The least
// spacing is the one rule in which the two modules differ: the lever beam
// lays no bars closer than 12 cm, the continuous footing goes down to 10 cm.
// Each keeps its own, because the bars it chooses and prints follow from it
// (an area of 3.16 cm2 over 200 cm is 3/16 at 11.4 cm in the footing, 1/4 at
// 20 cm in the lever beam).
struct SpacedBars {
  int row;       // 1 to kBarRows
  Real n;        // bars over W
  Real spacing;  // cm
};
std::optional<SpacedBars> bars_by_spacing(Real area, Real W, Real min_spacing);

}  // namespace engineering
