// The tank slabs' position check.
#include "modules/engineering/slab_checks.h"

#include "modules/engineering/capacity.h"
#include "modules/engineering/shown_bars.h"
#include "modules/engineering/verification.h"

namespace engineering {

// Checks a slab position from the bar name and spacing text of its table row, so a spacing cut to
// hundredths there enters the resisting moment as cut. A missing bar or a tension the bars cannot
// carry ends the check early.
console::Verification slab_position_check(const Material& m, const std::string& label, Real EL,
                                          Real CF, Real M, Real T, const Position& p) {
  const Strip st = strip(EL, CF);
  const Ext Nd = 1.4 * T;
  const Ext Msd = 1.4 * (100 * M - T * (st.d - st.h / 2));
  const std::string what = "momento resistente " + label + " (tm/m)";
  const char* method = "flexo-tracao, Nd = 1.4 T; bloco 0.8x a 0.85fcd (NBR 6118), gama f 1.4";
  const auto As = p.bar.found ? area_per_metre(p.bar.bar_name, p.bar.spacing_text, 1)
                              : std::nullopt;
  if (!As) return not_met(what, "sem barra", ">= " + decimal_text(Msd / 100, 2), method);
  // One bar choice serves both faces, so the compression layer takes the same area as the tension
  // layer.
  const Ext As2 = p.section.As2 > 0 ? *As : Ext(0);
  const Capacity c = bending_capacity(m, st.b, st.d, *As, As2, CF, Nd);
  if (!c.carries) return not_met(what, "As fyd<Nd", ">= " + decimal_text(Msd / 100, 2), method);
  return at_least(what, c.MRd / 100, Msd / 100, 2, method);
}

}  // namespace engineering
