// The check rows built on the section capacities.
#include "modules/engineering/section_checks.h"

#include <utility>

#include "modules/engineering/capacity.h"
#include "modules/engineering/shown_bars.h"
#include "modules/engineering/verification.h"

namespace engineering {

// Compares a design action with what the section resists and hands both to at_least or at_most, or
// reports not_met when there is no resistance to compare. The tank slab check first recovers its
// steel area from the table's texts, then goes through bending_check like any other section.
console::Verification bending_check(std::string what, const Material& m, Ext b, Ext d,
                                    std::optional<Ext> As, Ext As2, Ext d2, Ext Nd, Ext Msd,
                                    std::string method) {
  const std::string limit = ">= " + decimal_text(Msd / 100, 2);
  if (!As) return not_met(std::move(what), "sem barra", limit, std::move(method));
  const Capacity c = bending_capacity(m, b, d, *As, As2, d2, Nd);
  // MRd is not filled in when the bars cannot balance Nd, so a text stands in for the number.
  if (!c.carries) return not_met(std::move(what), "As fyd<Nd", limit, std::move(method));
  return at_least(std::move(what), c.MRd / 100, Msd / 100, 2, std::move(method));
}

console::Verification stirrup_check(std::string what, const Material& m, Ext VSd, Ext bw, Ext d,
                                    std::optional<Ext> provided) {
  // Computed before looking at the provided area, because the row without stirrups also states the
  // required one.
  const StirrupNeed need = stirrups_needed(m, VSd, bw, d);
  if (!provided)
    return not_met(std::move(what), "sem estribo", ">= " + decimal_text(need.required, 2),
                   kStirrupMethod);
  return at_least(std::move(what), *provided, need.required, 2, kStirrupMethod);
}

console::Verification strut_check(std::string what, const Material& m, Ext VSd, Ext bw, Ext d) {
  return at_most(std::move(what), VSd, stirrups_needed(m, VSd, bw, d).VRd2, 2, kStrutMethod);
}

console::Verification slab_shear_check(std::string what, const Material& m, Ext VSd, Ext bw,
                                       Ext d, Ext As) {
  return at_most(std::move(what), VSd, slab_shear_capacity(m, bw, d, As), 2, kSlabShearMethod);
}

console::Verification slab_position_check(const Material& m, const std::string& label, Real EL,
                                          Real CF, Real M, Real T, const Position& p) {
  const Strip st = strip(EL, CF);
  const auto As = p.bar.found ? area_per_metre(p.bar.bar_name, p.bar.spacing_text, 1)
                              : std::nullopt;
  // a position without a bar has "sem solucao" in the table
  const Ext As2 = As && p.section.As2 > 0 ? *As : Ext(0);
  // T acts at mid-depth, so its arm about the tension bars, d - h/2, is taken off the moment. With
  // EL 12, CF 2, M 1 and T 2 the arm is 4 cm and Msd is 1.4 (100 - 8) = 128.8 t.cm.
  return bending_check("momento resistente " + label + " (tm/m)", m, st.b, st.d, As, As2, CF,
                       1.4 * T, 1.4 * (100 * M - T * (st.d - st.h / 2)),
                       "flexo-tracao, Nd = 1.4 T; bloco 0.8x a 0.85fcd (NBR 6118), gama f 1.4");
}

}  // namespace engineering
