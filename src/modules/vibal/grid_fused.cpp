// The assembly, elimination and back substitution of the grid analysis in
// one pass over the beam, in the vector unit with AVX2 and its fused
// multiply-add: the singles of the extended evaluation (grid_reference.cpp),
// bit for bit, by the argument written beside the code, with the step tests
// of the separate double-precision steps (grid_fast.cpp). On any other
// processor, or with PRUMO_VIBAL_FAST off, this file compiles to nothing.
#include "modules/vibal/grid_internal.h"

#if PRUMO_VIBAL_FAST_PATH

#include <immintrin.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace vibal::grid_internal {

// --- Assembly and solution in one pass ----------------------------------
//
// The beam's equations have a fixed layout: the interior nodes 2..N-1 take
// three equations each, rotX, rotY and desZ, node by node, and member j
// couples only nodes j and j + 1. So every band entry outside the 6 by 6
// blocks of two neighbouring nodes is zero, and stays exactly +0 through the
// elimination (a factor over it is a signed zero, and +0 less a signed zero
// is +0); the pivots of a node change the rows and columns of that node and
// the next one only; and no entry is -0 (see test_sign). The pass keeps the 6 by 6 block of node i and node i + 1
// (the "window") in registers: it is assembled from the member matrices of
// members i and i + 1, the three pivots of node i are eliminated in it, and
// the three rows of node i from their diagonal on are written out, in the
// order they are computed, while node i + 1's part moves up for the next node.
// The memory touched is that of those rows, the loads and the
// displacements: some 88 bytes a node, where the band takes 132.
//
// Every stored value is the single of the extended evaluation:
// - a member matrix is that of member_matrix (kept for repeated geometries,
//   as in build_matrix_fast);
// - an assembled entry k + K is a sum of two singles, which the single
//   addition rounds as the extended one does: rounding to 64 bits and then
//   to 24 gives the single nearest the exact sum whenever 64 >= 2 24 + 1,
//   and the extended addition of singles never falls below the single
//   range without being exact;
// - a factor is a quotient of two singles, taken by one single division
//   (the argument at fast_pivot_fma);
// - an entry or load a - f b is taken by the single fused multiply-add and
//   decided, as in fast_pivot_fma, by the double result beside it, and by
//   the single itself at the foot of the range: a nonzero single below the
//   normal ones is done again; a zero one is the extended result too (the
//   exact value is then at most 2^-150 in size, and so is its 64-bit
//   rounding, which goes to the zero of the same sign); and a normal single
//   whose double result lies below 2^-126 can only be 2^-126, as the
//   extended result's single is (both lie between 2^-126 and the midpoint
//   under it, which rounds to it).
// A node whose results fail a test (a double result on a midpoint, a single
// below the normal range, a factor or result beyond it) is done again from
// the same window, step by step, with each doubtful step in extended
// precision. A step that would raise a fault stops the pass: the program
// then assembles and solves the equations the ordinary way, which raise the
// fault where the extended evaluation raises it (the assembly of every
// member comes before the first pivot there).
//
// The back substitution runs over the written rows, node by node from the
// last: see back_node.

#define PRUMO_AVX2 __attribute__((target("avx2,fma")))

