// The assembly and elimination of the grid analysis in double precision, on
// the SSE2 of x86-64 and, where the processor has them, AVX2 and its fused
// multiply-add: the singles of the extended evaluation (grid_reference.cpp),
// bit for bit, by the argument written beside the code. On any other
// processor, or with PRUMO_VIBAL_FAST off, this file compiles to nothing
// and calculation.cpp calls the extended evaluation. The one pass over the
// beam is in grid_fused.cpp.
#include "modules/vibal/grid_internal.h"

#if PRUMO_VIBAL_FAST_PATH

#include <immintrin.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>

namespace vibal::grid_internal {

// --- The extended evaluation's steps at the speed of the hardware ---------
//
// Every step of the assembly and the elimination stores one of
//   a + b, a - f b, a / b, a + d k      (a, b, d, f, k stored singles)
// evaluated in extended precision: the exact value t of the formula is
// rounded to 64 significant bits, then to a single. The same steps are done
// here in double precision: the product of two singles has at most 48
// significant bits and an exponent inside the double range, so it is exact,
// and the sum, difference or quotient is t rounded once to 53 bits. Why that
// gives the same single:
//
// The singles and the points halfway between neighbouring singles (the
// "midpoints", 25 significant bits) lie on both the 53-bit and the 64-bit
// grid. Rounding to nearest is monotone and leaves every point of its grid
// where it is. Take t strictly between two neighbouring midpoints m1 < m2:
// its 53-bit rounding r lies in [m1, m2], and if r is neither midpoint the
// single nearest r is the one single between them, the single nearest t.
// The 64-bit rounding R of t is a midpoint m only if |t - m| is at most half
// a 64-bit unit, less than half a 53-bit unit, and then r = m as well. So
// when r is not a midpoint, R is not one either, and both round to the
// single nearest t. A t that is itself a midpoint gives r = m. The test is
// therefore on r alone: when r is a midpoint the step is done again in
// extended precision, as before; otherwise the single of r is the single of
// the extended result. The argument holds for the grid of every exponent,
// the one above the largest single included: a result that rounds past it
// is an infinity both ways, raising the same overflow fault. The midpoint
// test reads the bits of r below the single's 24: a midpoint is a 1 followed
// by 28 zeros. Below the smallest normal single the singles are spaced
// evenly and their midpoints sit elsewhere, so a nonzero r there is also
// done again in extended precision (a zero r is an exact zero, of the same
// sign both ways, as the rules of signed zeros are those of the exact
// operation). The operands are finite singles: no NaN arises but 0/0, and
// that, a zero divisor, and any quotient outside the normal single range go
// to the extended path too, which raises the fault as before.
//
// The member stiffness is taken in double by the argument at
// member_matrix_double. Left in extended precision: the last division
// of the back substitution when F - sum is not exact in double, and every
// step whose double result fails the test.


namespace {

// Two singles from memory as doubles.
inline __m128d load2(const Real* p) {
  return _mm_cvtps_pd(_mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p))));
}
inline void store2(Real* p, __m128d v) {
  _mm_storel_epi64(reinterpret_cast<__m128i*>(p), _mm_castps_si128(_mm_cvtpd_ps(v)));
}

// The needs_extended test on two doubles at once, as a bit mask. The
// midpoint bits are all in the low 32-bit half of each double.
inline int needs_extended2(__m128d r) {
  const __m128d mag = _mm_andnot_pd(_mm_set1_pd(-0.0), r);
  const __m128d tiny =
      _mm_and_pd(_mm_cmplt_pd(mag, _mm_set1_pd(kFltMin)), _mm_cmpneq_pd(r, _mm_setzero_pd()));
  const __m128d big = _mm_cmpnle_pd(mag, _mm_set1_pd(kFltMax));
  const __m128i mid = _mm_cmpeq_epi32(_mm_and_si128(_mm_castpd_si128(r), _mm_set1_epi32(0x1FFFFFFF)),
                                      _mm_set1_epi32(0x10000000));
  return _mm_movemask_pd(_mm_or_pd(tiny, big)) | (_mm_movemask_ps(_mm_castsi128_ps(mid)) & 0x5);
}

