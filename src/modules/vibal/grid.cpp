// The grid stiffness analysis: member stiffness, band assembly, elimination
// without pivoting and member end forces.
#include "modules/vibal/grid.h"

#include <algorithm>
#include <cmath>

namespace vibal {

namespace {

// The formulas of this file are evaluated in extended precision directly,
// and only their stores and divisions go through the numeric layer: they run
// a few hundred times a node. Their operands are stored singles, so no
// product or sum of them can overflow the extended range or become invalid;
// the faults left are a result beyond single range, raised by the store
// below, and a zero divisor, raised by the checked division. Values and
// faults are those of the same formulas written with Ext.
using W = long double;

inline W x(Real r) { return r.x(); }

// Values from here on round to an infinite single: 2^128 - 2^103, halfway
// between the largest single and 2^128.
constexpr W kSingleOverflow = 0x1.ffffffp127L;

inline Real keep(W v) {
  if (__builtin_expect(__builtin_fabsl(v) < kSingleOverflow, 1))
    return Real::from_float(static_cast<float>(v));
  return Real(v);  // raises the overflow (or invalid operation) fault
}

inline W quot(W a, W b) {
  if (__builtin_expect(b == 0, 0)) return (Ext(a) / Ext(b)).v;  // raises the division fault
  return a / b;
}

}  // namespace

MemberCoefficients member_coefficients(const Model& m, std::int32_t j) {
  MemberCoefficients k;
  const W L = x(m.L[j]);
  k.kt = keep(quot((x(m.E) * 0.4) * x(m.J), L));
  k.kb = keep(quot((x(m.E) * 2) * x(m.I), L));
  k.kv = keep(quot(x(k.kb) * 3, L));
  k.ks = keep(quot(x(k.kv) * 2, L));
  return k;
}

MemberMatrix member_matrix(const Model& m, std::int32_t j) {
  const MemberCoefficients mc = member_coefficients(m, j);
  const W kt = x(mc.kt), kb = x(mc.kb), kv = x(mc.kv);
  const W c = x(m.cx[j]), s = x(m.cy[j]);
  const W c2 = c * c, s2 = s * s;  // the squares inside the entries
  const Real A1 = keep(c2 * kt + (kb * 2) * s2);
  const Real A2 = keep((-kt) * c2 + s2 * kb);
  const Real A3 = keep((c * (kt - kb * 2)) * s);
  const Real A4 = keep(((-(kb + kt)) * c) * s);
  const Real A5 = keep(s * kv);
  const Real A6 = keep(s2 * kt + (kb * 2) * c2);
  const Real A7 = keep((-kv) * c);
  const Real A8 = keep((-kt) * s2 + c2 * kb);
  const Real ks = mc.ks;
  const Real nA5 = keep(-x(A5)), nA7 = keep(-x(A7)), nks = keep(-x(ks));

  MemberMatrix k{};
  const Real upper[6][6] = {
      {A1, A3, A5, A2, A4, nA5},  //
      {{}, A6, A7, A4, A8, nA7},  //
      {{}, {}, ks, A5, A7, nks},  //
      {{}, {}, {}, A1, A3, nA5},  //
      {{}, {}, {}, {}, A6, nA7},  //
      {{}, {}, {}, {}, {}, ks},   //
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
        Kab = keep(x(k.k[a][b]) + x(Kab));
      }
    }
  }
}

void solve(BandMatrix& K, std::vector<Real>& F, std::vector<Real>& D) {
  const std::int32_t neq = K.neq();
  constexpr std::int32_t w = BandMatrix::kHalfBand;
  // Forward elimination. Below the band a row's entry in column p is 0, so
  // its factor is 0 and the row is left as it was; right of the band the
  // pivot row holds 0, which changes nothing either. The entries of a row
  // are stored first and checked together: a value beyond single range is
  // stored as an infinity, and the first one in column order raises the
  // overflow fault, as its own store would have.
  for (std::int32_t p = 1; p <= neq - 1; ++p) {
    const std::int32_t last = std::min(p + w, neq);
    const Real* const rp = &K(p, p);
    const std::int32_t width = last - p + 1;
    for (std::int32_t i = p + 1; i <= last; ++i) {
      const W f = x(keep(quot(x(K(i, p)), x(rp[0]))));
      Real* const ri = &K(i, p);
      for (std::int32_t q = 0; q < width; ++q)
        ri[q] = Real::from_float(static_cast<float>(x(ri[q]) - f * x(rp[q])));
      for (std::int32_t q = 0; q < width; ++q)
        if (__builtin_expect(!std::isfinite(ri[q].f()), 0)) ri[q] = Real(x(ri[q]));
      F[i] = keep(x(F[i]) - f * x(F[p]));
    }
  }
  // Back substitution; the terms right of the band are 0 and add nothing.
  D[neq] = keep(quot(x(F[neq]), x(K(neq, neq))));
  for (std::int32_t i = neq - 1; i >= 1; --i) {
    const std::int32_t last = std::min(i + w, neq);
    W sum = 0;  // held as a single: each partial sum is stored
    for (std::int32_t q = i + 1; q <= last; ++q) sum = x(keep(x(D[q]) * x(K(i, q)) + sum));
    D[i] = keep(quot(x(F[i]) - sum, x(K(i, i))));
  }
}

EndForces member_end_forces(const Model& m, std::int32_t j, const std::vector<Real>& D) {
  const MemberCoefficients mc = member_coefficients(m, j);
  const W kt = x(mc.kt), kb = x(mc.kb), kv = x(mc.kv), ks = x(mc.ks);
  const W c = x(m.cx[j]), s = x(m.cy[j]);
  const auto& MC = m.MC[j];
  const W d1 = x(D[MC[1]]), d2 = x(D[MC[2]]), d3 = x(D[MC[3]]);
  const W d4 = x(D[MC[4]]), d5 = x(D[MC[5]]), d6 = x(D[MC[6]]);

  const W e1 = x(keep(d1 - d4));
  const W e2 = x(keep(d2 - d5));
  const W e3 = x(keep(d2 * 2 + d5));
  const W e4 = x(keep(d5 * 2 + d2));
  const W e5 = x(keep(d1 * 2 + d4));
  const W e6 = x(keep(d4 * 2 + d1));
  const W e7 = x(keep(d3 - d6));
  const W e8 = x(keep(d4 + d1));
  const W e9 = x(keep(d5 + d2));

  EndForces f;
  f.Ta = keep((c * e1 + s * e2) * kt);
  f.Ma = keep((c * e3 - s * e5) * kb - kv * e7);
  f.Va = keep((s * e8 - c * e9) * kv + e7 * ks);
  f.Tb = keep(-x(f.Ta));
  f.Mb = keep((c * e4 - s * e6) * kb - e7 * kv);
  f.Vb = keep(-x(f.Va));
  return f;
}

void analyse(const Model& m, Equations& eq) {
  build_loads(m, eq.F);
  build_matrix(m, eq.K);
  solve(eq.K, eq.F, eq.D);
}

}  // namespace vibal
