// The grid stiffness analysis: member stiffness, band store and member end
// forces, and the path that assembles and solves the equations: the double-
// precision one (grid_fast.cpp) where the build has it, the extended
// evaluation (grid_reference.cpp) everywhere else, with the same results.
#include "modules/vibal/grid.h"

#include "modules/vibal/grid_internal.h"

namespace vibal {

using namespace grid_internal;

// kv and ks are derived from the already stored singles kb and kv, so the order of operations and
// each keep are part of the result; member_matrix_double follows the same chain. With E I = 1 and
// L = 2, kb = 1, kv = 1.5 and ks = 1.5.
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
  // The table counts from 0 and k.k from 1: k.k[1][4] and k.k[4][1] both take upper[0][3], which
  // is A2.
  for (int a = 1; a <= 6; ++a)
    for (int b = a; b <= 6; ++b) k.k[a][b] = k.k[b][a] = upper[a - 1][b - 1];
  return k;
}

// Equations are numbered from 1, hence the extra place in F and D. Number 0 in MC marks a
// direction without an equation, and member_end_forces reads D[0] for it, so that place must stay
// zero.
Equations size_equations(std::int32_t neq) {
  Equations eq;
  eq.K = BandMatrix(neq);
  eq.F.assign(static_cast<std::size_t>(neq) + 1, Real());
  eq.D.assign(static_cast<std::size_t>(neq) + 1, Real());
  return eq;
}

void build_matrix(const Model& m, BandMatrix& K) {
#if PRUMO_VIBAL_FAST_PATH
  build_matrix_fast(m, K);
#else
  build_matrix_extended(m, K);
#endif
}

// Elimination works in place: K and F are overwritten, so both must be built again before another
// solve.
void solve(BandMatrix& K, std::vector<Real>& F, std::vector<Real>& D) {
#if PRUMO_VIBAL_FAST_PATH
  solve_fast(K, F, D, processor_has_fma());
#else
  solve_extended(K, F, D);
#endif
}

// Passing false keeps the fused multiply-add out even where the processor has it.
void solve_double(BandMatrix& K, std::vector<Real>& F, std::vector<Real>& D) {
#if PRUMO_VIBAL_FAST_PATH
  solve_fast(K, F, D, false);
#else
  solve_extended(K, F, D);
#endif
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
  // End b mirrors Ta and Va with the sign turned, and Va balances both end moments over the
  // length. With c = 1, s = 0 and only d3 = 1, Ma = Mb = -kv and Va = ks.
  f.Ta = keep((c * e1 + s * e2) * kt);
  f.Ma = keep((c * e3 - s * e5) * kb - kv * e7);
  f.Va = keep((s * e8 - c * e9) * kv + e7 * ks);
  f.Tb = keep(-x(f.Ta));
  f.Mb = keep((c * e4 - s * e6) * kb - e7 * kv);
  f.Vb = keep(-x(f.Va));
  return f;
}

// eq must already be sized for m.neq. Loads and matrix both come before solve, which consumes them
// and leaves the displacements in eq.D for member_end_forces.
void analyse(const Model& m, Equations& eq) {
  build_loads(m, eq.F);
  build_matrix(m, eq.K);
  solve(eq.K, eq.F, eq.D);
}

}  // namespace vibal
