// The buried tank's independent checks. Units of tanque_calc.h: m, t, t/m2.
#include "modules/tanque/tanque_checks.h"

#include <string>

#include "console/numtext.h"
#include "modules/engineering/section_checks.h"

namespace tanque {

namespace {

constexpr double kConcrete = 2.5;  // t/m3
constexpr double kWater = 1.0;     // t/m3

}  // namespace

Ext tank_weight(const Answers& in) {
  const Ext e = in.EL / 100;
  const Ext outer = (in.C + 2 * e) * (in.L + 2 * e) * in.Prof;
  const Ext inside = in.C * in.L * (in.Prof - e);
  return kConcrete * (outer - inside);
}

void add_checks(engineering::Checks& rows, const Answers& in, const Results& res) {
  // The water stands at the printed drain depth (at the ground when it is
  // printed above it) and lifts the tank over its outer plan.
  const Ext e = in.EL / 100;
  const Ext nd = max(console::hundredths_cut(res.ND), Ext(0));
  const Ext head = in.Prof - nd;
  const Ext uplift = kWater * head * (in.C + 2 * e) * (in.L + 2 * e);
  const char* what = "seguranca a flutuacao, agua no dreno ND";
  const char* method = "peso do tanque vazio / empuxo sob a planta externa, agua em ND; FS >= 1.1";
  // no water above the base (a tank no deeper than its printed drain): nothing lifts it
  const Ext safety = uplift > 0 ? tank_weight(in) / uplift : Ext(999.99);
  rows.push_back(engineering::at_least(what, safety, kFlotationSafety, 2, method));

  engineering::add_slab_position_checks(rows, in.material, in.EL, in.CF, res.cases, res.positions);
}

void verify(console::Console& con, const Answers& in, const Results& res) {
  engineering::verify_all(con, [&](engineering::Checks& rows) { add_checks(rows, in, res); });
}

}  // namespace tanque