// Kab + k as the extended evaluation stores it.
inline void add_entry(Real& Kab, Real k) {
  const double r = d(k) + d(Kab);
  Kab = needs_extended(r) ? keep(x(k) + x(Kab)) : Real::from_float(static_cast<float>(r));
}

}  // namespace

// --- The member stiffness in double precision ----------------------------
//
// Each value of member_matrix is a short formula of stored singles (and the
// double 0.4), rounded to 64 bits at each operation and then to a single.
// Here the same formula is evaluated in double precision, and its value r
// lies close to the extended one, R:
// - a product or quotient chain of n operations (kt, kb, kv, ks, A3, A4, A5,
//   A7; a quotient by L taken here as a product by 1 / L, two operations)
//   has relative errors of at most n 2^-53 in double and n 2^-64 in
//   extended precision, so |r - R| < 3.01 2^-53 |r| for n <= 3;
// - a sum of two products (A1, A2, A6, A8), each product and the sum
//   rounded, has absolute errors of at most 2^-53 (|r| + S) and
//   2^-64 (|R| + S), S the sum of the products' magnitudes; where S is at
//   most 1024 |r| (checked, with the products as computed) that makes
//   |r - R| < 1026 2^-53 |r|. A sum that cancels more is left to the
//   extended evaluation.
// As 2^-53 |r| is less than a unit of r's last place, R lies within 1026
// units of r. When no point halfway between two singles lies within 2048
// units of r, none lies between r and R either, and both round to the same
// single; a midpoint beyond r's binade is 2^27 units away or more. The test
// reads r's bits below the single's 24, a midpoint being a 1 and 28 zeros;
// it also sends on every nonzero r outside the normal singles with a
// margin (a subnormal, an overflow, an infinite or undefined quotient). A
// zero r is an exact zero: a product or quotient with a zero operand, or a
// sum of zero products (S = 0), whose signs follow the same rules in both
// precisions. Each stored value feeds the later ones as the single both
// evaluations store, so the argument holds step by step. When a value fails
// the test, the member is evaluated again in extended precision.
namespace {

inline bool unsettled(double r) {
  const std::uint64_t u = std::bit_cast<std::uint64_t>(r);
  const std::uint64_t mag = u & 0x7FFFFFFFFFFFFFFFu;
  constexpr std::uint64_t lo = std::bit_cast<std::uint64_t>(0x1.00001p-126);
  constexpr std::uint64_t hi = std::bit_cast<std::uint64_t>(0x1.fffffp127);
  const bool near = (u & 0x1FFFFFFFu) - (0x10000000u - 2048) <= 4096;
  return near | ((mag - lo > hi - lo) & (mag != 0));
}

}  // namespace

bool member_matrix_double(const Model& m, std::int32_t j, MemberMatrix& k) {
  bool bad = false;
  auto settle = [&bad](double r) {
    bad |= unsettled(r);
    return static_cast<float>(r);
  };
  // a1 a2 + b1 b2, both products rounded, then the sum.
  auto sum = [&bad, &settle](double a1, double a2, double b1, double b2) {
    const double p = a1 * a2, q = b1 * b2, r = p + q;
    bad |= !(std::fabs(p) + std::fabs(q) <= 1024 * std::fabs(r));
    return settle(r);
  };
  // The quotients by L as products by its reciprocal: one rounding more,
  // and one division where the formulas take four (the divider is the
  // elimination's, on its chain).
  const double E = d(m.E), rL = 1 / d(m.L[j]);
  const double kt = settle(((E * d(m.J)) * 0.4) * rL);  // E J exact
  const double kb = settle(((E * 2) * d(m.I)) * rL);    // E 2 I exact
  const double kv = settle((kb * 3) * rL);
  const double ks = settle((kv * 2) * rL);
  const double c = d(m.cx[j]), s = d(m.cy[j]);
  const double c2 = c * c, s2 = s * s;  // exact
  const float A1 = sum(c2, kt, kb * 2, s2);
  const float A2 = sum(-kt, c2, s2, kb);
  const float A3 = settle((c * (kt - kb * 2)) * s);
  const float A4 = settle(((-(kb + kt)) * c) * s);
  const float A5 = settle(s * kv);  // exact in double
  const float A6 = sum(s2, kt, kb * 2, c2);
  const float A7 = settle((-kv) * c);
  const float A8 = sum(-kt, s2, c2, kb);
  if (bad) return false;
  const float e[6][6] = {
      {A1, A3, A5, A2, A4, -A5},                                       //
      {0, A6, A7, A4, A8, -A7},                                        //
      {0, 0, static_cast<float>(ks), A5, A7, -static_cast<float>(ks)},  //
      {0, 0, 0, A1, A3, -A5},                                          //
      {0, 0, 0, 0, A6, -A7},                                           //
      {0, 0, 0, 0, 0, static_cast<float>(ks)},                         //
  };
  for (int a = 1; a <= 6; ++a)  // row and column 0 are not used
    for (int b = a; b <= 6; ++b) k.k[a][b] = k.k[b][a] = Real::from_float(e[a - 1][b - 1]);
  return true;
}

