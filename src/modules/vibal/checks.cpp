// The balcony beam's equilibrium check.
#include "modules/vibal/checks.h"

#include "modules/vibal/grid.h"

namespace vibal {

Ext support_reactions(const Model& m, const std::vector<Real>& D) {
  // The member-end shears along desZ at the first and the last node are
  // what the supports put on the beam; they act against the loads.
  const EndForces first = member_end_forces(m, 1, D);
  const EndForces last = member_end_forces(m, m.N - 1, D);
  return -(Ext(first.Va) + last.Vb);
}

void add_checks(engineering::Checks& rows, const Model& m, const std::vector<Real>& D) {
  Ext loads = 0, sizes = 0;
  for (std::int32_t i = 2; i < m.N; ++i) {
    loads = loads + m.P[i];
    sizes = sizes + fabs(m.P[i]);
  }
  rows.push_back(engineering::matches(
      "reacoes verticais dos engastes (t)", support_reactions(m, D), loads,
      max(kEquilibriumTolerance * sizes, Ext(1e-6)), 3,
      "corte das barras extremas da tabela = soma das cargas, a 1 % (equilibrio)"));
}

void verify(console::Console& con, const Model& m, const std::vector<Real>& D) {
  engineering::verify_all(con, [&](engineering::Checks& rows) { add_checks(rows, m, D); });
}

}  // namespace vibal
