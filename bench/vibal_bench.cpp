// The balcony beam analysis: the band equations of a beam of n nodes sized,
// built and solved; then the end forces of all its members. For comparison,
// LAPACK's band solver (dgbsv, double precision, partial pivoting) on the
// same grid's matrix and loads.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "modules/vibal/grid.h"
#include "modules/vibal/model.h"

#ifdef PRUMO_BENCH_LAPACKE
#include <lapacke.h>

#include <algorithm>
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
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

#ifdef PRUMO_BENCH_LAPACKE
// The same equations in LAPACK's band layout: kl = ku = 5 diagonals, and kl
// more rows for the fill-in of the row exchanges; column-major, leading
// dimension 2 kl + ku + 1. Copying them in is not timed; each iteration
// solves a fresh copy.
void BM_LapackDgbsv(benchmark::State& state) {
  const auto N = static_cast<std::int32_t>(state.range(0));
  const vibal::Model m = zigzag(N);
  vibal::Equations eq = vibal::size_equations(m.neq);
  vibal::build_loads(m, eq.F);
  vibal::build_matrix(m, eq.K);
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
