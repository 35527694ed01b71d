// Drain depth, earth-pressure loads and the six positions of the lower tank.
#include "modules/tanque/calculation.h"

#include "console/numtext.h"

namespace tanque {

Results calculate(const Answers& in) {
  const Real C = in.C, L = in.L, Prof = in.Prof, EL = in.EL, CF = in.CF;
  Results r;
  r.shares = engineering::load_shares(Prof, L, C);
  const Shares& s = r.shares;

  // Drain depth: the ground water must stay below the depth at which the
  // displaced water weighs as much as the empty tank.
  r.e = EL / 100;
  r.Gw = 5 * Prof * r.e * (L + C);
  r.Gv = 2.5 * r.e * C * L + r.Gw;
  r.gv = r.Gv / C / L;
  r.ND = Prof - r.gv;
  r.nd_text = console::string_form(console::hundredths_cut(r.ND));

  // Loads: the soil reaction to the walls' weight on the bottom, earth
  // pressure 0.5 depth on the vertical strips and a third of the depth on
  // the ring.
  r.u = r.Gw / C / L;
  r.qL = r.u * s.kB;
  r.qC = r.u * s.kB1;
  r.pLv = (Prof / 2) * s.kL1;
  r.pCv = (Prof / 2) * s.kC1;
  r.pLh = Prof * s.kL / 3;
  r.pCh = Prof * s.kC / 3;
  r.Mq = (sq(L) * r.pLh + sq(C) * r.pCh) / 24;

  // The bottom spans are simply supported, the walls cantilever from the
  // bottom, the ring spans lose the corner moment.
  r.cases = {{
      {sq(L) * r.qL / 8, Prof * r.pCv / 2},
      {sq(C) * r.qC / 8, Prof * r.pLv / 2},
      {sq(Prof) * r.pCv / 6, 0},
      {sq(Prof) * r.pLv / 6, 0},
      {sq(L) * r.pLh / 8 - r.Mq, (Prof * s.kC / 3) * C / 2},
      {sq(C) * r.pCh / 8 - r.Mq, (Prof * s.kL / 3) * L / 2},
  }};
  for (std::size_t i = 0; i < r.cases.size(); ++i)
    r.positions[i] = engineering::design_position(in.material, EL, CF, r.cases[i].M,
                                                  r.cases[i].T, engineering::Variant::kLower);
  return r;
}

}  // namespace tanque