namespace {

constexpr int kRecord = 16;  // singles of a node's written rows (15 used)
// The entries of the three rows of a node from their diagonal on, by
// columns: column c of the window holds rows 0..min(c, 2) at kCol[c].
constexpr int kCol[6] = {0, 1, 3, 6, 9, 12};
constexpr int rec(int row, int col) { return kCol[col] + row; }

// A member matrix's columns in the lanes of the window: column c (0..5) is
// 8 singles, lanes 0..2 rows 1..3 of the member (its start node), lanes
// 4..6 rows 4..6 (its end node), lanes 3 and 7 zero. Every entry is stored
// as k + 0, as the assembly adds it to the zeroed band: -0 becomes +0.
struct alignas(32) Blocks {
  float col[6][8];
};

void blocks_of(const MemberMatrix& k, Blocks& out) {
  for (int c = 0; c < 6; ++c) {
    for (int r = 0; r < 3; ++r) {
      out.col[c][r] = k.k[r + 1][c + 1].f() + 0.0f;
      out.col[c][r + 4] = k.k[r + 4][c + 1].f() + 0.0f;
    }
    out.col[c][3] = out.col[c][7] = 0;
  }
}

// member_matrix_double for four members at once, one in each double lane,
// every operation the same as there: the eight distinct entries A1..A8 of
// each member in v and its ks, and a bit for each member whose value the
// test leaves unsettled (that member is then evaluated alone).
PRUMO_AVX2 inline __m256i unsettled4(__m256d r) {
  const __m256i u = _mm256_castpd_si256(r);
  const __m256i low = _mm256_and_si256(u, _mm256_set1_epi64x(0x1FFFFFFF));
  const __m256i off = _mm256_sub_epi64(low, _mm256_set1_epi64x(0x10000000 - 2048));
  const __m256i near = _mm256_andnot_si256(_mm256_cmpgt_epi64(off, _mm256_set1_epi64x(4096)),
                                           _mm256_cmpgt_epi64(off, _mm256_set1_epi64x(-1)));
  const __m256i mag = _mm256_and_si256(u, _mm256_set1_epi64x(0x7FFFFFFFFFFFFFFF));
  const __m256i lo = _mm256_set1_epi64x(std::bit_cast<std::int64_t>(0x1.00001p-126));
  const __m256i hi = _mm256_set1_epi64x(std::bit_cast<std::int64_t>(0x1.fffffp127));
  const __m256i out = _mm256_andnot_si256(_mm256_cmpeq_epi64(mag, _mm256_setzero_si256()),
                                          _mm256_or_si256(_mm256_cmpgt_epi64(lo, mag), _mm256_cmpgt_epi64(mag, hi)));
  return _mm256_or_si256(near, out);
}

// The single of r, its test added to bad.
PRUMO_AVX2 inline __m256d single4(__m256d r, __m256i& bad) {
  bad = _mm256_or_si256(bad, unsettled4(r));
  return _mm256_cvtps_pd(_mm256_cvtpd_ps(r));
}
// a1 a2 + b1 b2 as member_matrix_double's sum.
PRUMO_AVX2 inline __m256d sum4(__m256d a1, __m256d a2, __m256d b1, __m256d b2, __m256i& bad) {
  const __m256d p = _mm256_mul_pd(a1, a2), q = _mm256_mul_pd(b1, b2), r = _mm256_add_pd(p, q);
  const __m256d sign = _mm256_set1_pd(-0.0);
  const __m256d S = _mm256_add_pd(_mm256_andnot_pd(sign, p), _mm256_andnot_pd(sign, q));
  const __m256d ok = _mm256_cmp_pd(S, _mm256_mul_pd(_mm256_set1_pd(1024), _mm256_andnot_pd(sign, r)), _CMP_LE_OQ);
  bad = _mm256_or_si256(bad, _mm256_castpd_si256(_mm256_xor_pd(ok, _mm256_castsi256_pd(_mm256_set1_epi64x(-1)))));
  return single4(r, bad);
}
PRUMO_AVX2 inline __m256d lanes4(const std::vector<Real>& t, const std::int32_t j[4]) {
  return _mm256_setr_pd(d(t[j[0]]), d(t[j[1]]), d(t[j[2]]), d(t[j[3]]));
}

PRUMO_AVX2 int member_values4(const Model& m, const std::int32_t j[4], __m256 v[4], float ks_out[4]) {
  __m256i bad = _mm256_setzero_si256();
  const __m256d neg = _mm256_set1_pd(-0.0);
  const __m256d E = _mm256_set1_pd(d(m.E)), rL = _mm256_div_pd(_mm256_set1_pd(1), lanes4(m.L, j));
  const __m256d two = _mm256_set1_pd(2);
  const __m256d EJ = _mm256_mul_pd(E, _mm256_set1_pd(d(m.J)));  // exact
  const __m256d E2I = _mm256_mul_pd(_mm256_mul_pd(E, two), _mm256_set1_pd(d(m.I)));  // exact
  const __m256d kt = single4(_mm256_mul_pd(_mm256_mul_pd(EJ, _mm256_set1_pd(0.4)), rL), bad);
  const __m256d kb = single4(_mm256_mul_pd(E2I, rL), bad);
  const __m256d kv = single4(_mm256_mul_pd(_mm256_mul_pd(kb, _mm256_set1_pd(3)), rL), bad);
  const __m256d ks = single4(_mm256_mul_pd(_mm256_mul_pd(kv, two), rL), bad);
  const __m256d c = lanes4(m.cx, j), s = lanes4(m.cy, j);
  const __m256d c2 = _mm256_mul_pd(c, c), s2 = _mm256_mul_pd(s, s);
  const __m256d kb2 = _mm256_mul_pd(kb, two), nkt = _mm256_xor_pd(kt, neg);
  const __m256d A[8] = {
      sum4(c2, kt, kb2, s2, bad),                                                                  // A1
      sum4(nkt, c2, s2, kb, bad),                                                                  // A2
      single4(_mm256_mul_pd(_mm256_mul_pd(c, _mm256_sub_pd(kt, kb2)), s), bad),                    // A3
      single4(_mm256_mul_pd(_mm256_mul_pd(_mm256_xor_pd(_mm256_add_pd(kb, kt), neg), c), s), bad),  // A4
      single4(_mm256_mul_pd(s, kv), bad),                                                          // A5
      sum4(s2, kt, kb2, c2, bad),                                                                  // A6
      single4(_mm256_mul_pd(_mm256_xor_pd(kv, neg), c), bad),                                      // A7
      sum4(nkt, s2, c2, kb, bad),                                                                  // A8
  };

  __m128 a[8];
  for (int e = 0; e < 8; ++e) a[e] = _mm256_cvtpd_ps(A[e]);
  _MM_TRANSPOSE4_PS(a[0], a[1], a[2], a[3]);
  _MM_TRANSPOSE4_PS(a[4], a[5], a[6], a[7]);
  for (int t = 0; t < 4; ++t) v[t] = _mm256_set_m128(a[4 + t], a[t]);
  _mm_storeu_ps(ks_out, _mm256_cvtpd_ps(ks));
  return _mm256_movemask_pd(_mm256_castsi256_pd(bad));
}

// The blocks of a member from its entries A1..A8 (v) and ks: each column a
// choice of them, some negated, with the zero lanes, every entry + 0.
PRUMO_AVX2 inline void blocks_from(__m256 v, float ks, Blocks& out) {
  alignas(32) static constexpr int idx[6][8] = {
      {0, 2, 4, 0, 1, 3, 4, 0}, {2, 5, 6, 0, 3, 7, 6, 0}, {4, 6, 8, 0, 4, 6, 8, 0},
      {1, 3, 4, 0, 0, 2, 4, 0}, {3, 7, 6, 0, 2, 5, 6, 0}, {4, 6, 8, 0, 4, 6, 8, 0},
  };
  alignas(32) static constexpr unsigned sign[6][8] = {
      {0, 0, 0, 0, 0, 0, 0x80000000u, 0}, {0, 0, 0, 0, 0, 0, 0x80000000u, 0},
      {0, 0, 0, 0, 0, 0, 0x80000000u, 0}, {0, 0, 0, 0, 0, 0, 0x80000000u, 0},
      {0, 0, 0, 0, 0, 0, 0x80000000u, 0},
      {0x80000000u, 0x80000000u, 0x80000000u, 0, 0x80000000u, 0x80000000u, 0, 0},
  };
  const __m256 keep3 = _mm256_castsi256_ps(_mm256_setr_epi32(-1, -1, -1, 0, -1, -1, -1, 0));
  const __m256 k = _mm256_set1_ps(ks);
  for (int c = 0; c < 6; ++c) {
    const __m256i ix = _mm256_load_si256(reinterpret_cast<const __m256i*>(idx[c]));
    // Index 8 is ks: taken from k where the index is 8, from v elsewhere.
    const __m256 is_k = _mm256_castsi256_ps(_mm256_cmpeq_epi32(ix, _mm256_set1_epi32(8)));
    __m256 col = _mm256_blendv_ps(_mm256_permutevar8x32_ps(v, ix), k, is_k);
    col = _mm256_xor_ps(col, _mm256_castsi256_ps(_mm256_load_si256(reinterpret_cast<const __m256i*>(sign[c]))));
    col = _mm256_and_ps(_mm256_add_ps(col, _mm256_setzero_ps()), keep3);
    _mm256_store_ps(out.col[c], col);
  }
}

// The member matrices of a beam in order, each as the extended evaluation
// gives it, evaluated a batch of kAhead members ahead of the elimination:
// the members of a batch do not wait on each other, nor on the
// elimination's chain, so the processor overlaps their evaluations where,
// one member per node, each would wait for its own divisions. The last two
// geometries are kept, as in build_matrix_fast, and taken again for a
// member that repeats one; before a batch is filled, the kept ones and the
// member before the batch are copied out of it.
class Members {
 public:
  explicit Members(const Model& m) : m_(m) {}
  // Member j's blocks, for j from 1 on, each j at most one less than the
  // largest asked for before; valid until the next call. nullptr when the
  // evaluation of a member up to kAhead - 1 after j would raise a fault.
  const Blocks* get(std::int32_t j) {
    if (j >= end_ && !fill(j)) return nullptr;
    return j < first_ ? &before_ : of_[j - first_];
  }

