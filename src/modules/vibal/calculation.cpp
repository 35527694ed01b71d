// The grid stiffness analysis: member stiffness, band store and member end
// forces, and the path that assembles and solves the equations: the double-
// precision one (grid_fast.cpp) where the build has it, the extended
// evaluation (grid_reference.cpp) everywhere else, with the same results.
#include "modules/vibal/calculation.h"

#include <algorithm>
#include <utility>

#include "modules/vibal/grid_internal.h"

namespace vibal {

using namespace grid_internal;

namespace {
// The constructor takes each matrix's store from here and the destructor hands it back with size_,
// so a_ and size_ must always travel together.
console::LargeTableAllocator<Real> band_allocator;
}  // namespace

// Row 0 gets storage too, so equation numbers index rows directly: neq = 3 takes 4 * 11 = 44
// entries.
BandMatrix::BandMatrix(std::int32_t neq, Unset)
    : neq_(neq), size_(static_cast<std::size_t>(neq + 1) * kWidth) {
  a_ = band_allocator.allocate(size_);
}

BandMatrix::BandMatrix(std::int32_t neq) : BandMatrix(neq, Unset{}) { clear(); }

BandMatrix BandMatrix::unset(std::int32_t neq) { return BandMatrix(neq, Unset{}); }

BandMatrix::BandMatrix(const BandMatrix& o) : BandMatrix(o.neq_, Unset{}) {
  std::copy(o.a_, o.a_ + size_, a_);
}

// The source is left with a null a_, which its destructor skips; it has not even row 0 until it is
// assigned again.
BandMatrix::BandMatrix(BandMatrix&& o) noexcept
    : neq_(std::exchange(o.neq_, 0)), size_(std::exchange(o.size_, 0)), a_(std::exchange(o.a_, nullptr)) {}

BandMatrix& BandMatrix::operator=(const BandMatrix& o) {
  // The copy is complete before the swap, so a failed allocation leaves this matrix as it was; the
  // temporary then frees the old store.
  if (this != &o) *this = BandMatrix(o);
  return *this;
}

BandMatrix& BandMatrix::operator=(BandMatrix&& o) noexcept {
  std::swap(neq_, o.neq_);
  std::swap(size_, o.size_);
  std::swap(a_, o.a_);
  return *this;
}

BandMatrix::~BandMatrix() {
  if (a_ != nullptr) band_allocator.deallocate(a_, size_);
}

void BandMatrix::clear() { std::fill(a_, a_ + size_, Real()); }

MemberCoefficients member_coefficients(const Model& m, std::int32_t j) {
  Raising rule;
  return member_coefficients_by(m, j, rule);
}

MemberMatrix member_matrix(const Model& m, std::int32_t j) {
  Raising rule;
  return member_matrix_by(m, j, rule);
}

Equations size_equations(std::int32_t neq) {
  Equations eq;
  eq.K = BandMatrix::unset(neq);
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

void solve(BandMatrix& K, std::vector<Real>& F, std::vector<Real>& D) {
#if PRUMO_VIBAL_FAST_PATH
  solve_fast(K, F, D, processor_has_fma());
#else
  solve_extended(K, F, D);
#endif
}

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
  // A restrained degree of freedom has equation number 0 and reads D[0], which must therefore
  // still be 0.
  const auto& MC = m.MC[j];
  const W d1 = x(D[MC[1]]), d2 = x(D[MC[2]]), d3 = x(D[MC[3]]);
  const W d4 = x(D[MC[4]]), d5 = x(D[MC[5]]), d6 = x(D[MC[6]]);

  const W e1 = x(keep(d1 - d4));
  const W e2 = x(keep(d2 - d5));
  // The near end's rotation counts twice: with kb = 2 E I / L this gives the 4 E I / L and 2 E I /
  // L terms.
  const W e3 = x(keep(d2 * 2 + d5));
  const W e4 = x(keep(d5 * 2 + d2));
  const W e5 = x(keep(d1 * 2 + d4));
  const W e6 = x(keep(d4 * 2 + d1));
  const W e7 = x(keep(d3 - d6));
  const W e8 = x(keep(d4 + d1));
  const W e9 = x(keep(d5 + d2));

  EndForces f;
  // For a member along x (c = 1, s = 0) with d3 = 1 and the rest 0, e7 = 1: Ma = Mb = -kv, Va = ks
  // and Vb = -ks.
  f.Ta = keep((c * e1 + s * e2) * kt);
  f.Ma = keep((c * e3 - s * e5) * kb - kv * e7);
  f.Va = keep((s * e8 - c * e9) * kv + e7 * ks);
  f.Tb = keep(-x(f.Ta));
  f.Mb = keep((c * e4 - s * e6) * kb - e7 * kv);
  f.Vb = keep(-x(f.Va));
  return f;
}

void analyse(const Model& m, Equations& eq) {
#if PRUMO_VIBAL_FAST_PATH
  // On false the steps below run in full. Loads and matrix must both be built before solve, which
  // destroys them, so solving again means building again.
  if (processor_has_fma() && analyse_fused(m, eq)) return;
#endif
  build_loads(m, eq.F);
  build_matrix(m, eq.K);
  solve(eq.K, eq.F, eq.D);
}

}  // namespace vibal
