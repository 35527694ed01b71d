// The balcony beam's independent checks.
#include "modules/vibal/checks.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "modules/engineering/capacity.h"
#include "modules/engineering/stated_material.h"
#include "modules/vibal/calculation.h"
#include "modules/vibal/reference_grid.h"

namespace vibal {

namespace {

using L = long double;
using engineering::decimal_text;

// The one-line methods (the section rows' forces are the reference's, gama f
// 1.4 on them, as the bending row says).
constexpr char kReferenceMethod[] =
    "maior diferenca para a referencia: 1 % do maior valor, ao menos 0.005";
constexpr char kBendingRowMethod[] =
    "x/d <= 0.45, d = H - 4 cm; bloco 0.8x a 0.85fcd, NBR 6118, gama f 1.4";
constexpr char kStrutRowMethod[] =
    "VSd/VRd2 + TSd/TRd2: modelo I a 45 graus, he = A/u; NBR 6118 17.7.2.2";
constexpr char kSteelRowMethod[] =
    "As+As'+Asl <= 4 % B H (NBR 6118 17.3.5.2.4), Asl = TSd ue/(2 Ae fyd)";

// One kind of figure of the method against the reference.
struct Gap {
  L largest = 0;  // the reference's largest size
  L diff = 0;     // the largest difference
  void add(L method, L reference) {
    largest = std::max(largest, std::fabs(reference));
    diff = std::max(diff, std::fabs(method - reference));
  }
  L tolerance() const { return std::max(L(kReferenceShare) * largest, L(kReferenceFloor)); }
};

std::string right(std::string s, std::size_t width) {
  if (s.size() < width) s.insert(0, width - s.size(), ' ');
  return s;
}

std::string figures(std::initializer_list<L> values) {
  std::string line;
  for (L v : values) line += right(decimal_text(v, 3), 12);
  return line;
}

// Whether row `i` of `count` is in a table kept short: all of them up to
// kTableFull, the first and the last kTableEnds beyond.
bool listed(std::int32_t i, std::int32_t count) {
  return count <= kTableFull || i <= kTableEnds || i > count - kTableEnds;
}

const char* end_name(bool start) { return start ? "inicio" : "fim"; }

std::string where(const EndPick& p) {
  return "pior extremidade: barra " + std::to_string(p.member) + ", " + end_name(p.start) +
         "; T = " + decimal_text(p.f.T, 2) + ", M = " + decimal_text(p.f.M, 2) +
         " tm, V = " + decimal_text(p.f.V, 2) + " t";
}

// The steel an end asks for, in two lines: the longitudinal bars, and the
// stirrups' leg at the outer face.
std::vector<std::string> steel_lines(const SteelNeed& s) {
  return {"aco pedido: As = " + decimal_text(s.As, 2) + ", As' = " + decimal_text(s.As2, 2) +
              ", Asl = " + decimal_text(s.Asl, 2) + " cm2",
          "estribos por ramo: " + decimal_text(s.Asw / 2, 2) + " (cortante) + " +
              decimal_text(s.A90, 2) + " (torcao) = " + decimal_text(s.leg(), 2) + " cm2/m"};
}

// Up to the next hundredth of a cm2: a written area carries what it must.
L up_to_hundredths(L v) { return std::ceil(v * 100 - 1e-9) / 100; }

// A section row for the section b x h cm, under the end the scan picked.
console::Verification section_row(int row, const engineering::Material& mat,
                                  const std::string& material, L b, L h, const EndPick& p) {
  switch (row) {
    case 0:
      return engineering::at_least("MRd com armadura simples, " + material + " (tm)",
                                   singly_reinforced_capacity(mat, b, h) / 100,
                                   1.4 * std::fabs(p.f.M), 2, kBendingRowMethod);
    case 1: {
      const std::string what = "bielas, " + material + " (VSd/VRd2 + TSd/TRd2)";
      // a section no higher than its bars' depth has no struts to carry anything
      if (!(h > kBarsFromFace))
        return engineering::not_met(what, "sem solucao", "<= 1.00", kStrutRowMethod);
      return engineering::at_most(what, strut_ratio(mat, b, h, p.f), 1, 2, kStrutRowMethod);
    }
    default: {
      const std::string what = "armadura longitudinal, " + material + " (cm2)";
      const SteelNeed s = longitudinal_steel(mat, b, h, p.f);
      if (!s.feasible)
        return engineering::not_met(what, "sem solucao", "<= " + decimal_text(steel_limit(b, h), 2),
                                    kSteelRowMethod);
      return engineering::at_most(what, s.total(), steel_limit(b, h), 2, kSteelRowMethod);
    }
  }
}

}  // namespace

Ext support_reactions(const Model& m, const std::vector<Real>& D) {
  // The member-end shears along desZ at the first and the last node are
  // what the supports put on the beam; they act against the loads.
  const EndForces first = member_end_forces(m, 1, D);
  const EndForces last = member_end_forces(m, m.N - 1, D);
  return -(Ext(first.Va) + last.Vb);
}

namespace {

// The worst ends of the section rows, member by member as a walk gives them.
class EndScanner {
 public:
  EndScanner(const engineering::Material& mat, L b, L h) : section_(mat, b, h) {
    scan_.solved = true;
  }
  void member(std::int32_t j, const MemberActions& a) {
    consider(j, true, a.Ta, a.Ma, a.Va);
    consider(j, false, a.Tb, a.Mb, a.Vb);
  }
  const SectionScan& scan() const { return scan_; }

