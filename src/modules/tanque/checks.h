// The buried tank's independent checks, in two states of the tank:
// - in service, backfilled and empty, the ground water at the drain depth
//   the summary prints: flotation, and the six positions and the ring's
//   corner under the earth pressure 0.5 z (t/m2, z in m below the ground) and
//   the water's 1.0 (z - ND) below the drain depth;
// - in the water test, full and not yet backfilled: the six positions and
//   the ring's corner under the water's 1.0 z alone, and the crack width at
//   each of them.
// Each position is checked with the bar its table row shows, at the face its
// moment puts in tension (the table gives one bar a position).
#pragma once

#include <array>

#include "console/console.h"
#include "modules/engineering/verification.h"
#include "modules/tanque/calculation.h"

namespace tanque {

// The safety factor against flotation: the usual 1.1 is the limit.
constexpr double kFlotationSafety = 1.1;

// The empty tank's concrete, t: the outer box (C + 2e) by (L + 2e) by Prof
// less the inside, C by L by Prof - e (walls around the bottom, corners
// included).
Ext tank_weight(const Answers& in);

// The drain depth the summary prints (cut to hundredths), at the ground
// when it is printed above it.
Ext printed_drain_depth(const Results& res);

// The flotation row for the ground water at depth nd (m) and the tank's
// weight W (t): W over the uplift under the outer plan, at least 1.1; not
// met, its remedy names the least drain depth and the least weight that
// meet it.
console::Verification flotation_check(const Answers& in, Ext nd, Ext W);

// A strip's moment (tm/m, positive: tension at the face checked) and tension
// (t/m), characteristic.
struct StripLoad {
  Ext M, T;
};

// The loads of one state: n1 to n6, and the ring's corner on its two sides:
// the L-wall's (n5's bars and tension) and the C-wall's (n6's).
struct TankLoads {
  std::array<StripLoad, 6> n;
  std::array<StripLoad, 2> corner;
};

// Backfilled and empty, the ground water at depth nd.
TankLoads service_loads(const Answers& in, Ext nd);
// Full of water, no soil behind the walls.
TankLoads water_test_loads(const Answers& in);

// The rows: flotation; n1 to n6 and the corner in service; n1 to n6 and the
// corner in the water test; the crack width of those seven. Throws
// console::Fatal on an arithmetic fault.
void add_checks(engineering::Checks& rows, const Answers& in, const Results& res);

// Hands the rows to the console (engineering::verify_all).
void verify(console::Console& con, const Answers& in, const Results& res);

}  // namespace tanque
