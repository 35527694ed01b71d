// The retaining wall's independent checks, per metre of wall, on the wall as
// drawn: overturning, sliding, the resultant's place and the soil pressures
// under the toe and the heel, with Rankine's thrust on the vertical through
// the back edge of the heel; the stem's, the toe's and the heel's bars in
// bending and their shear without stirrups; and the legend's toe, stem and
// heel against the base the search designed. For a condition not met, what
// would meet it: the base width, the steel or the thickness.
//
// x runs across the base from its front edge (the toe's end) to its back
// edge, in m; heights from the underside of the base.
#pragma once

#include <array>
#include <string>

#include "console/console.h"
#include "modules/engineering/verification.h"
#include "modules/murol/calculation.h"

namespace murol {

constexpr double kStabilitySafety = 1.5;  // overturning and sliding
constexpr double kBaseFriction = 0.4;     // the design's own coefficient under the base

// The wall as drawn: the stem tapers from D at its top to t at its foot
// (the front face slopes, the back is vertical), the base is t thick at the
// stem's faces and D at its two ends, and the soil stands over the whole
// heel, B - Lt - t, up to the backfill rising at i from the top of the stem.
struct Wall {
  Ext H;   // stem, from the top of the base at the stem, m
  Ext t;   // stem at its foot, base at the stem's faces, m
  Ext D;   // stem at its top, base at its ends: the drawing's 0.12 (at most t), m
  Ext Lt;  // toe, m
  Ext B;   // base, m
  Ext heel() const { return B - Lt - t; }
};
Wall wall_as_drawn(const Answers& in, const Results& res);

// Rankine's active thrust on the vertical through the back edge of the heel,
// parallel to the backfill, with the surcharge SC on each horizontal m2 (as
// the design's h' takes it): pressure Ka (SC + gamma z) over Hv.
struct HeelEndThrust {
  Ext Ka;      // cos i (cos i - r) / (cos i + r), r = sqrt(cos^2 i - cos^2 phi)
  Ext Hv;      // the vertical, from the underside of the base to the backfill, m
  Ext Pa;      // Ka (SC Hv + gamma Hv^2 / 2), t/m
  Ext Eh, Ev;  // its horizontal and vertical parts, Pa cos i and Pa sin i, t/m
  Ext Mo;      // moment of Eh about the underside, Ka cos i (SC Hv^2/2 + gamma Hv^3/6), tm/m
};

// A load over the heel and its moment about the stem's back face.
struct HeelLoad {
  Ext W;  // t/m
  Ext M;  // tm/m
};
struct OverHeel {
  HeelLoad slab, soil, surcharge, thrust;  // the thrust: Ev at the heel's end
};

// Why there is no Rankine state for the wall: empty when there is one.
std::string rankine_missing(const Answers& in, const Wall& w);

struct Stability {
  HeelEndThrust thrust;
  OverHeel over_heel;
  Ext N;       // every vertical load, Ev included, t/m
  Ext Mr;      // their moment about the front edge, tm/m
  Ext ST, SE;  // Mr / Mo, and 0.4 N / Eh
  Ext u, e;    // resultant from the front edge and its eccentricity (towards the toe), m
  bool on_base = false;  // the resultant falls within the base
  Ext toe, heel;         // soil pressure at the front and the back edge, t/m2
};
// The stability of a wall for which rankine_missing is empty.
Stability stability(const Answers& in, const Wall& w);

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

// The stem at its foot under the pressure over its own height with the
// design's Coulomb coefficient: Ka (SC H^2/2 + gamma H^3/6) and Ka (SC H +
// gamma H^2/2).
Resultant stem_loads(const Answers& in, const Thrust& th);

// The net load on the heel about the stem's back face: what stands on it
// (soil, surcharge, its own slab, Ev) less the soil pressure under it. M
// positive puts the top face in tension.
Resultant heel_loads(const Stability& s, const Wall& w);

// The five stability rows (overturning, sliding, middle third, toe and heel
// pressure) of a wall, without what would meet them.
constexpr int kStabilityRows = 5;
std::array<console::Verification, kStabilityRows> stability_rows(const Answers& in,
                                                                 const Wall& w);

// How a base is resized to meet a stability row: the toe, the stem and the
// heel keep their lengths but the one that changes.
enum class Resize { kLongerHeel, kLongerToe, kShorterHeel };
Wall resized(const Wall& w, Resize how, Ext B);

// The base width that meets stability row `row` (0 to 4), found by running
// the row on bases resized each way in turn, the row's own way first: the
// least B (to the millimetre) that a longer heel or toe needs, or the most
// that a shorter heel allows.
struct BaseRemedy {
  bool found = false;
  Resize how = Resize::kLongerHeel;
  Ext B;
};
BaseRemedy base_remedy(const Answers& in, const Wall& w, int row);

// A strip's bending and shear rows, per metre: h thick (m), bars As
// (cm2/m) at 5 cm from the tension face, under M (tm/m) and V (t/m),
// both factored by 1.4 here.
console::Verification strip_bending_row(std::string what, const engineering::Material& m, Ext h,
                                        Ext As, Ext M, std::string method);
console::Verification strip_shear_row(std::string what, const engineering::Material& m, Ext h,
                                      Ext As, Ext V);

// Every row, in the order above. Throws console::Fatal on an arithmetic fault.
void add_checks(engineering::Checks& rows, const Answers& in, const Results& res);

// Hands the rows to the console (engineering::verify_all).
void verify(console::Console& con, const Answers& in, const Results& res);

}  // namespace murol
