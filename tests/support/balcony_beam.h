// A balcony beam as the dialogue leaves it, for the tests of the grid and of
// its checks: the nodes (m), the section B x H (cm, as typed) and the loads
// at the interior nodes (t), with its equations numbered, its members built
// and its section's constants found.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "modules/vibal/model.h"

namespace support {

inline vibal::Model balcony_beam(const std::vector<std::pair<double, double>>& nodes, double B,
                                 double H, const std::vector<double>& loads) {
  vibal::Model m;
  const auto N = static_cast<std::int32_t>(nodes.size());
  vibal::size_tables(m, N);
  m.n = N;
  for (std::int32_t i = 1; i <= N; ++i) {
    m.x[i] = nodes[i - 1].first;
    m.y[i] = nodes[i - 1].second;
    if (m.x[i] > m.xmax) m.xmax = m.x[i];
  }
  for (std::int32_t i = 2; i <= N - 1; ++i) m.P[i] = loads[i - 2];
  vibal::number_equations(m);
  vibal::build_members(m);
  m.B = B;
  m.H = H;
  vibal::section_constants(m);
  return m;
}

}  // namespace support