 private:
  void consider(std::int32_t j, bool start, L T, L M, L V) {
    const EndLoad f{std::fabs(T), std::fabs(M), std::fabs(V)};
    const L measures[3] = {f.M, section_.strut_ratio(f), section_.longitudinal(f).total()};
    for (std::size_t k = 0; k < 3; ++k) {
      EndPick& p = scan_.worst[k];
      if (p.member == 0 || measures[k] > p.measure) p = EndPick{j, start, f, measures[k]};
    }
  }
  DesignSection section_;
  SectionScan scan_;
};

}  // namespace

SectionScan scan_section(const Model& m, const engineering::Material& mat, long double h) {
  const ReferenceSection s = reference_section(m.B.x(), h / 100);
  const ReferenceGrid g = solve_reference(m, s);
  if (!g.solved) return SectionScan{};
  EndScanner scanner(mat, m.B.x() * 100, h);
  walk_reference(m, s, g, [&](std::int32_t j, const MemberActions& a, const NodeMotion&) {
    scanner.member(j, a);
  });
  return scanner.scan();
}

std::array<console::Verification, 3> section_rows(const engineering::Material& mat,
                                                  const std::string& material, long double b,
                                                  long double h, const SectionScan& scan) {
  std::array<console::Verification, 3> rows;
  for (int k = 0; k < 3; ++k)
    rows[static_cast<std::size_t>(k)] =
        section_row(k, mat, material, b, h, scan.worst[static_cast<std::size_t>(k)]);
  return rows;
}

std::optional<int> smallest_height(const Model& m, const engineering::Material& mat, int row,
                                   const SectionScan& now) {
  const L b = m.B.x() * 100;
  // a section as tall as the search goes, or taller, has no taller one to offer
  if (!now.solved || !(m.H.x() * 100 < kTallestSection)) return std::nullopt;
  const int typed = static_cast<int>(std::floor(m.H.x() * 100 + 1e-6));
  const EndPick& pick = now.worst[static_cast<std::size_t>(row)];
  // First with the forces of the typed section, which change little with
  // the height: a guess found without solving the grid again.
  const auto fixed_ok = [&](int h) { return section_row(row, mat, "", b, h, pick).ok; };
  const auto solved_ok = [&](int h) {
    const SectionScan s = scan_section(m, mat, h);
    return s.solved && section_row(row, mat, "", b, h, s.worst[static_cast<std::size_t>(row)]).ok;
  };
  int lo = typed, hi = kTallestSection;  // lo is not met, hi is
  if (fixed_ok(hi)) {
    while (hi - lo > 1) {
      const int mid = lo + (hi - lo) / 2;
      (fixed_ok(mid) ? hi : lo) = mid;
    }
  }
  // Then with the grid solved for each height: a bracket about the guess,
  // and the same halving.
  const int guess = hi;
  lo = typed;
  if (solved_ok(guess)) {
    hi = guess;
    for (int step = 1; hi - step > lo; step *= 2) {
      if (!solved_ok(hi - step)) {
        lo = hi - step;
        break;
      }
      hi -= step;
    }
  } else {
    lo = guess;
    for (int step = 1;; step *= 2) {
      if (lo + step > kTallestSection) return std::nullopt;
      if (solved_ok(lo + step)) {
        hi = lo + step;
        break;
      }
      lo += step;
    }
  }
  while (hi - lo > 1) {
    const int mid = lo + (hi - lo) / 2;
    (solved_ok(mid) ? hi : lo) = mid;
  }
  return hi;
}

void add_checks(engineering::Checks& rows, const Model& m, const std::vector<Real>& D) {
  Ext loads = 0, sizes = 0;
  for (std::int32_t i = 2; i < m.N; ++i) {
    loads = loads + m.P[i];
    sizes = sizes + fabs(m.P[i]);
  }
  rows.push_back(engineering::matches(
      "reacoes verticais dos engastes (t)", support_reactions(m, D), loads,
      max(kEquilibriumTolerance * sizes, Ext(1e-6)), 3,
      "corte das barras extremas = soma das cargas, a 1 % (equilibrio)"));
  const std::size_t first_compared = 0;

  // The reference solution, and the method's figures against it.
  const ReferenceSection section = reference_section(m.B.x(), m.H.x());
  const ReferenceGrid g = solve_reference(m, section);
  if (!g.solved) {
    rows.push_back(engineering::not_met("solucao de referencia", "sem solucao", "-",
                                        "metodo das forcas: a flexibilidade da viga e singular"));
    return;
  }
  Gap rot, disp, bend, twist, shear;
  std::vector<std::string> nodes, members;
  const std::int32_t N = m.N;
  nodes.push_back("no" + right("rotX(crad)", 14) + right("rotY(crad)", 12) + right("desZ(cm)", 12));
  members.push_back("barra" + right("torsor(tm)", 18) + right("fletor(tm)", 12) +
                    right("corte(t)", 12));
  if (listed(1, N)) nodes.push_back(right("1", 4) + figures({0, 0, 0}));
  L R1 = 0, MX1 = 0, MY1 = 0;
  // The section's worst ends are found on the same walk.
  const engineering::Material mat = engineering::design_material(engineering::stated_material());
  const std::string material = engineering::material_name(engineering::stated_material());
  const L b = m.B.x() * 100, h = m.H.x() * 100;
  EndScanner scanner(mat, b, h);
  walk_reference(m, section, g, [&](std::int32_t j, const MemberActions& a, const NodeMotion& n) {
    scanner.member(j, a);
    const EndForces f = member_end_forces(m, j, D);
    bend.add(f.Ma.x(), a.Ma);
    bend.add(f.Mb.x(), a.Mb);
    twist.add(f.Ta.x(), a.Ta);
    twist.add(f.Tb.x(), a.Tb);
    shear.add(f.Va.x(), a.Va);
    shear.add(f.Vb.x(), a.Vb);
    const std::int32_t i = j + 1;
    if (i < N) {
      rot.add(100 * D[m.ID[i][1]].x(), 100 * n.rotX);
      rot.add(100 * D[m.ID[i][2]].x(), 100 * n.rotY);
      disp.add(100 * D[m.ID[i][3]].x(), 100 * n.desZ);
    }
    if (j == 1) {
      const L c = m.cx[1].x(), s = m.cy[1].x();
      R1 = -a.Va;
      MX1 = a.Ta * c - a.Ma * s;
      MY1 = a.Ta * s + a.Ma * c;
    }
    if (listed(i, N)) nodes.push_back(right(std::to_string(i), 4) + figures({100 * n.rotX, 100 * n.rotY, 100 * n.desZ}));
    if (listed(j, N - 1)) {
      members.push_back(right(std::to_string(j), 5) + " inicio" + figures({a.Ta, a.Ma, a.Va}));
      members.push_back(right("", 5) + "    fim" + figures({a.Tb, a.Mb, a.Vb}));
    }
  });
  const struct {
    const char* what;
    const Gap& gap;
  } kinds[] = {
      {"rotacoes dos nos contra a ref. (crad)", rot},
      {"deslocamentos dos nos contra a ref. (cm)", disp},
      {"fletores das barras contra a ref. (tm)", bend},
      {"torsores das barras contra a ref. (tm)", twist},
      {"cortantes das barras contra a ref. (t)", shear},
  };
  for (const auto& k : kinds)
    rows.push_back(engineering::at_most(k.what, k.gap.diff, k.gap.tolerance(), 3, kReferenceMethod));

  // Where the method is off: its rows say so, and the first of them carries
  // the reference's tables.
  bool tables_given = false;
  for (std::size_t r = first_compared; r < rows.size(); ++r) {
    console::Verification& v = rows[r];
    if (v.ok) continue;
    v.remedy = "usar os valores da solucao de referencia (tabelas no memorial)";
    if (tables_given) continue;
    tables_given = true;
    v.detail.push_back("solucao de referencia (metodo das forcas, precisao estendida):");
    if (N > kTableFull)
      v.detail.push_back("tabelas resumidas: " + std::to_string(kTableEnds) + " primeiros e " +
                         std::to_string(kTableEnds) + " ultimos de " + std::to_string(N) +
                         " nos e de " + std::to_string(N - 1) + " barras");
    v.detail.insert(v.detail.end(), nodes.begin(), nodes.end());
    v.detail.insert(v.detail.end(), members.begin(), members.end());
    v.detail.push_back("reacoes dos engastes (vertical contra as cargas):");
    v.detail.push_back("no 1: vertical " + decimal_text(R1, 3) + " t, momento em x " +
                       decimal_text(MX1, 3) + " tm, em y " + decimal_text(MY1, 3) + " tm");
    v.detail.push_back("no " + std::to_string(N) + ": vertical " + decimal_text(-g.Z, 3) +
                       " t, momento em x " + decimal_text(g.MX, 3) + " tm, em y " +
                       decimal_text(g.MY, 3) + " tm");
    v.detail.push_back("soma das reacoes " + decimal_text(R1 - g.Z, 3) + " t, soma das cargas " +
                       decimal_text(loads, 3) + " t");
  }

  // The section at its worst ends.
  const SectionScan& scan = scanner.scan();
  std::array<console::Verification, 3> beam = section_rows(mat, material, b, h, scan);
  for (int k = 0; k < 3; ++k) {
    console::Verification& v = beam[static_cast<std::size_t>(k)];
    const EndPick& p = scan.worst[static_cast<std::size_t>(k)];
    if (p.member != 0) v.detail.push_back(where(p));
    const SteelNeed need = steel_needed(mat, b, h, p.f);
    if (k == 2 && need.feasible)
      for (std::string& line : steel_lines(need)) v.detail.push_back(std::move(line));
    if (v.ok) continue;
    const std::optional<int> H = smallest_height(m, mat, k, scan);
    v.remedy = H ? "H >= " + std::to_string(*H) + " cm" : "nenhuma altura ate " +
                   std::to_string(kTallestSection / 100) + " m basta: aumentar a base B";
    if (k == 0 && need.feasible && need.total() <= steel_limit(b, h))
      v.remedy += ", ou As = " + decimal_text(up_to_hundredths(need.As), 2) + " e As' = " +
                  decimal_text(up_to_hundredths(need.As2), 2) + " cm2 (armadura dupla)";
  }
  rows.insert(rows.end(), beam.begin(), beam.end());
}

void verify(console::Console& con, const Model& m, const std::vector<Real>& D) {
  engineering::verify_all(con, [&](engineering::Checks& rows) { add_checks(rows, m, D); });
}

}  // namespace vibal
