// The grid stiffness analysis of the balcony beam: the member stiffness in
// plan coordinates, the global equations in a band store, their solution by
// elimination without pivoting, and the member end forces.
//
// Equations are numbered from 1 (Model::ID); number 0 is a restrained degree
// of freedom, whose displacement D(0) stays 0. Consecutive nodes couple only
// with their neighbours, so every nonzero of the global matrix lies within 5
// places of its diagonal: the band store keeps those 11 places of each row.
// An entry outside them is 0 and stays 0 through the elimination, and the
// elimination and back substitution visit the band entries in the same order
// as over whole rows, so the results are those of the full matrix, bit for
// bit, in memory that grows with the node count.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "console/large_table.h"
#include "console/real.h"
#include "modules/vibal/model.h"

namespace vibal {

// The global stiffness matrix, rows and columns 1..neq, band entries only.
class BandMatrix {
 public:
  static constexpr int kHalfBand = 5;
  static constexpr int kWidth = 2 * kHalfBand + 1;

  // All entries zero.
  explicit BandMatrix(std::int32_t neq = 0);
  // Storage whose entries are not set yet, and whose memory is not touched
  // until they are: build_matrix sets them all, and analyse writes its
  // factors into it as it computes them.
  static BandMatrix unset(std::int32_t neq);

  BandMatrix(const BandMatrix& o);
  BandMatrix(BandMatrix&& o) noexcept;
  BandMatrix& operator=(const BandMatrix& o);
  BandMatrix& operator=(BandMatrix&& o) noexcept;
  ~BandMatrix();

  std::int32_t neq() const { return neq_; }
  // Entry (r, c), for 1 <= r, c <= neq and |r - c| <= 5.
  Real& operator()(std::int32_t r, std::int32_t c) { return a_[index(r, c)]; }
  Real operator()(std::int32_t r, std::int32_t c) const { return a_[index(r, c)]; }
  // Every entry set to zero.
  void clear();
  // The whole store, size() singles, for the analysis's own layout.
  Real* data() { return a_; }
  std::size_t size() const { return size_; }

 private:
  struct Unset {};
  BandMatrix(std::int32_t neq, Unset);
  static std::size_t index(std::int32_t r, std::int32_t c) {
    return static_cast<std::size_t>(r) * kWidth + static_cast<std::size_t>(c - r + kHalfBand);
  }
  std::int32_t neq_ = 0;
  std::size_t size_ = 0;
  Real* a_ = nullptr;  // row r at a_[11 r .. 11 r + 10], column r - 5 first
};

// The stiffness coefficients of a member, each stored before the next.
struct MemberCoefficients {
  Real kt;  // G J / L, with G = 0.4 E
  Real kb;  // 2 E I / L
  Real kv;  // 6 E I / L^2
  Real ks;  // 12 E I / L^3
};
MemberCoefficients member_coefficients(const Model& m, std::int32_t j);

// The 6 by 6 stiffness of member j in plan coordinates: rows and columns 1..3
// are rotX, rotY, desZ of its start node, 4..6 those of its end node.
struct MemberMatrix {
  Real k[7][7];  // index 0 unused
};
MemberMatrix member_matrix(const Model& m, std::int32_t j);

// The equations: matrix, load vector and displacements, indexed 0..neq.
struct Equations {
  BandMatrix K;
  std::vector<Real> F;  // right-hand side, t; changed in place by the elimination
  std::vector<Real> D;  // displacements, rad and m; D[0] stays 0
};
// Storage for `neq` equations: loads and displacements zero, the matrix's
// entries not set (BandMatrix::unset). Throws std::bad_alloc when memory
// cannot hold them.
Equations size_equations(std::int32_t neq);

// K assembled: every entry set to zero, then the member stiffnesses added
// in, member by member. Terms of a restrained degree of freedom belong to
// row or column 0, which the solution never reads, and are left out.
void build_matrix(const Model& m, BandMatrix& K);

// Gaussian elimination without pivoting, then back substitution; K and F are
// destroyed: on return each row of K holds its eliminated entries from the
// diagonal on (what the back substitution reads) and F the reduced loads,
// while the entries left of the diagonal are left as the elimination found
// them or as it computed them. A zero pivot is the division fault of the
// numeric layer.
void solve(BandMatrix& K, std::vector<Real>& F, std::vector<Real>& D);

// solve without the processor's fused multiply-add, which solve uses where
// there is one: the same singles, by a longer chain of operations.
void solve_double(BandMatrix& K, std::vector<Real>& F, std::vector<Real>& D);

// The same two steps with every operation in extended precision, the
// evaluation that build_matrix and solve give bit for bit (and fall back to
// for the rare operation that double precision cannot settle). The double-
// precision path is built on x86-64 unless PRUMO_VIBAL_FAST is off; without
// it build_matrix is build_matrix_extended, and solve and solve_double are
// solve_extended.
void build_matrix_extended(const Model& m, BandMatrix& K);
void solve_extended(BandMatrix& K, std::vector<Real>& F, std::vector<Real>& D);

// Member-end actions k d resolved along the member's axes: torsion T along
// the member from its start to its end, bending M about the horizontal axis
// (-s, c) square to it, shear V vertical, positive along desZ.
struct EndForces {
  Real Ta, Ma, Va;  // at the start node
  Real Tb, Mb, Vb;  // at the end node
};
EndForces member_end_forces(const Model& m, std::int32_t j, const std::vector<Real>& D);

// Loads, matrix and solution: D of the model's equations, those of
// build_loads, build_matrix and solve bit for bit, faults included. F is
// left with the reduced loads; K's storage is the analysis's working store,
// and its entries afterwards are not the band's.
void analyse(const Model& m, Equations& eq);

}  // namespace vibal
