// Lever beam calculation: the square edge footing, the statics of the lever,
// the heights of the beam and of the footing, and the reinforcement of the
// beam and of the footing slab. No console: plain values in, plain values out.
//
// Units: lengths in m, loads in t, moments in tm, soil pressures in t/m2,
// fck and the stress constants in kg/cm2. Inside the section design: cm, t,
// t/cm2 and t·cm. Steel areas in cm2 (stirrups in cm2 per metre).
#pragma once

#include <optional>
#include <string>

#include "console/real.h"
#include "modules/engineering/bars.h"
#include "modules/engineering/material.h"

namespace vigal {

using console::Ext;
using console::Real;

// The answers of the data questions.
struct Answers {
  std::string name;    // beam name
  Real P;              // column load, t
  std::string A_text;  // string form of the side A as typed in cm, for the report
  Real A;              // column side parallel to the property line, m
  Real B;              // column side perpendicular to the property line, m
  Real L;              // distance between the centres of the two columns, m
  Real sadm;           // allowable soil pressure, t/m2
};

// The square edge footing: the side the load needs and that side rounded to
// the nearest centimetre.
struct Footing {
  Real B0, Bf;
};
Footing edge_footing(Real P, Real sadm);

struct Statics {
  Real tau_f;  // footing stress constant fck / 25, kg/cm2
  Real tau_v;  // beam shear constant 0.2 fcd in kg/cm2, at most 20
  Real B0, Bf;
  Real e;   // eccentricity of the column load on the footing
  Real Me;  // eccentricity moment
  Real a;   // lever arm from the footing centre to the interior column
  Real R;   // total load on the edge footing
  Real dP;  // relief of the interior column
  Real Mv;  // beam moment at the inner edge of the footing
  Real Vv;  // beam shear next to the edge column
  Real l;   // footing slab cantilever
  Real Vs;  // slab shear per metre of width, t/m
  Real Ms;  // slab moment per metre of width, tm
  Real d1, d2;          // beam height for bending and for shear
  Real hs1, hs2, hs3;   // footing height for the column load, the slab shear, the slab bending
  Real Hv;  // beam height
  Real Hs;  // footing height at the beam
  Real hs;  // footing height at its free edges
};
Statics lever_statics(const engineering::Material& m, const Answers& in);

// Rectangular section with tension steel As and a second layer As', both at
// c from their faces, designed with the neutral axis at a fixed 0.32 of the
// effective depth.
struct Section {
  Real d, z2;                // effective depth; distance between the layers
  Real xi0, zeta0, z0, mu0;  // depth ratio, lever-arm ratio, lever arm and moment ratio at 0.32
  Real mu;                   // moment ratio of the design moment
  bool doubly = false;       // the moment exceeds mu0: the second layer works
  Real xi, z, eps, sigma;    // strain and stress of the tension steel
  Real Amin;                 // 0.15 % of the section (single reinforcement only)
  Real M1, dM;               // moment the concrete takes at 0.32, and the rest
  Real eps2, sigma2;         // strain and stress of the second layer
  Real As, As2;              // tension steel, second layer
};
Section section_design(const engineering::Material& m, Real Md, Real bw, Real h, Real c);

// The thinnest bar of the bar table (bars.h) of which nmax bars carry the
// area; empty when even the thickest bar needs more.
struct CountChoice {
  int row;            // 1 to 11
  Real n;             // bar count (always nmax)
  std::string count;  // its string form
  std::string bar;
};
std::optional<CountChoice> select_by_count(Real area, Real nmax);

// The lever beam lays no bars closer than 12 cm (the continuous footing
// allows 10 cm).
constexpr int kMinBarSpacing = 12;

// The thinnest bar whose spacing over the width W is at least kMinBarSpacing,
// the spacing capped at 20 cm; empty when even the thickest bar is closer.
struct SpacingChoice {
  int row;              // 1 to 11
  Real n;               // bars over W
  Real s;               // spacing, cm
  std::string spacing;  // string form of the spacing rounded to whole cm
  std::string bar;
};
std::optional<SpacingChoice> select_by_spacing(Real area, Real W);

// Stirrup steel in cm2 per metre for the shear V (t) in a beam h cm high.
Real stirrup_area(Real V, Real h);

// The kept texts of the reinforcement, with the figures they come from.
struct Reinforcement {
  bool solved = true;  // false when the bar table has no bar for one of the areas
  Section beam, slab;
  Real Asw_edge;       // four-legged stirrups next to the edge column
  Real Asw_span;       // two-legged stirrups in the span
  std::string top_area, top_count, top_bar;
  std::string bottom_area, bottom_count, bottom_bar;
  std::string edge_area, edge_bar, edge_spacing;
  std::string span_area, span_bar, span_spacing;
  std::string slab_area, slab_bar, slab_spacing;
};
Reinforcement reinforce(const engineering::Material& m, const Answers& in, const Statics& s);

}  // namespace vigal
