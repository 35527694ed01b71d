// The lower (buried) open tank: two L-walls of length L, two C-walls of length
// C, all of depth Prof, a bottom slab C by L on the soil, one thickness EL.
// The ground is level with the top of the walls. The walls carry the earth
// pressure of the empty tank, the bottom the soil reaction to the walls'
// weight, and a drain at depth ND keeps the empty tank from floating.
//
// Units: C, L, Prof in m; EL, CF in cm; pressures in t/m2; moments in tm per
// metre and tensions in t per metre (tension positive); weights in t.
#pragma once

#include <array>
#include <string>

#include "console/real.h"
#include "modules/engineering/material.h"
#include "modules/engineering/plate_loads.h"
#include "modules/engineering/slab_design.h"

namespace tanque {

using console::Ext;
using console::Real;
using engineering::Material;
using engineering::Position;
using engineering::Shares;

struct Answers {
  Material material;         // with its design constants derived
  Real C, L, Prof;           // length, width, depth (m)
  Real EL, CF;               // thickness and cover (cm)
  // The answers as the summary shows them: string forms of the stored values.
  std::string fck_text, C_text, L_text, Prof_text, EL_text, CF_text;
};

struct DesignCase {
  Real M;  // tm per metre
  Real T;  // t per metre
};

struct Results {
  Shares shares;         // with Prof as the height of the walls
  Real e;                // EL in m
  Real Gw, Gv, gv;       // walls, empty tank (t), empty tank per bottom area (t/m2)
  Real ND;               // drain depth below the top of the walls (m)
  std::string nd_text;   // string form of floor(100 ND) / 100
  Real u;                // soil reaction to the walls' weight (t/m2)
  Real qL, qC;           // its parts carried across L and across C
  Real pLv, pCv;         // earth pressure on the vertical strips of the walls
  Real pLh, pCh;         // ring pressure on the walls
  Real Mq;               // ring corner moment, not designed itself
  std::array<DesignCase, 6> cases;  // n1 to n6
  std::array<Position, 6> positions;
};

Results calculate(const Answers& in);

}  // namespace tanque
