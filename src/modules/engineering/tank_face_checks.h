// The independent checks of a one-metre strip of tank slab at one of its
// faces: the bars of that face under a moment that puts it in tension and the
// strip's axial tension, at the ultimate limit state (NBR 6118, flexure with
// tension) and in service for crack width (NBR 6118 17.3.3.2), and for a row
// not met what would meet it: the least steel area at that face.
//
// Units: EL, CF and depths in cm; M in tm per metre, positive when it puts
// the face of the bars in tension; T in t per metre, tension positive, through
// the middle of the thickness; steel in cm2 per metre (one bar in cm2); crack
// widths in mm.
#pragma once

#include <optional>
#include <string>

#include "console/console.h"
#include "console/real.h"
#include "modules/engineering/material.h"
#include "modules/engineering/slab_design.h"

namespace engineering {

using console::Ext;
using console::Real;

// The bars a tank's table gives a position, read back as the engineer reads
// them: the area per metre at the spacing shown, and the bar's own area.
struct SlabBars {
  std::optional<Ext> As;  // cm2/m; none where the table has "sem solucao"
  Ext bar_area;           // cm2, of one bar (0 when none)
  std::string name;       // the bar as the table names it ("5/16")
};
SlabBars slab_bars(const Position& p);

// The design moment about the bars of the face, 1.4 (100 M - T (d - EL/2)),
// t.cm per metre, with d = EL - CF.
Ext face_design_moment(Real EL, Real CF, Ext M, Ext T);

// The row "momento resistente <stem> (tm/m)": MRd of the bars As at the face
// (none: no bar) with As2 at the other face, CF deep, under Nd = 1.4 T,
// against face_design_moment. Where that is not above zero the tension's
// line lies between the two layers, which share it as two ties: the row
// "tracao nas barras <stem> (t/m)", As fyd against Nd/2 + 140 M / (d - CF).
// Not met, the row's remedy names face_area_needed and the bar of the tanks'
// table that gives it at the spacing EL.
console::Verification face_bending_check(const Material& m, const std::string& stem, Real EL,
                                         Real CF, Ext M, Ext T, std::optional<Ext> As, Ext As2,
                                         std::string method);

// The least area at the face, to hundredths rounded up, that
// face_bending_check finds ok; none when no area does (the concrete of the
// thickness EL cannot take the moment).
std::optional<Ext> face_area_needed(const Material& m, Real EL, Real CF, Ext M, Ext T, Ext As2);

// The usual limit of crack width at a face in contact with water, mm.
constexpr double kCrackLimit = 0.2;

// The characteristic crack width wk at the face (mm) of bars of one bar's
// area `bar_area` making As per metre (their spacing 100 bar_area / As),
// under the service moment M and tension T: the smaller of NBR 6118's
//   w1 = phi / (12.5 eta1) sigma_s / Es 3 sigma_s / fctm
//   w2 = phi / (12.5 eta1) sigma_s / Es (4 / rho_r + 45)
// with sigma_s of the cracked section (alpha_e = 15), phi the diameter of
// the bar's area and rho_r the bar over its envelope, min(s, 15 phi) wide
// and min(CF + 7.5 phi, EL / 2) deep.
Ext crack_width(const Material& m, Real EL, Real CF, Ext M, Ext T, Ext bar_area, Ext As);

// wk <= kCrackLimit, written with 2 decimals. Not met, the remedy names
// crack_area_needed with the same bar and its spacing, and crack_bar_at_spacing.
console::Verification crack_check(const Material& m, std::string what, Real EL, Real CF, Ext M,
                                  Ext T, const std::string& bar_name, Ext bar_area, Ext As,
                                  std::string method);

// The least area of the same bar, to hundredths rounded up, that crack_check
// finds ok.
Ext crack_area_needed(const Material& m, Real EL, Real CF, Ext M, Ext T, Ext bar_area);

// The thinnest bar of the tanks' table (its row in bars.h, up to 1 in) that
// crack_check finds ok at the spacing EL; none when none is.
std::optional<int> crack_bar_at_spacing(const Material& m, Real EL, Real CF, Ext M, Ext T);

}  // namespace engineering
