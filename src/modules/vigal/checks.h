// The lever beam's independent checks: the soil under the edge footing
// loaded by the column, the lever's pull and its own weight (and, when the
// pressure is too high, the smallest side that meets it), the footing width the report
// shows, the beam's top bars against its largest moment, the stirrups and
// struts of the beam by the truss analogy, and the footing slab's bars
// against the moment of its cantilever from the beam's faces.
#pragma once

#include <optional>

#include "console/console.h"
#include "modules/engineering/material.h"
#include "modules/engineering/verification.h"
#include "modules/vigal/calculation.h"

namespace vigal {

// The rows, in the order above. Throws console::Fatal on an arithmetic fault.
void add_checks(engineering::Checks& rows, const engineering::Material& m, const Answers& in,
                const Statics& s, const Reinforcement& r);

// The edge footing of side Bf (m) as the soil takes it: the column's load and
// the lever's pull for that side, R = P + P e / (L - e) with e = (Bf - B)/2,
// and its own weight W, concrete of 2.5 t/m3 over Bf along the beam, Hs high
// (m) under the beam's width A and tapering to hs at its free edges.
struct EdgeSoil {
  Ext R, W;      // t
  Ext pressure;  // (R + W) / Bf2, t/m2
};
EdgeSoil edge_soil(const Answers& in, Ext Bf, Ext Hs, Ext hs);

// The soil row for a footing of side Bf with the heights Hs and hs (m).
console::Verification soil_check(const Answers& in, Ext Bf, Ext Hs, Ext hs);

// The smallest side in whole centimetres whose soil row is met, from Bf (to
// the centimetre) on,
// the heights kept; none short of the interior column (L + B/2 from the
// property line), where the pressure no longer falls as the side grows.
std::optional<Ext> edge_side_for_soil(const Answers& in, Ext Bf, Ext Hs, Ext hs);

// The largest moment of the beam, tm: where the shear is zero over the
// footing, P Bf / R from the property line, the column's load acting from it.
Ext largest_beam_moment(const Answers& in, const Statics& s);

// Hands the rows to the console (engineering::verify_all).
void verify(console::Console& con, const engineering::Material& m, const Answers& in,
            const Statics& s, const Reinforcement& r);

}  // namespace vigal
