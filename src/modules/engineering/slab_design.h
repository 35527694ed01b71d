// Design of a one-metre strip of tank slab, EL centimetres thick, under a
// bending moment and an axial tension, at the ultimate limit state.
//
// Units inside the design: t, cm, t/cm2 and t.cm. The moment comes in tm per
// metre and the tension in t per metre (tension positive); the design moment
// is 140 M (load factor 1.4 times 100 cm per metre).
//
// Both tank modules use it; they differ only in the axial term of the tension
// steel and in a minimum on the compression steel (see Variant).
#pragma once

#include <string>

#include "console/real.h"
#include "modules/engineering/material.h"

namespace engineering {

using console::Ext;
using console::Real;

enum class Variant {
  kElevated,  // axial term T / sigma1; compression steel as computed
  kLower,     // axial term 1.4 T / fyd; compression steel raised to the minimum
};

// The strip: b = 100, h = EL, d = EL - CF, a = d - CF (all cm).
struct Strip {
  Real b, h, d, a;
};
Strip strip(Real EL, Real CF);

struct SectionDesign {
  Real Md;   // design moment about the tension steel, t.cm
  Real As;   // tension steel, cm2 per metre
  Real As2;  // compression steel As', cm2 per metre (0 when none is needed)
};

// Tension and compression steel of the strip for a moment M (tm/m) and a
// tension T (t/m).
SectionDesign design_section(const Material& m, Real EL, Real CF, Real M, Real T,
                             Variant variant);

struct ReportedArea {
  Real Ar;                // As' when it exceeds As, otherwise As
  std::string area_text;  // string form of floor(100 Ar) / 100
};
ReportedArea report_area(Real As, Real As2);

// The tank slabs choose from the bar table of bars.h, but only up to 1 in,
// its rows 1 to 9, where the beam and footing modules go on to 1 1/8 and
// 1 1/4 in. The tanks keep their shorter list: an area that a 1 in bar does
// not carry at the spacing EL is printed "sem solucao".
constexpr int kSlabBarRows = 9;

struct BarChoice {
  bool found = false;         // false when even the thickest bar cannot carry Ar at EL
  std::string bar_name;       // empty when not found
  std::string spacing_text;   // string form of floor(100 s) / 100, s = EL; empty when not found
  // The bar and spacing as the tables show them: name, "c/", spacing, or
  // "sem solucao" when no bar of the table suffices.
  std::string distribution() const;
};
// The thinnest bar of rows 1 to kSlabBarRows whose area at the spacing EL
// covers Ar. Unlike the choice by spacing of bars.h, the spacing is not
// sought: it is the slab thickness, and the bar either fits at it or not.
BarChoice choose_bar(Real Ar, Real EL);

// The three steps of one position, in their order.
struct Position {
  SectionDesign section;
  ReportedArea area;
  BarChoice bar;
};
Position design_position(const Material& m, Real EL, Real CF, Real M, Real T,
                         Variant variant);

}  // namespace engineering