void build_matrix_fast(const Model& m, BandMatrix& K) {
  K.clear();
  MemberMatrix kept[2];
  std::int32_t kept_of[2] = {0, 0};  // the member whose geometry each holds
  int next = 0;
  for (std::int32_t j = 1; j <= m.N - 1; ++j) {
    const MemberMatrix* km;
    if (kept_of[0] != 0 && same_geometry(m, j, kept_of[0])) {
      km = &kept[0];
    } else if (kept_of[1] != 0 && same_geometry(m, j, kept_of[1])) {
      km = &kept[1];
    } else {
      if (!member_matrix_double(m, j, kept[next])) kept[next] = member_matrix(m, j);
      kept_of[next] = j;
      km = &kept[next];
      next ^= 1;
    }
    const MemberMatrix& k = *km;
    const auto& MC = m.MC[j];
    const std::int32_t e = MC[1];
    if (e != 0 && MC[6] == e + 5) {
      // Six consecutive equations (every member between two free nodes):
      // row e + a - 1 takes k[a][1..6] in six consecutive band places.
      for (int a = 1; a <= 6; ++a) {
        Real* row = &K(e + a - 1, e);
        const Real* ka = &k.k[a][1];
        const __m128d r0 = _mm_add_pd(load2(ka), load2(row));
        const __m128d r1 = _mm_add_pd(load2(ka + 2), load2(row + 2));
        const __m128d r2 = _mm_add_pd(load2(ka + 4), load2(row + 4));
        if (__builtin_expect((needs_extended2(r0) | needs_extended2(r1) | needs_extended2(r2)) == 0, 1)) {
          store2(row, r0);
          store2(row + 2, r1);
          store2(row + 4, r2);
        } else {
          for (int b = 0; b < 6; ++b) add_entry(row[b], ka[b]);
        }
      }
      continue;
    }
    for (int a = 1; a <= 6; ++a) {
      if (MC[a] == 0) continue;
      for (int b = 1; b <= 6; ++b) {
        if (MC[b] == 0) continue;
        add_entry(K(MC[a], MC[b]), k.k[a][b]);
      }
    }
  }
}

