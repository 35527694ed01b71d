// Design material constants.
#include "modules/engineering/material.h"

namespace engineering {

// Fills the derived fields in dependency order: elim needs eyd, xilim needs elim, and zetalim and
// mulim need xilim. The two predicates run it on a scratch Material and test the results as
// stored.
void derive_constants(Material& m) {
  m.fcd = m.fck / 1400;
  m.fyd = m.grade / 11.5;
  m.eyd = m.grade / 24.15;
  m.Es = 2.1;
  m.ecu = 3.5;
  if (m.type == "a") m.elim = m.eyd;
  if (m.type == "b") m.elim = 2 + m.eyd;
  m.xilim = m.ecu / (m.elim + m.ecu);
  m.zetalim = 1 - 0.4 * m.xilim;
  m.mulim = 0.68 * m.xilim - 0.272 * sq(m.xilim);
}

bool concrete_design_positive(Real fck) {
  Material m;
  m.fck = fck;
  derive_constants(m);
  return m.fcd > 0;
}

bool steel_design_positive(Real grade) {
  Material m;
  m.grade = grade;
  derive_constants(m);
  return m.fyd > 0 && m.eyd > 0;
}

}  // namespace engineering