 private:
  static constexpr int kAhead = 16;
  PRUMO_AVX2 bool fill(std::int32_t from) {
    if (end_ == from) before_ = *of_[end_ - 1 - first_];
    const std::less<const Blocks*> lower;  // an order over all pointers
    for (int t = 0; t < 2; ++t) {
      if (!lower(kept_[t], fresh_) && lower(kept_[t], fresh_ + kAhead)) {
        held_[t] = *kept_[t];
        kept_[t] = &held_[t];
      }
    }
    first_ = from;
    end_ = std::min(from + kAhead, m_.N);  // members 1 .. N - 1
    // Which members repeat a kept geometry, and which are evaluated.
    std::int32_t fresh_of[kAhead];
    int n = 0;
    for (std::int32_t j = from; j < end_; ++j) {
      const Blocks* b = nullptr;
      for (int t = 0; t < 2 && b == nullptr; ++t) {
        if (kept_of_[t] != 0 && same_geometry(m_, j, kept_of_[t])) {
          b = kept_[t];
          last_ = t;
        }
      }
      if (b == nullptr) {
        last_ ^= 1;  // the place of the geometry not taken last
        kept_[last_] = b = &fresh_[n];
        kept_of_[last_] = j;
        fresh_of[n++] = j;
      }
      of_[j - from] = b;
    }
    // The evaluated ones four at a time, a member the double evaluation
    // leaves unsettled alone, in extended precision if need be.
    for (int g = 0; g < n; g += 4) {
      const std::int32_t j[4] = {fresh_of[g], fresh_of[std::min(g + 1, n - 1)], fresh_of[std::min(g + 2, n - 1)],
                                 fresh_of[std::min(g + 3, n - 1)]};
      __m256 v[4];
      float ks[4];
      const int bad = member_values4(m_, j, v, ks);
      for (int t = 0; t < 4 && g + t < n; ++t) {
        if (!(bad >> t & 1)) {
          blocks_from(v[t], ks[t], fresh_[g + t]);
          continue;
        }
        MemberMatrix k;
        if (!member_matrix_double(m_, j[t], k)) {
          Noting rule;
          k = member_matrix_by(m_, j[t], rule);
          if (rule.fault) return false;
        }
        blocks_of(k, fresh_[g + t]);
      }
    }
    return true;
  }