namespace {

// The five rows under pivot p, each of six entries from column p on, and
// their loads, when p + 5 <= neq: row p + k starts 10 k places after the
// pivot in the band store. Everything is computed first and stored only
// when no result needs the extended evaluation; otherwise nothing is
// stored and the caller does the rows one by one.
inline bool fast_pivot(Real* rp, Real* F, std::int32_t p) {
  const double piv = d(rp[0]), fp = d(F[p]);
  const __m128d b0 = load2(rp), b1 = load2(rp + 2), b2 = load2(rp + 4);
  __m128d r[5][3];
  double rf[5];
  bool bad = false;
  int badv = 0;
  for (int k = 0; k < 5; ++k) {
    const Real* ri = rp + 10 * (k + 1);
    const double fq = d(ri[0]) / piv;
    bad |= needs_extended(fq);
    const double f = static_cast<float>(fq);
    const __m128d fv = _mm_set1_pd(f);
    r[k][0] = _mm_sub_pd(load2(ri), _mm_mul_pd(fv, b0));
    r[k][1] = _mm_sub_pd(load2(ri + 2), _mm_mul_pd(fv, b1));
    r[k][2] = _mm_sub_pd(load2(ri + 4), _mm_mul_pd(fv, b2));
    badv |= needs_extended2(r[k][0]) | needs_extended2(r[k][1]) | needs_extended2(r[k][2]);
    rf[k] = d(F[p + 1 + k]) - f * fp;
    bad |= needs_extended(rf[k]);
  }
  if (__builtin_expect(bad || badv != 0, 0)) return false;
  for (int k = 0; k < 5; ++k) {
    Real* ri = rp + 10 * (k + 1);
    store2(ri, r[k][0]);
    store2(ri + 2, r[k][1]);
    store2(ri + 4, r[k][2]);
    F[p + 1 + k] = Real::from_float(static_cast<float>(rf[k]));
  }
  return true;
}

// One row under the pivot: its factor, entries and load, each in double
// where that settles the single and in extended precision where it does
// not, with the overflow check of solve_extended.
inline void one_row(Real* ri, const Real* rp, std::int32_t width, Real& Fi, Real Fp) {
  const double fq = d(ri[0]) / d(rp[0]);
  const Real f = needs_extended(fq) ? keep(quot(x(ri[0]), x(rp[0])))
                                    : Real::from_float(static_cast<float>(fq));
  double r[BandMatrix::kHalfBand + 1];
  bool bad = false;
  for (std::int32_t q = 0; q < width; ++q) {
    r[q] = d(ri[q]) - d(f) * d(rp[q]);
    bad |= needs_extended(r[q]);
  }
  if (!bad) {
    for (std::int32_t q = 0; q < width; ++q) ri[q] = Real::from_float(static_cast<float>(r[q]));
  } else {
    for (std::int32_t q = 0; q < width; ++q)
      ri[q] = Real::from_float(static_cast<float>(x(ri[q]) - x(f) * x(rp[q])));
    for (std::int32_t q = 0; q < width; ++q)
      if (!std::isfinite(ri[q].f())) ri[q] = Real(x(ri[q]));
  }
  const double rf = d(Fi) - d(f) * d(Fp);
  Fi = needs_extended(rf) ? keep(x(Fi) - x(f) * x(Fp)) : Real::from_float(static_cast<float>(rf));
}

// --- With the fused multiply-add of the processor ---
//
// Each pivot waits for the one before: its division reads an entry that the
// previous pivot's row update has just stored, and each step of the back
// substitution waits for the partial sum before it. Where the processor
// has a fused multiply-add, the single itself is computed by one operation
// of single precision that rounds once, to the single nearest the exact
// value t: a fused a - f b, a fused d k + sum, a division. Beside it, off
// that chain, the double result is computed as before and decides as
// before: when it passes the test, the single nearest it is the single
// nearest t, which is the single just computed. The results are the same
// singles as those of the double path; only the wait is shorter.

__attribute__((target("avx2,fma"))) inline int needs_extended4(__m256d r) {
  const __m256d mag = _mm256_andnot_pd(_mm256_set1_pd(-0.0), r);
  const __m256d tiny = _mm256_and_pd(_mm256_cmp_pd(mag, _mm256_set1_pd(kFltMin), _CMP_LT_OQ),
                                     _mm256_cmp_pd(r, _mm256_setzero_pd(), _CMP_NEQ_UQ));
  const __m256d big = _mm256_cmp_pd(mag, _mm256_set1_pd(kFltMax), _CMP_NLE_UQ);
  const __m256i mid = _mm256_cmpeq_epi64(
      _mm256_and_si256(_mm256_castpd_si256(r), _mm256_set1_epi64x(0x1FFFFFFF)),
      _mm256_set1_epi64x(0x10000000));
  return _mm256_movemask_pd(_mm256_or_pd(tiny, big)) | _mm256_movemask_pd(_mm256_castsi256_pd(mid));
}

// fast_pivot with the singles from fused operations.
//
// Each row under the pivot is read here just after the pivot before has
// stored it, and a load that takes parts of two stores cannot be served
// from them: it waits for both to reach the cache, on the chain. So a row
// is stored in the pieces that the next pivot reads: the 4 entries from the
// column after the pivot's as one piece (the next pivot's first 4), the
// sixth entry alone, and the next pivot reads its sixth, never stored yet,
// alone. The entry in the pivot's own column is not stored: no later step
// reads a row left of its pivot column (elimination reads from the pivot
// column on, back substitution from the diagonal on). It is still computed
// and checked, so that a fault or a step for the extended evaluation is
// found as before.
//
// The factor is a quotient of two singles, and for those one division in
// single precision gives the single of the extended evaluation, with no
// test: rounding a quotient t = a / b of singles to 64 bits and then to 24
// picks the single nearest t. The second rounding could only go wrong were
// t within half a 64-bit unit of a point m halfway between two singles
// (subnormal ones included) without being on it. But t - m = (a - m b) / b,
// and a - m b lies on the grid of the coarser of a's unit and half m's
// spacing times b's unit: it is 0, or at least one step of that grid, which
// leaves t at least 2^-49 of its size from m (2^-24 when a's unit is the
// step), far more than half a 64-bit unit (2^-64 of it). A quotient exactly
// on a midpoint rounds to the same even neighbour both ways. An infinite or
// undefined quotient (a zero pivot, or a factor beyond single range) goes
// to the extended evaluation, which raises the fault.
__attribute__((target("avx2,fma"))) bool fast_pivot_fma(Real* rp, Real* F, std::int32_t p) {
  const float* const bp = reinterpret_cast<const float*>(rp);
  const __m128 b03f = _mm_loadu_ps(bp);
  const __m128 b45f = _mm_unpacklo_ps(_mm_load_ss(bp + 4), _mm_load_ss(bp + 5));
  const float piv = _mm_cvtss_f32(b03f), fp = F[p].f();
  const double fpd = fp;
  const __m256d b03 = _mm256_cvtps_pd(b03f);
  const __m128d b45 = _mm_cvtps_pd(b45f);
  __m128 r03[5], r45[5];
  float rf[5];
  int bad = 0;
  for (int k = 0; k < 5; ++k) {
    const float* const ai = reinterpret_cast<const float*>(rp + 10 * (k + 1));
    const __m128 a03f = _mm_loadu_ps(ai);
    const __m128 a45f = _mm_unpacklo_ps(_mm_load_ss(ai + 4), _mm_load_ss(ai + 5));
    const float f = _mm_cvtss_f32(a03f) / piv;
    bad |= !std::isfinite(f);  // a zero pivot or a factor beyond single range
    const double fd = f;
    r03[k] = _mm_fnmadd_ps(_mm_set1_ps(f), b03f, a03f);
    r45[k] = _mm_fnmadd_ps(_mm_set1_ps(f), b45f, a45f);
    bad |= needs_extended4(_mm256_fnmadd_pd(_mm256_set1_pd(fd), b03, _mm256_cvtps_pd(a03f)));
    bad |= needs_extended2(_mm_fnmadd_pd(_mm_set1_pd(fd), b45, _mm_cvtps_pd(a45f)));
    const float fi = F[p + 1 + k].f();
    rf[k] = _mm_cvtss_f32(_mm_fnmadd_ss(_mm_set_ss(f), _mm_set_ss(fp), _mm_set_ss(fi)));
    bad |= needs_extended(static_cast<double>(fi) - fd * fpd);
  }
  if (__builtin_expect(bad != 0, 0)) return false;
  for (int k = 0; k < 5; ++k) {
    float* const ai = reinterpret_cast<float*>(rp + 10 * (k + 1));
    // Entries 1..3 of r03 and entry 0 of r45: the columns p + 1 .. p + 4.
    const __m128 r14 = _mm_castsi128_ps(_mm_alignr_epi8(_mm_castps_si128(r45[k]), _mm_castps_si128(r03[k]), 4));
    _mm_storeu_ps(ai + 1, r14);
    _mm_store_ss(ai + 5, _mm_movehdup_ps(r45[k]));
    F[p + 1 + k] = Real::from_float(rf[k]);
  }
  return true;
}

// The partial sums of back substitution row i, sum = d k + sum from the
// column after the diagonal on, by fused operations; false when a step's
// double result fails the test (the caller then does the row as before).
__attribute__((target("avx2,fma"))) bool fused_sum(const Real* row, const Real* Dq, std::int32_t n,
                                                  float& out) {
  float sum = 0;
  int bad = 0;
  for (std::int32_t q = 1; q <= n; ++q) {
    const float dq = Dq[q].f(), k = row[q].f();
    bad |= needs_extended(static_cast<double>(dq) * k + static_cast<double>(sum));
    sum = _mm_cvtss_f32(_mm_fmadd_ss(_mm_set_ss(dq), _mm_set_ss(k), _mm_set_ss(sum)));
  }
  out = sum;
  return bad == 0;
}

}  // namespace

