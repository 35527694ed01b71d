// Thickness estimate, load shares and dimension checks of the tank modules.
#include "modules/engineering/plate_loads.h"

#include "console/numtext.h"
#include "modules/engineering/answer_checks.h"

namespace engineering {

namespace {

// x^(1/3) for x >= 0; a negative base is an invalid operation.
Ext cube_root(Ext x) {
  if (x < 0) console::fatal_here(console::kInvalidOperation);
  return console::pow(x, 1.0L / 3.0L);
}

// The share 2 r^4 / (2 r^4 + 1) of a wall, or r^4 / (r^4 + 1) of the bottom.
Ext share(Ext factor, Real r) {
  const Ext r4 = sq(sq(r));
  return factor * r4 / (factor * r4 + 1);
}

}  // namespace

ThicknessEstimate thickness_estimate(Real H, Real L) {
  ThicknessEstimate t;
  t.e1 = cube_root(200 * sq(sq(H)) / 2000000);
  t.e2 = (L / 75) * cube_root(H);
  t.estimate = t.e2 >= t.e1 ? t.e2 : t.e1;
  return t;
}

Shares load_shares(Real H, Real L, Real C) {
  Shares s;
  s.rL = 2 * H / L;
  s.rC = 2 * H / C;
  s.rB = C / L;
  s.kL = share(2, s.rL);
  s.kC = share(2, s.rC);
  s.kB = share(1, s.rB);
  s.kL1 = 1 - s.kL;
  s.kC1 = 1 - s.kC;
  s.kB1 = 1 - s.kB;
  return s;
}

std::string refusal_of_thickness_and_cover(Real EL, Real CF) {
  if (std::string m = refusal_unless_positive("EL", EL); !m.empty()) return m;
  if (std::string m = refusal_unless_positive("CF", CF); !m.empty()) return m;
  if (EL - 2 * CF > 0) return {};
  return "CF = " + console::typed_text(CF) + " nao aceito com EL = " + console::typed_text(EL) +
         ": EL - 2 CF <= 0";
}

}  // namespace engineering
