// The rows the modules' checks build on the section capacities (capacity.h):
// a section's bars against its design moment, a web's stirrups and struts
// against its shear, a slab's shear without stirrups, and the tank slabs'
// positions. Units of capacity.h: cm, t, t.cm; each row shows moments in tm
// (per metre for slabs), forces in t and stirrups in cm2/m.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "console/console.h"
#include "console/real.h"
#include "modules/engineering/material.h"
#include "modules/engineering/slab_design.h"
#include "modules/engineering/verification.h"

namespace engineering {

using console::Ext;

// The one-line methods of these rows, each within the 69 columns a row
// leaves its method (with what a module adds to it).
inline constexpr char kBendingMethod[] =
    "bloco 0.8x a 0.85fcd, ecu 3.5/1000, NBR 6118, gama f 1.4";
inline constexpr char kStirrupMethod[] =
    "trelica 45 graus, Vc = 0.6 fctd bw d, taxa min., NBR 6118, gama f 1.4";
inline constexpr char kStrutMethod[] =
    "VRd2 = 0.27 (1 - fck/250) fcd bw d (NBR 6118, modelo I), gama f 1.4";
inline constexpr char kSlabShearMethod[] =
    "VRd1 de laje sem estribos (NBR 6118 19.4.1), gama f 1.4";

// MRd of bars As (none: the report names no bar it knows) and As' at d'
// under the tension Nd, against the design moment Msd about the tension
// bars (t.cm); both shown in tm.
console::Verification bending_check(std::string what, const Material& m, Ext b, Ext d,
                                    std::optional<Ext> As, Ext As2, Ext d2, Ext Nd, Ext Msd,
                                    std::string method = kBendingMethod);

// The stirrups provided (cm2/m; none: no stirrup shown) against those the
// truss analogy asks for the design shear VSd.
console::Verification stirrup_check(std::string what, const Material& m, Ext VSd, Ext bw, Ext d,
                                    std::optional<Ext> provided);

// The design shear VSd against the struts' limit VRd2.
console::Verification strut_check(std::string what, const Material& m, Ext VSd, Ext bw, Ext d);

// The design shear VSd of a slab strip bw wide with bars As against VRd1.
console::Verification slab_shear_check(std::string what, const Material& m, Ext VSd, Ext bw,
                                       Ext d, Ext As);

// Position `label` ("n6") of a tank slab EL thick with cover CF under the
// moment M (tm/m) and the tension T (t/m) of its table row: the bar the
// table chose at the spacing it shows, under the design moment about the
// tension bars 1.4 (100 M - T (d - EL/2)) t.cm/m and the tension 1.4 T; the
// bars of a position that needed compression steel lie at both faces.
console::Verification slab_position_check(const Material& m, const std::string& label, Real EL,
                                          Real CF, Real M, Real T, const Position& p);

// Every position of a tank's slab table, n1 on: the check above for each
// row's moment and tension (`cases`, each with M and T) and its bars.
template <class Case, std::size_t N>
void add_slab_position_checks(Checks& rows, const Material& m, Real EL, Real CF,
                              const std::array<Case, N>& cases,
                              const std::array<Position, N>& positions) {
  for (std::size_t i = 0; i < N; ++i)
    rows.push_back(slab_position_check(m, "n" + std::to_string(i + 1), EL, CF, cases[i].M,
                                       cases[i].T, positions[i]));
}

}  // namespace engineering
