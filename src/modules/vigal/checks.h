// The lever beam's independent checks: the soil under the edge footing
// loaded by the column and the lever's pull, the footing width the report
// shows, the beam's top bars against its largest moment, the stirrups and
// struts of the beam by the truss analogy, and the footing slab's bars
// against the moment of its cantilever from the beam's faces.
#pragma once

#include "console/console.h"
#include "modules/engineering/material.h"
#include "modules/engineering/verification.h"
#include "modules/vigal/calc.h"

namespace vigal {

// The rows, in the order above. Throws console::Fatal on an arithmetic fault.
void add_checks(engineering::Checks& rows, const engineering::Material& m, const Answers& in,
                const Statics& s, const Reinforcement& r);

// The largest moment of the beam, tm: where the shear is zero over the
// footing, P Bf / R from the property line, the column's load acting from it.
Ext largest_beam_moment(const Answers& in, const Statics& s);

// Hands the rows to the console (engineering::verify_all).
void verify(console::Console& con, const engineering::Material& m, const Answers& in,
            const Statics& s, const Reinforcement& r);

}  // namespace vigal
