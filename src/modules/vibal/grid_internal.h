// What the grid analysis's three files share: grid.cpp (member stiffness,
// end forces and the choice of path), grid_reference.cpp (the assembly and
// elimination in extended precision) and grid_fast.cpp (the same in double
// precision). For those files alone.
#pragma once

#include <cstdint>
#include <vector>

#include "console/real.h"
#include "modules/vibal/grid.h"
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

#if PRUMO_VIBAL_FAST_PATH
// The double-precision path (grid_fast.cpp): build_matrix_fast gives the
// band of build_matrix_extended, solve_fast the results of solve_extended;
// `fused` takes the singles from the fused multiply-add, which the
// processor must have (processor_has_fma).
void build_matrix_fast(const Model& m, BandMatrix& K);
void solve_fast(BandMatrix& K, std::vector<Real>& F, std::vector<Real>& D, bool fused);
bool processor_has_fma();
#endif

}  // namespace vibal::grid_internal
