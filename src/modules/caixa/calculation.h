// The elevated open tank on four corner columns: two L-walls of length L, two
// C-walls of length C, all of height A, a bottom slab L by C, one thickness EL
// for walls and bottom.
//
// Units: A, L, C in m; EL, CF in cm; pressures in t/m2; moments in tm per
// metre and tensions in t per metre (tension positive) for the plates; weights
// in t or t/m; the wall-beam moments in t.cm and their steel in cm2.
#pragma once

#include <array>

#include "console/real.h"
#include "modules/engineering/material.h"
#include "modules/engineering/plate_loads.h"
#include "modules/engineering/slab_design.h"

namespace caixa {

using console::Ext;
using console::Real;
using engineering::Material;
using engineering::Position;
using engineering::Shares;
using engineering::ThicknessEstimate;

struct Answers {
  Material material;         // with its design constants derived
  Real A, L, C;              // height, width, length (m)
  Real EL, CF;               // thickness and cover (cm)
};

// A plate frame (vertical portico or horizontal ring) gives a moment and a
// tension at each reinforcement position.
struct DesignCase {
  Real M;  // tm per metre
  Real T;  // t per metre
};

struct Results {
  ThicknessEstimate estimate;  // in m
  Real e;                      // EL in m
  Shares shares;
  Real q;                      // bottom load: slab weight plus water column
  Real wLh, wLv, wCh, wCv;     // ring and vertical-strip pressures on the walls
  Real qL, qC;                 // bottom load carried across L and across C
  // portico 1: the C-walls and the bottom spanning L
  Real T1, Mw1, Mb1, Mc1, Ms1;
  // portico 2: the L-walls and the bottom spanning C
  Real T2, Mw2, Mb2, Mc2, Ms2;
  // quadro: the horizontal ring of the four walls
  Real TL, TC, Tq, Mq, MsL, MsC;
  std::array<DesignCase, 7> cases;  // n1 to n7
  std::array<Position, 7> positions;
  std::array<Real, 7> cut_length;   // cm, of the bars of n1 to n7
  // weights and column load
  Real Gw, R1, R2, Pw1, Pw2, Gv, Gc, Pc;
  // the walls as beams between the columns
  Real Mbl, Mbc, z, asl, asc;
};

Results calculate(const Answers& in);

}  // namespace caixa
