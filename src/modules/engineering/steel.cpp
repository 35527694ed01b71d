// Design steel stress.
#include "modules/engineering/steel.h"

namespace engineering {

Real sigma_s(const Material& m, Real eps) {
  const bool a = m.type == "a", b = m.type == "b";
  if (eps <= 0.7 * m.eyd) {
    if (a || b) return m.Es * eps;
  } else if (eps <= m.eyd) {
    if (a) return m.Es * eps;
    // The factor is 1 at 0.7 eyd, so the curve continues the straight line, and 0.85 at eyd.
    if (b) return m.Es * eps * (1.35 - (eps / 2) / m.eyd);
  } else if (eps <= m.eyd + 2) {
    if (a) return m.fyd;
    // Climbs from 0.85 fyd at eyd to 0.85 + 0.15 = 1 times fyd at eyd + 2.
    if (b) return m.fyd * (0.85 + 0.075 * (eps - m.eyd));
  } else {
    if (a || b) return m.fyd;
  }
  return 0;  // no steel type: no stress
}

}  // namespace engineering
