// The design material of every module: the answers of the material data
// dialogue (src/shell/material.h asks them) and the design constants derived
// from them.
// Units: fck in kg/cm2; fcd, fyd and stresses in t/cm2; strains in per mille.
#pragma once

#include <string>

#include "console/real.h"

namespace engineering {

using console::Ext;
using console::Real;

struct Material {
  Real fck;            // characteristic concrete strength, kg/cm2
  Real grade;          // steel grade, as in CA-50
  std::string type;    // "a" mild steel, "b" hard steel, as typed
  Real fcd;            // fck / 1400
  Real fyd;            // grade / 11.5
  Real eyd;            // grade / 24.15, design yield strain
  Real Es;             // 2.1 t/cm2 per per mille
  Real ecu;            // 3.5 per mille
  Real elim;           // eyd for "a", 2 + eyd for "b"
  Real xilim;          // ecu / (elim + ecu)
  Real zetalim;        // 1 - 0.4 xilim
  Real mulim;          // 0.68 xilim - 0.272 xilim^2
};

// fcd, fyd, eyd, Es, ecu, elim, xilim, zetalim and mulim from the answers.
void derive_constants(Material& m);

// Whether a strength above zero also gives a design strength fcd above zero
// as kept (below some 2E-42 kg/cm2 it rounds to zero), and a grade above
// zero a design stress fyd and yield strain eyd above zero: every design
// divides by them.
bool concrete_design_positive(Real fck);
bool steel_design_positive(Real grade);

}  // namespace engineering