  const Model& m_;
  Blocks fresh_[kAhead];
  const Blocks* of_[kAhead] = {};
  Blocks held_[2], before_;
  const Blocks* kept_[2] = {nullptr, nullptr};
  std::int32_t kept_of_[2] = {0, 0};
  int last_ = 0;
  std::int32_t first_ = 0, end_ = 0;
};

// The window: columns c0..c5 of the equations of node i (lanes 0..2) and
// node i + 1 (lanes 4..6), and their loads.
struct Window {
  __m256 c[6];
  __m256 f;
};

// The tests of a node's results, gathered: the smallest of the
// magnitudes' bits less one (below the smallest normal single, zero aside),
// and the double results on a midpoint. A result or factor beyond the
// single range is not looked for at each step: an infinity or NaN stays one
// through every later step a - f b of its lane (a factor's reaches the lane
// at the next column, a pivot's every lane), so it is found in the window
// the node leaves.
struct Tests {
  __m256i small, mid;
};

PRUMO_AVX2 inline Tests no_tests() { return {_mm256_set1_epi32(-1), _mm256_setzero_si256()}; }

PRUMO_AVX2 inline __m256i magnitude(__m256 v) {
  return _mm256_and_si256(_mm256_castps_si256(v), _mm256_set1_epi32(0x7FFFFFFF));
}

// A single result below the normal singles, zero aside.
PRUMO_AVX2 inline void test_result(Tests& t, __m256 s) {
  t.small = _mm256_min_epu32(t.small, _mm256_sub_epi32(magnitude(s), _mm256_set1_epi32(1)));
}

// A column entry of -0. Every assembled entry is +0 or nonzero (a member's
// -0 enters the band as -0 + 0), and a - f b is -0 only when a is -0 or the
// exact value is a negative one too small for the singles. Such a result is
// the extended evaluation's single (both round the same exact value to the
// same signed zero), but the masking in pivot relies on no entry being -0,
// so the node is done again step by step, and the pass stops if a -0 is
// left in the window then (see analyse_fused).
PRUMO_AVX2 inline void test_sign(Tests& t, __m256 s) {
  t.mid = _mm256_or_si256(t.mid, _mm256_cmpeq_epi32(_mm256_castps_si256(s), _mm256_set1_epi32(INT32_MIN)));
}

// A double result on a midpoint between singles.
PRUMO_AVX2 inline void test_double(Tests& t, __m256d r) {
  const __m256i low = _mm256_and_si256(_mm256_castpd_si256(r), _mm256_set1_epi64x(0x1FFFFFFF));
  t.mid = _mm256_or_si256(t.mid, _mm256_cmpeq_epi64(low, _mm256_set1_epi64x(0x10000000)));
}

// The node passed: no result below the normal singles, none on a midpoint,
// and the window it leaves all finite.
PRUMO_AVX2 inline bool passed(const Tests& t, const Window& w) {
  __m256i big = magnitude(w.f);
  for (const __m256 c : w.c) big = _mm256_max_epi32(big, magnitude(c));
  const __m256i inf = _mm256_cmpgt_epi32(big, _mm256_set1_epi32(0x7F7FFFFF));  // the largest single's bits
  const __m256i lim = _mm256_set1_epi32(0x007FFFFE);  // the largest subnormal's bits less one
  const __m256i tiny = _mm256_cmpeq_epi32(_mm256_min_epu32(t.small, lim), t.small);
  return _mm256_testz_si256(_mm256_or_si256(_mm256_or_si256(inf, tiny), t.mid), _mm256_set1_epi32(-1)) != 0;
}


template <int P>
PRUMO_AVX2 inline __m256 lane(__m256 v) {
  const __m128 low = _mm256_castps256_ps128(v);
  if constexpr (P == 0) return _mm256_broadcastss_ps(low);
  if constexpr (P == 1) return _mm256_broadcastss_ps(_mm_movehdup_ps(low));
  return _mm256_broadcastss_ps(_mm_movehl_ps(low, low));
}

// Lanes of the rows below pivot P of the window (0, 1 or 2).
template <int P>
PRUMO_AVX2 inline __m256 below() {
  return _mm256_castsi256_ps(_mm256_setr_epi32(P < 0 ? -1 : 0, P < 1 ? -1 : 0, P < 2 ? -1 : 0, -1, -1, -1, -1, -1));
}

// Pivot P of the window: its factors f = c_P / pivot in one division, then
// each later column less f times the pivot row's entry, on the rows below
// the pivot. The pivot row's entry is masked to zero on the rows at and
// above the pivot, so that those keep their values exactly (a - f 0 = a,
// as no entry is -0); their factor lanes are not the rows' factors, and
// are only tested, to keep an infinity out. The loads take the same steps,
// and keep the values above the pivot by a blend, as a load may be -0.
template <int P>
PRUMO_AVX2 inline void pivot(Window& w, Tests& t) {
  const __m256 f = _mm256_div_ps(w.c[P], lane<P>(w.c[P]));
  const __m256d f_lo = _mm256_cvtps_pd(_mm256_castps256_ps128(f));
  const __m256d f_hi = _mm256_cvtps_pd(_mm256_extractf128_ps(f, 1));
  const __m256 rows = below<P>();
  for (int c = P + 1; c < 6; ++c) {
    const __m256 a = w.c[c];
    const __m256 bu = lane<P>(a);
    const __m256 b = _mm256_and_ps(bu, rows);
    const __m256 s = _mm256_fnmadd_ps(f, b, a);
    test_result(t, s);
    test_sign(t, s);
    const __m256d b_hi = _mm256_cvtps_pd(_mm256_castps256_ps128(bu));
    if (P < 2)
      test_double(t, _mm256_fnmadd_pd(f_lo, _mm256_cvtps_pd(_mm256_castps256_ps128(b)),
                                      _mm256_cvtps_pd(_mm256_castps256_ps128(a))));
    test_double(t, _mm256_fnmadd_pd(f_hi, b_hi, _mm256_cvtps_pd(_mm256_extractf128_ps(a, 1))));
    w.c[c] = s;
  }
  const __m256 a = w.f;
  const __m256 bu = lane<P>(a);
  const __m256 s = _mm256_blendv_ps(a, _mm256_fnmadd_ps(f, bu, a), rows);
  test_result(t, s);
  const __m256d b_d = _mm256_cvtps_pd(_mm256_castps256_ps128(bu));
  if (P < 2) test_double(t, _mm256_fnmadd_pd(f_lo, b_d, _mm256_cvtps_pd(_mm256_castps256_ps128(a))));
  test_double(t, _mm256_fnmadd_pd(f_hi, b_d, _mm256_cvtps_pd(_mm256_extractf128_ps(a, 1))));
  w.f = s;
}

// The window in memory, for the step-by-step evaluation.
struct Cells {
  alignas(32) float c[6][8];
  alignas(32) float f[8];
};

PRUMO_AVX2 inline void to_cells(const Window& w, Cells& cl) {
  for (int c = 0; c < 6; ++c) _mm256_store_ps(cl.c[c], w.c[c]);
  _mm256_store_ps(cl.f, w.f);
}
PRUMO_AVX2 inline void from_cells(const Cells& cl, Window& w) {
  for (int c = 0; c < 6; ++c) w.c[c] = _mm256_load_ps(cl.c[c]);
  w.f = _mm256_load_ps(cl.f);
}

// A -0 among the window's column entries.
inline bool has_negative_zero(const Cells& cl) {
  for (const auto& col : cl.c)
    for (const float v : col)
      if (std::bit_cast<std::uint32_t>(v) == 0x80000000u) return true;
  return false;
}

// a - f b as the extended evaluation stores it; false for a fault.
inline bool step(float& a, float f, float b) {
  const double r = static_cast<double>(a) - static_cast<double>(f) * static_cast<double>(b);
  if (__builtin_expect(!needs_extended(r), 1)) {
    a = static_cast<float>(r);
    return true;
  }
  const W v = static_cast<W>(a) - static_cast<W>(f) * static_cast<W>(b);
  if (!(__builtin_fabsl(v) < kSingleOverflow)) return false;
  a = static_cast<float>(v);
  return true;
}

// The three pivots of a window, step by step: the rows below each pivot
// (lanes 4..6 only when node i + 1 is a free node, `next`), each factor by
// the single division, each entry and load by step. False for a fault.
bool eliminate_cells(Cells& cl, bool next) {
  const int lanes[6] = {0, 1, 2, 4, 5, 6};
  const int rows = next ? 6 : 3;
  for (int c = 0; c < 6; ++c)
    for (int r = 0; r < 8; ++r)
      if (!std::isfinite(cl.c[c][r])) return false;  // an assembled sum beyond single range
  for (int p = 0; p < 3; ++p) {
    const int lp = lanes[p];
    const float piv = cl.c[p][lp];
    for (int r = p + 1; r < rows; ++r) {
      const int lr = lanes[r];
      if (piv == 0) return false;  // the division fault
      const float f = cl.c[p][lr] / piv;
      if (!std::isfinite(f)) return false;  // the overflow fault
      for (int c = p + 1; c < 6; ++c)
        if (!step(cl.c[c][lr], f, cl.c[c][lp])) return false;
      if (!step(cl.f[lr], f, cl.f[lp])) return false;
    }
  }
  return true;
}

// The three rows of node i from their diagonal on (lanes 0..2 of the
// columns), and their loads, written out. Each column's four lowest lanes
// are stored at once, in column order, so that a column's fourth lane
// (lane 3, zero) lands on the next column's first place before that column
// is stored over it; the last one lands on the record's unused place. The
// loads likewise: lane 3 lands on the next node's first load.
PRUMO_AVX2 inline void write_rows(const Window& w, float* r, Real* F) {
  for (int c = 0; c < 6; ++c) _mm_storeu_ps(r + kCol[c], _mm256_castps256_ps128(w.c[c]));
  _mm_storeu_ps(reinterpret_cast<float*>(F), _mm256_castps256_ps128(w.f));
}

// The window of node i from the last one and members i (bi) and i + 1 (bn):
// node i's columns take node i's part of the last window (its lanes 4..6)
// and member i's end-node rows (the rows of node i + 1); node i + 1's take
// member i's start-node rows and, on node i + 1's rows, the sum of member
// i's end-node block and member i + 1's start-node block, in the
// assembly's order; node i + 1's loads are 0, 0 and its load P.
PRUMO_AVX2 inline void next_window(Window& w, const Blocks& bi, const Blocks& bn, float P) {
  for (int c = 0; c < 3; ++c) w.c[c] = _mm256_permute2f128_ps(w.c[c + 3], _mm256_load_ps(bi.col[c]), 0x31);
  for (int c = 3; c < 6; ++c) {
    const __m256 start = _mm256_permute2f128_ps(_mm256_load_ps(bn.col[c - 3]), _mm256_load_ps(bn.col[c - 3]), 0x08);
    w.c[c] = _mm256_add_ps(start, _mm256_load_ps(bi.col[c]));
  }
  w.f = _mm256_permute2f128_ps(w.f, _mm256_setr_ps(0, 0, 0, 0, 0, 0, P, 0), 0x31);
}

}  // namespace

