// The force-method solution of the balcony beam (see reference_grid.h).
#include "modules/vibal/reference_grid.h"

#include <array>
#include <cmath>
#include <utility>

namespace vibal {

namespace {

using L = long double;

// The redundants and whether the loads act: one of the walks.
struct Case {
  bool loads = true;
  L Z = 0, MX = 0, MY = 0;
};

// The displacements of node N of the cantilever under each of the K cases,
// walked together (the geometry of a member is found once for all of them);
// each member's end forces and end node of case 0 go to `visit` when there
// is one.
template <std::size_t K>
std::array<NodeMotion, K> walk(const Model& m, const ReferenceSection& s,
                               const std::array<Case, K>& cases, const ReferenceVisit* visit) {
  const std::int32_t N = m.N;
  // The loads beyond a member: the totals less those up to its start node.
  L S = 0, Sx = 0, Sy = 0;
  for (std::int32_t k = 2; k < N; ++k) {
    const L P = m.P[k].x();
    S += P;
    Sx += P * m.x[k].x();
    Sy += P * m.y[k].x();
  }
  const L xN = m.x[N].x(), yN = m.y[N].x();
  std::array<NodeMotion, K> at{};  // node 1 is built in
  for (std::int32_t j = 1; j <= N - 1; ++j) {
    {
      const L P = m.P[j].x();
      S -= P;
      Sx -= P * m.x[j].x();
      Sy -= P * m.y[j].x();
    }
    const L xa = m.x[j].x(), ya = m.y[j].x();
    const L xb = m.x[j + 1].x(), yb = m.y[j + 1].x();
    const L len = std::sqrt((xb - xa) * (xb - xa) + (yb - ya) * (yb - ya));
    const L cx = (xb - xa) / len, cy = (yb - ya) / len;
    const L twist_per_T = len / s.GJ;
    const L bend_per_M = len / s.EI, bend_per_V = len * len / (2 * s.EI);
    const L drop_per_M = len * len / (2 * s.EI), drop_per_V = len * len * len / (6 * s.EI);
    for (std::size_t k = 0; k < K; ++k) {
      const Case& c = cases[k];
      const L Sk = c.loads ? S : 0, Sxk = c.loads ? Sx : 0, Syk = c.loads ? Sy : 0;
      // What acts beyond the end node, the loads there and the far support,
      // as the member's end actions there: the vertical force, and its
      // moment about the end node with the support's moments.
      MemberActions f;
      f.Vb = Sk + c.Z;
      const L MXb = (Syk - yb * Sk) + c.Z * (yN - yb) + c.MX;
      const L MYb = -(Sxk - xb * Sk) - c.Z * (xN - xb) + c.MY;
      f.Tb = MXb * cx + MYb * cy;
      f.Mb = -MXb * cy + MYb * cx;
      // The member in equilibrium by itself, with no load along it.
      f.Ta = -f.Tb;
      f.Va = -f.Vb;
      f.Ma = -f.Mb + len * f.Vb;

      // The member as a cantilever from its start node: twist, and the
      // bending rotation and deflection of its end under Ma and Va.
      NodeMotion& n = at[k];
      const L twist_a = n.rotX * cx + n.rotY * cy;
      const L bend_a = -n.rotX * cy + n.rotY * cx;
      const L twist_b = twist_a - f.Ta * twist_per_T;
      const L bend_b = bend_a - (f.Ma * bend_per_M + f.Va * bend_per_V);
      const L drop = bend_a * len - (f.Ma * drop_per_M + f.Va * drop_per_V);
      n.desZ -= drop;
      n.rotX = twist_b * cx - bend_b * cy;
      n.rotY = twist_b * cy + bend_b * cx;
      if (k == 0 && visit) (*visit)(j, f, n);
    }
  }
  return at;
}

std::array<L, 3> motion(const NodeMotion& n) { return {n.rotX, n.rotY, n.desZ}; }

}  // namespace

ReferenceSection reference_section(long double B, long double H) {
  const L E = 2000000;
  ReferenceSection s;
  s.EI = E * (0.083 * B * H * H * H);
  s.GJ = 0.4 * E * (0.23 * H * B * B * B);
  return s;
}

ReferenceGrid solve_reference(const Model& m, const ReferenceSection& s) {
  ReferenceGrid g;
  if (m.N < 3 || !(s.EI > 0) || !(s.GJ > 0)) return g;
  // Columns: the far end's motion under each redundant alone; right side:
  // minus its motion under the loads.
  const std::array<Case, 4> cases = {
      Case{}, Case{false, 1, 0, 0}, Case{false, 0, 1, 0}, Case{false, 0, 0, 1}};
  const std::array<NodeMotion, 4> ends = walk(m, s, cases, nullptr);
  const std::array<L, 3> loads = motion(ends[0]);
  L a[3][4];
  for (int k = 0; k < 3; ++k) {
    const std::array<L, 3> col = motion(ends[static_cast<std::size_t>(k) + 1]);
    for (int r = 0; r < 3; ++r) a[r][k] = col[r];
  }
  for (int r = 0; r < 3; ++r) a[r][3] = -loads[r];
  // Rows scaled to their largest entry, then elimination with partial
  // pivoting: rotations and the deflection have unlike sizes.
  for (auto& row : a) {
    const L big = std::max({std::fabs(row[0]), std::fabs(row[1]), std::fabs(row[2])});
    if (!(big > 0) || !std::isfinite(big)) return g;
    for (L& v : row) v /= big;
  }
  for (int p = 0; p < 3; ++p) {
    int best = p;
    for (int r = p + 1; r < 3; ++r)
      if (std::fabs(a[r][p]) > std::fabs(a[best][p])) best = r;
    std::swap(a[p], a[best]);
    if (!(std::fabs(a[p][p]) > 0)) return g;
    for (int r = p + 1; r < 3; ++r) {
      const L f = a[r][p] / a[p][p];
      for (int q = p; q < 4; ++q) a[r][q] -= f * a[p][q];
    }
  }
  L X[3];
  for (int r = 2; r >= 0; --r) {
    L v = a[r][3];
    for (int q = r + 1; q < 3; ++q) v -= a[r][q] * X[q];
    X[r] = v / a[r][r];
  }
  g.Z = X[0];
  g.MX = X[1];
  g.MY = X[2];
  // The far end's motion under the loads and the redundants found, by the
  // same linearity, against its motion under the loads alone.
  const std::array<L, 3> c1 = motion(ends[1]), c2 = motion(ends[2]), c3 = motion(ends[3]);
  L left = 0, scale = 0;
  for (std::size_t r = 0; r < 3; ++r) {
    left = std::max(left, std::fabs(loads[r] + c1[r] * g.Z + c2[r] * g.MX + c3[r] * g.MY));
    scale = std::max(scale, std::fabs(loads[r]));
  }
  g.closure = scale > 0 ? left / scale : left;
  g.solved = std::isfinite(g.Z) && std::isfinite(g.MX) && std::isfinite(g.MY) &&
             std::isfinite(g.closure);
  return g;
}

void walk_reference(const Model& m, const ReferenceSection& s, const ReferenceGrid& g,
                    const ReferenceVisit& visit) {
  walk(m, s, std::array<Case, 1>{Case{true, g.Z, g.MX, g.MY}}, &visit);
}

}  // namespace vibal
