// The grid stiffness analysis: member stiffness, band assembly, elimination
// without pivoting and member end forces.
#include "modules/vibal/grid.h"

#include <algorithm>

namespace vibal {

using console::sq;

MemberCoefficients member_coefficients(const Model& m, std::int32_t j) {
  MemberCoefficients c;
  const Real L = m.L[j];
  c.kt = ((m.E * 0.4) * m.J) / L;
  c.kb = ((m.E * 2) * m.I) / L;
  c.kv = (c.kb * 3) / L;
  c.ks = (c.kv * 2) / L;
  return c;
}

MemberMatrix member_matrix(const Model& m, std::int32_t j) {
  const MemberCoefficients mc = member_coefficients(m, j);
  const Real kt = mc.kt, kb = mc.kb, kv = mc.kv, ks = mc.ks;
  const Real c = m.cx[j], s = m.cy[j];
  const Real A1 = sq(c) * kt + (kb * 2) * sq(s);
  const Real A2 = (-Ext(kt)) * sq(c) + sq(s) * kb;
  const Real A3 = (c * (kt - kb * 2)) * s;
  const Real A4 = ((-(kb + kt)) * c) * s;
  const Real A5 = s * kv;
  const Real A6 = sq(s) * kt + (kb * 2) * sq(c);
  const Real A7 = (-Ext(kv)) * c;
  const Real A8 = (-Ext(kt)) * sq(s) + sq(c) * kb;
  const Real nA5 = -Ext(A5), nA7 = -Ext(A7), nks = -Ext(ks);

  MemberMatrix k{};
  const Real upper[6][6] = {
      {A1, A3, A5, A2, A4, nA5},    //
      {{}, A6, A7, A4, A8, nA7},    //
      {{}, {}, ks, A5, A7, nks},    //
      {{}, {}, {}, A1, A3, nA5},    //
      {{}, {}, {}, {}, A6, nA7},    //
      {{}, {}, {}, {}, {}, ks},     //
  };
  for (int a = 1; a <= 6; ++a)
    for (int b = a; b <= 6; ++b) k.k[a][b] = k.k[b][a] = upper[a - 1][b - 1];
  return k;
}

Equations size_equations(std::int32_t neq) {
  Equations eq;
  eq.K = BandMatrix(neq);
  eq.F.assign(static_cast<std::size_t>(neq) + 1, Real());
  eq.D.assign(static_cast<std::size_t>(neq) + 1, Real());
  return eq;
}

void build_matrix(const Model& m, BandMatrix& K) {
  for (std::int32_t j = 1; j <= m.N - 1; ++j) {
    const MemberMatrix k = member_matrix(m, j);
    const auto& MC = m.MC[j];
    for (int a = 1; a <= 6; ++a) {
      if (MC[a] == 0) continue;
      for (int b = 1; b <= 6; ++b) {
        if (MC[b] == 0) continue;
        Real& Kab = K(MC[a], MC[b]);
        Kab = k.k[a][b] + Kab;
      }
    }
  }
}

void solve(BandMatrix& K, std::vector<Real>& F, std::vector<Real>& D) {
  const std::int32_t neq = K.neq();
  constexpr std::int32_t w = BandMatrix::kHalfBand;
  // Forward elimination. Below the band a row's entry in column p is 0, so
  // its factor is 0 and the row is left as it was; right of the band the
  // pivot row holds 0, which changes nothing either.
  for (std::int32_t p = 1; p <= neq - 1; ++p) {
    const std::int32_t last = std::min(p + w, neq);
    for (std::int32_t i = p + 1; i <= last; ++i) {
      const Real f = K(i, p) / K(p, p);
      for (std::int32_t q = p; q <= last; ++q) K(i, q) = K(i, q) - f * K(p, q);
      F[i] = F[i] - f * F[p];
    }
  }
  // Back substitution; the terms right of the band are 0 and add nothing.
  D[neq] = F[neq] / K(neq, neq);
  for (std::int32_t i = neq - 1; i >= 1; --i) {
    const std::int32_t last = std::min(i + w, neq);
    Real sum = 0;
    for (std::int32_t q = i + 1; q <= last; ++q) sum = D[q] * K(i, q) + sum;
    D[i] = (F[i] - sum) / K(i, i);
  }
}

EndForces member_end_forces(const Model& m, std::int32_t j, const std::vector<Real>& D) {
  const MemberCoefficients mc = member_coefficients(m, j);
  const Real kt = mc.kt, kb = mc.kb, kv = mc.kv, ks = mc.ks;
  const Real c = m.cx[j], s = m.cy[j];
  const auto& MC = m.MC[j];
  const Real d1 = D[MC[1]], d2 = D[MC[2]], d3 = D[MC[3]];
  const Real d4 = D[MC[4]], d5 = D[MC[5]], d6 = D[MC[6]];

  const Real e1 = d1 - d4;
  const Real e2 = d2 - d5;
  const Real e3 = d2 * 2 + d5;
  const Real e4 = d5 * 2 + d2;
  const Real e5 = d1 * 2 + d4;
  const Real e6 = d4 * 2 + d1;
  const Real e7 = d3 - d6;
  const Real e8 = d4 + d1;
  const Real e9 = d5 + d2;

  EndForces f;
  f.Ta = (c * e1 + s * e2) * kt;
  f.Ma = (c * e3 - s * e5) * kb - kv * e7;
  f.Va = (s * e8 - c * e9) * kv + e7 * ks;
  f.Tb = -Ext(f.Ta);
  f.Mb = (c * e4 - s * e6) * kb - e7 * kv;
  f.Vb = -Ext(f.Va);
  return f;
}

void analyse(const Model& m, Equations& eq) {
  build_loads(m, eq.F);
  build_matrix(m, eq.K);
  solve(eq.K, eq.F, eq.D);
}

}  // namespace vibal
