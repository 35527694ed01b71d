// The balcony beam analysis: the band equations of a beam of n nodes sized,
// built and solved; then the end forces of all its members. For comparison,
// LAPACK's band solver (dgbsv, double precision, partial pivoting) on the
// same grid's matrix and loads.
#include <benchmark/benchmark.h>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include <algorithm>
#include <cstdint>
#include <vector>

#include "modules/vibal/calculation.h"
#include "modules/vibal/model.h"

#ifdef PRUMO_BENCH_LAPACKE
#include <lapacke.h>
#endif

namespace {

// A zigzag beam in plan, 20 by 40 cm, 2 t at every interior node.
vibal::Model zigzag(std::int32_t N) {
  vibal::Model m;
  vibal::size_tables(m, N);
  m.n = N;
  for (std::int32_t i = 1; i <= N; ++i) {
    m.x[i] = 1.5 * i;
    m.y[i] = (i % 2) * 1.25;
    m.P[i] = i == 1 || i == N ? 0 : 2;
  }
  vibal::number_equations(m);
  vibal::build_members(m);
  m.B = 20;
  m.H = 40;
  vibal::section_constants(m);
  return m;
}

// A beam whose every member has its own length and direction (no member
// matrix repeats): steps of 1 to 2 m in x, y wandering within 1 m.
vibal::Model irregular(std::int32_t N) {
  vibal::Model m;
  vibal::size_tables(m, N);
  m.n = N;
  std::uint32_t seed = 16;
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<double>(seed >> 8) / 16777216.0;
  };
  double x = 0;
  for (std::int32_t i = 1; i <= N; ++i) {
    x += 1 + next();
    m.x[i] = x;
    m.y[i] = next();
    m.P[i] = i == 1 || i == N ? 0 : 1 + 2 * next();
  }
  vibal::number_equations(m);
  vibal::build_members(m);
  m.B = 20;
  m.H = 40;
  vibal::section_constants(m);
  return m;
}

// The equations of a beam, loads and matrix assembled, not yet solved.
vibal::Equations assembled(const vibal::Model& m) {
  vibal::Equations eq = vibal::size_equations(m.neq);
  vibal::build_loads(m, eq.F);
  vibal::build_matrix(m, eq.K);
  return eq;
}

