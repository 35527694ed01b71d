// What the grid analysis's four files share: calculation.cpp (member stiffness,
// end forces and the choice of path), grid_reference.cpp (the assembly and
// elimination in extended precision), grid_fast.cpp (the same in double
// precision) and grid_fused.cpp (the one pass). For those files alone, and
// for their tests.
#pragma once

#include <bit>
#include <cstdint>
#include <vector>

#include "console/real.h"
#include "modules/vibal/calculation.h"
#include "modules/vibal/model.h"

// The double-precision path is written for the SSE2 of x86-64 (the fused
// multiply-add of later processors is looked for when it runs); it is built
// there unless the build leaves it out (PRUMO_VIBAL_FAST off). Without it,
// build_matrix and solve are the extended evaluation: the same singles and
// faults, more slowly.
#if defined(PRUMO_VIBAL_FAST) && defined(__x86_64__) && defined(__SSE2__)
#define PRUMO_VIBAL_FAST_PATH 1
#else
#define PRUMO_VIBAL_FAST_PATH 0
#endif

namespace vibal::grid_internal {

// The formulas of the grid files are evaluated in extended precision
// directly, and only their stores and divisions go through the numeric
// layer: they run a few hundred times a node. Their operands are stored
// singles, so no product or sum of them can overflow the extended range or
// become invalid; the faults left are a result beyond single range, raised
// by the store below, and a zero divisor, raised by the checked division.
// Values and faults are those of the same formulas written with Ext.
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

// The stores and divisions of the member formulas: Raising is keep and quot,
// which raise the faults; Noting gives the same values and, instead of
// raising a fault, notes it (the value is then of no use), for the analysis
// that must not raise a fault ahead of the assembly's order.
struct Raising {
  Real store(W v) const { return keep(v); }
  W div(W a, W b) const { return quot(a, b); }
};
struct Noting {
  bool fault = false;
  Real store(W v) {
    if (__builtin_expect(__builtin_fabsl(v) < kSingleOverflow, 1)) return Real::from_float(static_cast<float>(v));
    fault = true;
    return Real();
  }
  W div(W a, W b) {
    if (__builtin_expect(b == 0, 0)) {
      fault = true;
      return 0;
    }
    return a / b;
  }
};

template <class Rule>
MemberCoefficients member_coefficients_by(const Model& m, std::int32_t j, Rule& rule) {
  MemberCoefficients k;
  const W L = x(m.L[j]);
  k.kt = rule.store(rule.div((x(m.E) * 0.4) * x(m.J), L));
  k.kb = rule.store(rule.div((x(m.E) * 2) * x(m.I), L));
  k.kv = rule.store(rule.div(x(k.kb) * 3, L));
  k.ks = rule.store(rule.div(x(k.kv) * 2, L));
  return k;
}

template <class Rule>
MemberMatrix member_matrix_by(const Model& m, std::int32_t j, Rule& rule) {
  const MemberCoefficients mc = member_coefficients_by(m, j, rule);
  const W kt = x(mc.kt), kb = x(mc.kb), kv = x(mc.kv);
  const W c = x(m.cx[j]), s = x(m.cy[j]);
  const W c2 = c * c, s2 = s * s;  // the squares inside the entries
  const Real A1 = rule.store(c2 * kt + (kb * 2) * s2);
  const Real A2 = rule.store((-kt) * c2 + s2 * kb);
  const Real A3 = rule.store((c * (kt - kb * 2)) * s);
  const Real A4 = rule.store(((-(kb + kt)) * c) * s);
  const Real A5 = rule.store(s * kv);
  const Real A6 = rule.store(s2 * kt + (kb * 2) * c2);
  const Real A7 = rule.store((-kv) * c);
  const Real A8 = rule.store((-kt) * s2 + c2 * kb);
  const Real ks = mc.ks;
  const Real nA5 = rule.store(-x(A5)), nA7 = rule.store(-x(A7)), nks = rule.store(-x(ks));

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

#if PRUMO_VIBAL_FAST_PATH
// The double-precision path (grid_fast.cpp): build_matrix_fast gives the
// band of build_matrix_extended, solve_fast the results of solve_extended;
// `fused` takes the singles from the fused multiply-add, which the
// processor must have (processor_has_fma).
void build_matrix_fast(const Model& m, BandMatrix& K);
void solve_fast(BandMatrix& K, std::vector<Real>& F, std::vector<Real>& D, bool fused);
bool processor_has_fma();
// member_matrix in double precision where that settles every single: true
// with k that of member_matrix, false (k of no use) when a value is left to
// the extended evaluation, a fault's included.
bool member_matrix_double(const Model& m, std::int32_t j, MemberMatrix& k);
// Loads, assembly, elimination and back substitution in one pass (with the
// fused multiply-add, which the processor must have): the D of
// analyse_extended's steps. False, with nothing raised, when a step ahead
// might raise a fault: the caller then takes the steps one after the other,
// which raise it in their order.
bool analyse_fused(const Model& m, Equations& eq);

// What the separate double-precision steps and the one pass share: the test
// that sends a step to the extended evaluation, the repeated member geometry,
// and the back substitution of one row.
constexpr double kFltMin = 0x1p-126;
constexpr double kFltMax = 0x1.fffffep127;

inline double d(Real r) { return static_cast<double>(r.f()); }

// True when the single nearest the double result r might not be the single
// of the extended result, or r is beyond the single range: r a midpoint
// between singles, a nonzero r below the normal singles, or a magnitude
// above the largest single (an infinity or NaN included). The range test is
// one unsigned comparison: the difference of the magnitude's bits from
// those of the smallest normal single exceeds the span up to the largest
// on either side.
inline bool needs_extended(double r) {
  const std::uint64_t u = std::bit_cast<std::uint64_t>(r);
  const std::uint64_t mag = u & 0x7FFFFFFFFFFFFFFFu;
  constexpr std::uint64_t lo = std::bit_cast<std::uint64_t>(kFltMin);
  constexpr std::uint64_t hi = std::bit_cast<std::uint64_t>(kFltMax);
  return ((u & 0x1FFFFFFFu) == 0x10000000u) | ((mag - lo > hi - lo) & (mag != 0));
}

// A member's stiffness depends on the section, the same for all members, and
// on its length and direction cosines. Members laid out at a regular step
// repeat them (a zigzag alternates two directions), and then repeat the
// matrix bit for bit: the matrices of the last two geometries are kept and
// taken again instead of being evaluated anew.
inline bool same_geometry(const Model& m, std::int32_t a, std::int32_t b) {
  return std::bit_cast<std::uint32_t>(m.L[a].f()) == std::bit_cast<std::uint32_t>(m.L[b].f()) &&
         std::bit_cast<std::uint32_t>(m.cx[a].f()) == std::bit_cast<std::uint32_t>(m.cx[b].f()) &&
         std::bit_cast<std::uint32_t>(m.cy[a].f()) == std::bit_cast<std::uint32_t>(m.cy[b].f());
}

// Back substitution row i, as solve_extended computes it (grid_fast.cpp).
Real back_row(const Real* row, const Real* Dq, std::int32_t n, Real Fi, bool fused);
#endif

}  // namespace vibal::grid_internal