bool processor_has_fma() {
  static const bool has = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
  return has;
}

// Back substitution row i, as solve_extended computes it: row[0] is the
// diagonal, row[1..n] the entries right of it and Dq[1..n] the
// displacements they multiply. The division's numerator F - sum is rounded
// once in extended precision before the division; it is taken in double
// only when the double difference is exact (its rounding error, by the
// two-sum, is zero), so that both numerators are the exact difference.
Real back_row(const Real* row, const Real* Dq, std::int32_t n, Real Fi, bool fused) {
  float sum = 0;  // each partial sum is stored
  if (!fused || !fused_sum(row, Dq, n, sum)) {
    sum = 0;
    for (std::int32_t q = 1; q <= n; ++q) {
      const double r = d(Dq[q]) * d(row[q]) + static_cast<double>(sum);
      if (__builtin_expect(needs_extended(r), 0))
        sum = keep(x(Dq[q]) * x(row[q]) + static_cast<W>(sum)).f();
      else
        sum = static_cast<float>(r);
    }
  }
  const double fi = d(Fi), s = sum;
  const double num = fi - s;
  const double bv = num - fi;  // two-sum: the error of fi + (-s) -> num
  const double err = (fi - (num - bv)) + (-s - bv);
  const double q = num / d(row[0]);
  if (__builtin_expect((err != 0) | needs_extended(q), 0)) return keep(quot(x(Fi) - static_cast<W>(sum), x(row[0])));
  return Real::from_float(static_cast<float>(q));
}


void solve_fast(BandMatrix& K, std::vector<Real>& F, std::vector<Real>& D, bool fused) {
  const std::int32_t neq = K.neq();
  constexpr std::int32_t w = BandMatrix::kHalfBand;
  // Forward elimination, in the order and with the checks of
  // solve_extended.
  for (std::int32_t p = 1; p <= neq - 1; ++p) {
    const std::int32_t last = std::min(p + w, neq);
    Real* const rp = &K(p, p);
    if (__builtin_expect(last == p + w, 1) &&
        (fused ? fast_pivot_fma(rp, F.data(), p) : fast_pivot(rp, F.data(), p)))
      continue;
    const std::int32_t width = last - p + 1;
    for (std::int32_t i = p + 1; i <= last; ++i) one_row(&K(i, p), rp, width, F[i], F[p]);
  }
  D[neq] = keep(quot(x(F[neq]), x(K(neq, neq))));
  for (std::int32_t i = neq - 1; i >= 1; --i)
    D[i] = back_row(&K(i, i), &D[i], std::min(i + w, neq) - i, F[i], fused);
}

}  // namespace vibal::grid_internal

#endif  // PRUMO_VIBAL_FAST_PATH
