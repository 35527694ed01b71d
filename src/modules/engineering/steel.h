// The design stress-strain law of the reinforcing steel. Mild steel ("a") is
// linear up to the yield strain eyd and works at fyd beyond it; hard steel
// ("b") is linear up to 0.7 eyd, follows a curve from there to eyd + 2 per
// mille and works at fyd beyond.
// Units: strains in per mille, stresses in t/cm2.
#pragma once

#include "console/real.h"
#include "modules/engineering/material.h"

namespace engineering {

// Design steel stress sigma_s(eps) in t/cm2 for a strain in per mille; 0 when
// the material has no steel type "a" or "b".
Real sigma_s(const Material& m, Real eps);

}  // namespace engineering
