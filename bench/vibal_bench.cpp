// The balcony beam analysis: the band equations of a beam of n nodes sized,
// built and solved; then the end forces of all its members.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "modules/vibal/grid.h"
#include "modules/vibal/model.h"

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

void BM_BuildAndSolve(benchmark::State& state) {
  const auto N = static_cast<std::int32_t>(state.range(0));
  const vibal::Model m = zigzag(N);
  for (auto _ : state) {
    vibal::Equations eq = vibal::size_equations(m.neq);
    vibal::analyse(m, eq);
    benchmark::DoNotOptimize(eq.D.data());
  }
  state.SetComplexityN(N);
  state.SetItemsProcessed(state.iterations() * N);
}
BENCHMARK(BM_BuildAndSolve)
    ->Arg(10)
    ->Arg(1000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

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