namespace {

// The back substitution's doubtful double results, four at a time: a
// double result within 8 units of its last place of a point halfway
// between two singles (its bits below the single's 24 against the 1 and 28
// zeros of a midpoint), or outside the normal singles with a margin (zero
// aside). For a step sum + d k this is more than fused_sum's test, which
// looks for a midpoint alone; for a quotient see back_node.
PRUMO_AVX2 inline __m256i doubtful(__m256d r) {
  const __m256i u = _mm256_castpd_si256(r);
  const __m256i low = _mm256_and_si256(u, _mm256_set1_epi64x(0x1FFFFFFF));
  const __m256i near = _mm256_and_si256(_mm256_cmpgt_epi64(low, _mm256_set1_epi64x(0x10000000 - 9)),
                                        _mm256_cmpgt_epi64(_mm256_set1_epi64x(0x10000000 + 9), low));
  const __m256i mag = _mm256_and_si256(u, _mm256_set1_epi64x(0x7FFFFFFFFFFFFFFF));
  const __m256i lo = _mm256_set1_epi64x(std::bit_cast<std::int64_t>(0x1.00001p-126));
  const __m256i hi = _mm256_set1_epi64x(std::bit_cast<std::int64_t>(0x1.fffffp127));
  const __m256i tiny = _mm256_andnot_si256(_mm256_cmpeq_epi64(mag, _mm256_setzero_si256()), _mm256_cmpgt_epi64(lo, mag));
  return _mm256_or_si256(near, _mm256_or_si256(tiny, _mm256_cmpgt_epi64(mag, hi)));
}

// The back substitution of node i's three rows (equations e, e + 1, e + 2)
// from its written rows r and loads F[e..e + 2], with x[0..2] the
// displacements of node i + 1.
//
// Each row's sum runs over its entries in order, each step sum + d k by the
// fused multiply-add, with the double result beside it deciding as in
// fused_sum. The entries of node i + 2's rotations (places 5 and 6 of the
// desZ row, 5 of the rotY row) are zero by the layout, and a term d 0 added
// to a nonzero sum leaves it as it is, so they are left out when the sum
// before them is not zero. The first term d k is rounded once, as the
// extended evaluation rounds it, but for a -0 product, which the extended
// d k + 0 makes +0: that too matters only to a zero sum. So a zero sum is
// left to back_row, with the row's every term.
//
// The displacement (F - sum) / diagonal is taken from the reciprocal of the
// diagonal, which waits on nothing. The extended evaluation rounds F - sum
// and the quotient to 64 bits, t; q = (F - sum) (1 / diagonal) in double
// rounds the difference, the reciprocal and the product to 53, so q is
// within 3 2^-53 of t, relative to t, or 3 units of q's last place (the
// difference is of two singles, and its rounding error is relative to the
// difference itself, however much it cancels). So when no point halfway
// between two singles lies within 8 units of q, the single nearest q is
// the single nearest t, the extended result; a zero q is an exact zero (F =
// sum), of the same sign both ways.
//
// A node with a doubtful step or a zero sum is left to back_row, row by
// row: false, and nothing written.
PRUMO_AVX2 inline bool back_node(const float* r, const Real* F, float x[3], Real* D) {
  alignas(32) double step[12];  // the double results, in the order taken
  const float x0 = x[0], x1 = x[1], x2 = x[2];
  // desZ row: node i + 1's three displacements.
  float s = x0 * r[rec(2, 3)];
  step[0] = static_cast<double>(x1) * r[rec(2, 4)] + s;
  s = __builtin_fmaf(x1, r[rec(2, 4)], s);
  step[1] = static_cast<double>(x2) * r[rec(2, 5)] + s;
  s = __builtin_fmaf(x2, r[rec(2, 5)], s);
  bool zero = s == 0;
  step[2] = (static_cast<double>(F[2].f()) - s) * (1.0 / static_cast<double>(r[rec(2, 2)]));
  const float y2 = static_cast<float>(step[2]);
  // rotY row: the desZ just found, then node i + 1's.
  s = y2 * r[rec(1, 2)];
  step[3] = static_cast<double>(x0) * r[rec(1, 3)] + s;
  s = __builtin_fmaf(x0, r[rec(1, 3)], s);
  step[4] = static_cast<double>(x1) * r[rec(1, 4)] + s;
  s = __builtin_fmaf(x1, r[rec(1, 4)], s);
  step[5] = static_cast<double>(x2) * r[rec(1, 5)] + s;
  s = __builtin_fmaf(x2, r[rec(1, 5)], s);
  zero |= s == 0;
  step[6] = (static_cast<double>(F[1].f()) - s) * (1.0 / static_cast<double>(r[rec(1, 1)]));
  const float y1 = static_cast<float>(step[6]);
  // rotX row.
  s = y1 * r[rec(0, 1)];
  step[7] = static_cast<double>(y2) * r[rec(0, 2)] + s;
  s = __builtin_fmaf(y2, r[rec(0, 2)], s);
  step[8] = static_cast<double>(x0) * r[rec(0, 3)] + s;
  s = __builtin_fmaf(x0, r[rec(0, 3)], s);
  step[9] = static_cast<double>(x1) * r[rec(0, 4)] + s;
  s = __builtin_fmaf(x1, r[rec(0, 4)], s);
  step[10] = static_cast<double>(x2) * r[rec(0, 5)] + s;
  s = __builtin_fmaf(x2, r[rec(0, 5)], s);
  zero |= s == 0;
  step[11] = (static_cast<double>(F[0].f()) - s) * (1.0 / static_cast<double>(r[rec(0, 0)]));
  const float y0 = static_cast<float>(step[11]);
  const __m256i bad = _mm256_or_si256(doubtful(_mm256_load_pd(step)),
                                      _mm256_or_si256(doubtful(_mm256_load_pd(step + 4)), doubtful(_mm256_load_pd(step + 8))));
  if (__builtin_expect(zero || !_mm256_testz_si256(bad, bad), 0)) return false;
  D[0] = Real::from_float(y0);
  D[1] = Real::from_float(y1);
  D[2] = Real::from_float(y2);
  x[0] = y0;
  x[1] = y1;
  x[2] = y2;
  return true;
}

// Row `row` (0..2) of a node's written rows as back_row takes it: the
// diagonal, then the entries right of it up to place 5, zero beyond the
// window.
void row_of(const float* r, int row, Real out[6]) {
  for (int q = 0; q < 6; ++q) {
    const int c = row + q;
    out[q] = Real::from_float(c < 6 ? r[rec(row, c)] : 0.0f);
  }
}

}  // namespace

