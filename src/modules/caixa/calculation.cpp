// Loads, frames, weights and wall beams of the elevated tank, and the design
// of its seven slab positions.
#include "modules/caixa/calculation.h"

namespace caixa {

Results calculate(const Answers& in) {
  const Real A = in.A, L = in.L, C = in.C, EL = in.EL, CF = in.CF;
  Results r;
  r.estimate = engineering::thickness_estimate(A, L);

  // Load sharing: each wall splits the water pressure between the ring and
  // its vertical strips, the bottom splits its load between the two spans.
  r.e = EL / 100;
  r.shares = engineering::load_shares(A, L, C);
  const Shares& s = r.shares;
  r.q = 2.5 * r.e + A;
  r.wLh = s.kL * A;
  r.wLv = s.kL1 * A;
  r.wCh = s.kC * A;
  r.wCv = s.kC1 * A;
  r.qL = s.kB * r.q;
  r.qC = s.kB1 * r.q;

  // portico 1: the triangular pressure on a C-wall pulls the bottom with the
  // wall's horizontal reaction; the corner takes the mean of the two
  // fixed-end moments.
  r.T1 = A * r.wCv / 2;
  r.Mw1 = sq(A) * r.wCv / 6;
  r.Mb1 = sq(L) * r.qL / 12;
  r.Mc1 = (r.Mb1 + r.Mw1) / 2;
  r.Ms1 = sq(L) * r.qL / 8 - r.Mc1;

  // portico 2, the same along the length.
  r.T2 = A * r.wLv / 2;
  r.Mw2 = sq(A) * r.wLv / 6;
  r.Mb2 = sq(C) * r.qC / 12;
  r.Mc2 = (r.Mb2 + r.Mw2) / 2;
  r.Ms2 = sq(C) * r.qC / 8 - r.Mc2;

  // quadro: each pair of walls is pulled by the reactions of the other pair.
  r.TL = C * r.wCh / 2;
  r.TC = L * r.wLh / 2;
  r.Tq = (r.TC + r.TL) / 2;
  r.Mq = (sq(L) * r.wLh + sq(C) * r.wCh) / 24;
  r.MsL = sq(L) * r.wLh / 8 - r.Mq;
  r.MsC = sq(C) * r.wCh / 8 - r.Mq;

  r.cases = {{{r.Mc1, r.T1},
              {r.Ms1, r.T1},
              {r.Mc2, r.T2},
              {r.Ms2, r.T2},
              {r.Mq, r.Tq},
              {r.MsL, r.TL},
              {r.MsC, r.TC}}};
  for (std::size_t i = 0; i < r.cases.size(); ++i)
    r.positions[i] =
        engineering::design_position(in.material, EL, CF, r.cases[i].M, r.cases[i].T,
                                    engineering::Variant::kElevated);

  // Cut lengths (cm): a portico bar runs along the bottom and up both walls.
  const Real leg = 200 * A + 4 * EL - 6 * CF;
  const Real hook = EL - 2 * CF;
  r.cut_length = {{
      100 * L + leg + 4 * EL + 2 * hook,
      100 * L + leg + 2 * hook,
      100 * C + leg + 4 * EL + 2 * hook,
      100 * C + leg + 2 * hook,
      200 * (C + L) + 16 * EL,  // a closed ring along the whole perimeter
      100 * L + 4 * (EL - CF),
      100 * C + 4 * (EL - CF),
  }};

  // Weights and the column load.
  r.Gw = 2.5 * A * r.e;
  r.R1 = (r.e + C) / 2 * r.qC;
  r.R2 = (r.e + L) / 2 * r.qL;
  r.Pw1 = r.R1 + r.Gw;
  r.Pw2 = r.R2 + r.Gw;
  // Bottom over the outer plan, two L-walls between the C-walls, two C-walls
  // over the full outer length.
  r.Gv = 2.5 * r.e *
         ((2 * r.e + C) * (2 * r.e + L) + 2 * A * L + 2 * A * (2 * r.e + C));
  r.Gc = L * A * C + r.Gv;
  r.Pc = r.Gc / 4;

  // The walls as beams between the columns, lever arm 0.3 A.
  r.Mbl = 140 * r.Pw1 * sq(L) / 8;
  r.Mbc = 140 * r.Pw2 * sq(C) / 8;
  r.z = 30 * A;
  r.asl = r.Mbl / r.z / in.material.fyd;
  r.asc = r.Mbc / r.z / in.material.fyd;
  return r;
}

}  // namespace caixa