void build_and_solve(benchmark::State& state, vibal::Model (*beam)(std::int32_t)) {
  const auto N = static_cast<std::int32_t>(state.range(0));
  const vibal::Model m = beam(N);
  for (auto _ : state) {
    vibal::Equations eq = vibal::size_equations(m.neq);
    vibal::analyse(m, eq);
    benchmark::DoNotOptimize(eq.D.data());
  }
  state.SetComplexityN(N);
  state.SetItemsProcessed(state.iterations() * N);
}
void BM_BuildAndSolve(benchmark::State& state) { build_and_solve(state, zigzag); }
void BM_BuildAndSolveIrregular(benchmark::State& state) { build_and_solve(state, irregular); }
BENCHMARK(BM_BuildAndSolve)
    ->Arg(10)
    ->Arg(1000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

BENCHMARK(BM_BuildAndSolveIrregular)
    ->Arg(1000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// The elimination and back substitution alone, on equations assembled once
// and copied into storage already in memory (not timed): the solve without
// the page faults and the assembly around it.
void BM_SolveAlone(benchmark::State& state) {
  const auto N = static_cast<std::int32_t>(state.range(0));
  const vibal::Model m = zigzag(N);
  const vibal::Equations built = assembled(m);
  vibal::Equations eq = vibal::size_equations(m.neq);
  for (auto _ : state) {
    state.PauseTiming();
    eq.K = built.K;
    eq.F = built.F;
    state.ResumeTiming();
    vibal::solve(eq.K, eq.F, eq.D);
    benchmark::DoNotOptimize(eq.D.data());
  }
  state.SetComplexityN(N);
  state.SetItemsProcessed(state.iterations() * N);
}
BENCHMARK(BM_SolveAlone)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

#ifdef PRUMO_BENCH_LAPACKE
// The same equations in LAPACK's band layout: kl = ku = 5 diagonals, and kl
// more rows for the fill-in of the row exchanges; column-major, leading
// dimension 2 kl + ku + 1. Copying them in is not timed; each iteration
// solves a fresh copy.
void BM_LapackDgbsv(benchmark::State& state) {
  const auto N = static_cast<std::int32_t>(state.range(0));
  const vibal::Model m = zigzag(N);
  const vibal::Equations eq = assembled(m);
  const lapack_int n = m.neq, kl = vibal::BandMatrix::kHalfBand, ku = kl, ldab = 2 * kl + ku + 1;
  std::vector<double> band(static_cast<std::size_t>(ldab) * n), ab;
  std::vector<double> rhs(n), b;
  for (lapack_int c = 1; c <= n; ++c) {
    for (lapack_int r = std::max<lapack_int>(1, c - ku); r <= std::min<lapack_int>(n, c + kl); ++r)
      band[static_cast<std::size_t>(c - 1) * ldab + (kl + ku + r - c)] = eq.K(r, c).f();
    rhs[c - 1] = eq.F[c].f();
  }
  std::vector<lapack_int> ipiv(n);
  for (auto _ : state) {
    state.PauseTiming();
    ab = band;
    b = rhs;
    state.ResumeTiming();
    const lapack_int info =
        LAPACKE_dgbsv(LAPACK_COL_MAJOR, n, kl, ku, 1, ab.data(), ldab, ipiv.data(), b.data(), n);
    if (info != 0) state.SkipWithError("dgbsv failed");
    benchmark::DoNotOptimize(b.data());
  }
  state.SetComplexityN(N);
  state.SetItemsProcessed(state.iterations() * N);
}
BENCHMARK(BM_LapackDgbsv)
    ->Arg(10)
    ->Arg(1000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
#endif

#if defined(__x86_64__)
// The floor under any solve of these equations that keeps every result a
// single, as the program must: the two chains of operations that wait on
// each other, with nothing else. In the elimination each pivot is its row's
// entry less a factor times the pivot row's, the factor being a quotient by
// the pivot before, so one division and one fused multiply-add follow each
// other, equation after equation. In the back substitution each
// displacement waits on the one after it: its partial sum starts with that
// displacement's product and adds the next four in order, each rounded
// before the next is added, and then comes the quotient by the diagonal: one
// multiplication, four fused multiply-adds, a subtraction and a division in
// a row. Both run here on the grid's own factored band, in single precision
// on the processor's fused multiply-add, with every new pivot and
// displacement kept in a register for the next step: nothing on either
// chain is stored and read back. Left out is all the work that waits on
// neither chain: the member matrices, the assembly, the other entries of
// each row update, the tests that settle each single, the fallback, the
// memory of the band (read here from a table already in the cache's
// reach, one row after another). Any solve with these bits performs these
// operations in this order, each waiting for the one before, so none can go
// under this time on the same processor; what it can do is hide the rest in
// the chains' shadow. Written in x86-64's instructions, it is built there
// alone.
__attribute__((target("avx2,fma"))) float pivot_chain(const vibal::BandMatrix& K) {
  float piv = K(1, 1).f();
  for (std::int32_t p = 1; p < K.neq(); ++p) {
    const float f = K(p + 1, p).f() / piv;
    piv = _mm_cvtss_f32(
        _mm_fnmadd_ss(_mm_set_ss(f), _mm_set_ss(K(p, p + 1).f()), _mm_set_ss(K(p + 1, p + 1).f())));
  }
  return piv;
}
// The factored band's rows for the back substitution: for each equation its
// diagonal, its reduced load and the 5 entries right of the diagonal (zero
// past the last equation), one row after another.
struct BackRow {
  float k[5], diag, load, pad;
};
std::vector<BackRow> back_rows(const vibal::BandMatrix& K, const std::vector<vibal::Real>& F) {
  const std::int32_t n = K.neq();
  std::vector<BackRow> rows(static_cast<std::size_t>(n) + 1, BackRow{});
  for (std::int32_t i = 1; i <= n; ++i) {
    for (int q = 1; q <= 5 && i + q <= n; ++q) rows[i].k[q - 1] = K(i, i + q).f();
    rows[i].diag = K(i, i).f();
    rows[i].load = F[i].f();
  }
  return rows;
}
__attribute__((target("avx2,fma"))) inline float fmadd(float a, float b, float c) {
  return _mm_cvtss_f32(_mm_fmadd_ss(_mm_set_ss(a), _mm_set_ss(b), _mm_set_ss(c)));
}
// D[i] for i = n down to 1; x1..x5 are the five displacements after the
// current one, in registers.
__attribute__((target("avx2,fma"))) void back_chain(const std::vector<BackRow>& rows, std::int32_t n,
                                                    float* D) {
  float x1 = 0, x2 = 0, x3 = 0, x4 = 0, x5 = 0;
  for (std::int32_t i = n; i >= 1; --i) {
    const BackRow& r = rows[i];
    float s = x1 * r.k[0];
    s = fmadd(x2, r.k[1], s);
    s = fmadd(x3, r.k[2], s);
    s = fmadd(x4, r.k[3], s);
    s = fmadd(x5, r.k[4], s);
    const float y = (r.load - s) / r.diag;
    D[i] = y;  // stored for the caller, never read back
    x5 = x4;
    x4 = x3;
    x3 = x2;
    x2 = x1;
    x1 = y;
  }
}
void BM_ChainFloor(benchmark::State& state) {
  if (!__builtin_cpu_supports("avx2") || !__builtin_cpu_supports("fma")) {
    state.SkipWithError("no fused multiply-add on this processor");
    return;
  }
  const auto N = static_cast<std::int32_t>(state.range(0));
  const vibal::Model m = zigzag(N);
  vibal::Equations eq = assembled(m);
  vibal::solve(eq.K, eq.F, eq.D);  // eq.K now holds the factored band, eq.F the reduced loads
  const std::vector<BackRow> rows = back_rows(eq.K, eq.F);
  std::vector<float> D(static_cast<std::size_t>(m.neq) + 1);
  for (auto _ : state) {
    benchmark::DoNotOptimize(pivot_chain(eq.K));
    back_chain(rows, m.neq, D.data());
    benchmark::DoNotOptimize(D.data());
  }
  state.SetComplexityN(N);
  state.SetItemsProcessed(state.iterations() * N);
}
BENCHMARK(BM_ChainFloor)
    ->Arg(1000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
#endif  // x86-64

// The end forces of every member, as the member table takes them.
void BM_EndForces(benchmark::State& state) {
  const auto N = static_cast<std::int32_t>(state.range(0));
  const vibal::Model m = zigzag(N);
  vibal::Equations eq = vibal::size_equations(m.neq);
  vibal::analyse(m, eq);
  for (auto _ : state) {
    for (std::int32_t j = 1; j <= m.N - 1; ++j) {
      const vibal::EndForces f = vibal::member_end_forces(m, j, eq.D);
      benchmark::DoNotOptimize(f);
    }
  }
  state.SetComplexityN(N);
  state.SetItemsProcessed(state.iterations() * N);
}
BENCHMARK(BM_EndForces)
    ->Arg(10)
    ->Arg(1000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