PRUMO_AVX2 bool analyse_fused(const Model& m, Equations& eq) {
  const std::int32_t N = m.N, nodes = N - 2, neq = m.neq;
  if (nodes < 1 || neq != 3 * nodes) return false;
  // The written rows, kRecord singles a node, 64-byte aligned, in K's store.
  float* const store = reinterpret_cast<float*>(eq.K.data());
  float* const rows =
      reinterpret_cast<float*>((reinterpret_cast<std::uintptr_t>(store) + 63) & ~std::uintptr_t{63});
  if (static_cast<std::size_t>(rows - store) + static_cast<std::size_t>(kRecord) * nodes > eq.K.size()) return false;
  Real* const F = eq.F.data();
  Real* const D = eq.D.data();

  // Forward: node 2's part first, as node i + 1's part of a window before it.
  Members members(m);
  const Blocks* bi = members.get(1);
  const Blocks* bn = bi != nullptr ? members.get(2) : nullptr;
  if (bn == nullptr) return false;
  Window w;
  for (auto& c : w.c) c = _mm256_setzero_ps();
  w.f = _mm256_setzero_ps();
  next_window(w, *bi, *bn, m.P[2].f());
  Cells before;
  for (std::int32_t i = 2; i < N - 1; ++i) {
    bn = members.get(i + 1);
    if (bn == nullptr) return false;
    bi = members.get(i);
    next_window(w, *bi, *bn, m.P[i + 1].f());
    to_cells(w, before);
    Tests t = no_tests();
    pivot<0>(w, t);
    pivot<1>(w, t);
    pivot<2>(w, t);
    if (__builtin_expect(!passed(t, w), 0)) {
      if (!eliminate_cells(before, true) || has_negative_zero(before)) return false;
      from_cells(before, w);
    }
    write_rows(w, rows + static_cast<std::size_t>(kRecord) * (i - 2), F + 3 * (i - 2) + 1);
  }
  // The last node, N - 1: its own rows alone, step by step.
  float* const last = rows + static_cast<std::size_t>(kRecord) * (nodes - 1);
  {
    Cells cl;
    for (int c = 0; c < 3; ++c) _mm256_store_ps(cl.c[c], _mm256_permute2f128_ps(w.c[c + 3], w.c[c + 3], 0x81));
    for (int c = 3; c < 6; ++c) _mm256_store_ps(cl.c[c], _mm256_setzero_ps());
    _mm256_store_ps(cl.f, _mm256_permute2f128_ps(w.f, w.f, 0x81));
    if (!eliminate_cells(cl, false)) return false;
    for (int c = 0; c < 6; ++c)
      for (int r = 0; r <= std::min(c, 2); ++r) last[rec(r, c)] = cl.c[c][r];
    for (int r = 0; r < 3; ++r) F[neq - 2 + r] = Real::from_float(cl.f[r]);
  }

  // Back substitution, from the last equation.
  Real row[6];
  row_of(last, 2, row);
  D[neq] = keep(quot(x(F[neq]), x(row[0])));
  row_of(last, 1, row);
  D[neq - 1] = back_row(row, &D[neq - 1], 1, F[neq - 1], true);
  row_of(last, 0, row);
  D[neq - 2] = back_row(row, &D[neq - 2], 2, F[neq - 2], true);
  float xs[3] = {D[neq - 2].f(), D[neq - 1].f(), D[neq].f()};
  for (std::int32_t a = nodes - 2; a >= 0; --a) {
    const std::int32_t e = 3 * a + 1;
    const float* const r = rows + static_cast<std::size_t>(kRecord) * a;
    if (__builtin_expect(back_node(r, F + e, xs, D + e), 1)) continue;
    for (int k = 2; k >= 0; --k) {
      row_of(r, k, row);
      D[e + k] = back_row(row, &D[e + k], std::min(e + k + 5, neq) - (e + k), F[e + k], true);
    }
    for (int k = 0; k < 3; ++k) xs[k] = D[e + k].f();
  }
  return true;
}

}  // namespace vibal::grid_internal

#endif  // PRUMO_VIBAL_FAST_PATH
