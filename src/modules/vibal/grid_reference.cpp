// The assembly and elimination of the grid analysis with every operation in
// extended precision: the reference whose singles the double-precision path
// (grid_fast.cpp) gives bit for bit, and the path of every build without it.
#include "modules/vibal/calculation.h"

#include <algorithm>
#include <cmath>

#include "modules/vibal/grid_internal.h"

namespace vibal {

using namespace grid_internal;

void build_matrix_extended(const Model& m, BandMatrix& K) {
  K.clear();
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

void solve_extended(BandMatrix& K, std::vector<Real>& F, std::vector<Real>& D) {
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

}  // namespace vibal
