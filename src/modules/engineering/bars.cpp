// The bar table and the choices of a bar by count and by spacing.
#include "modules/engineering/bars.h"

#include <array>

namespace engineering {

namespace {

// Bar diameters in inches, as shown, with their areas in cm2; row 0 is not a
// bar, so that row k is kBars[k].
const std::array<Bar, kBarRows + 1> kBars = {{
    {"", 0},
    {"3/16", 0.18},
    {"1/4", 0.32},
    {"5/16", 0.49},
    {"3/8", 0.71},
    {"1/2", 1.27},
    {"5/8", 1.98},
    {"3/4", 2.85},
    {"7/8", 3.88},
    {"1", 5.07},
    {"1 1/8", 6.41},
    {"1 1/4", 7.92},
}};

}  // namespace

const Bar& bar(int k) { return kBars.at(k); }

std::optional<CountedBars> bars_by_count(Real area, Real nmax) {
  for (int k = 1; k <= kBarRows; ++k) {
    Real n = area / bar(k).area;
    if (n > nmax) continue;
    if (n < nmax) n = nmax;
    return CountedBars{k, n};
  }
  return std::nullopt;
}

std::optional<SpacedBars> bars_by_spacing(Real area, Real W, Real min_spacing) {
  for (int k = 1; k <= kBarRows; ++k) {
    const Real n = area / bar(k).area;
    Real spacing = W / n;
    if (spacing < min_spacing) continue;
    if (spacing > 20) spacing = 20;
    return SpacedBars{k, n, spacing};
  }
  return std::nullopt;
}

}  // namespace engineering
