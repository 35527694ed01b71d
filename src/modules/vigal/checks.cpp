// The lever beam's independent checks. Units of calculation.h: m, t, tm, t/m2; the
// sections in cm, t and t.cm.
#include "modules/vigal/checks.h"

#include <string>
#include <utility>

#include "console/numtext.h"
#include "modules/engineering/bar_remedies.h"
#include "modules/engineering/bars.h"
#include "modules/engineering/capacity.h"
#include "modules/engineering/section_checks.h"
#include "modules/engineering/shown_bars.h"

namespace vigal {

namespace {

using console::centimetre_cut;
using console::hundredths_cut;
using engineering::area_of_count;
using engineering::area_per_metre;

constexpr double kCover = 3;  // cm, as the section design takes it

const char kSoilMethod[] =
    "(R + peso proprio)/Bf2, R = P + dP, concreto 2.5 t/m3; NBR 6122";
constexpr double kConcrete = 2.5;  // t/m3
const char kWidthMethod[] = "a largura mostrada contra a de projeto, arredondada ao cm";
const std::string kBeamMethod = std::string(engineering::kBendingMethod) + "; Mmax em V=0";
const char kSlabMethod[] = "aba (Bf - A)/2 sob R/Bf2; bloco retangular (NBR 6118), gama f 1.4";

}  // namespace

EdgeSoil edge_soil(const Answers& in, Ext Bf, Ext Hs, Ext hs) {
  EdgeSoil soil;
  const Ext e = (Bf - in.B) / 2;
  soil.R = in.P + in.P * e / (in.L - e);
  // the rib under the beam, then the two tapered wings
  soil.W = kConcrete * Bf * (in.A * Hs + (Bf - in.A) * (Hs + hs) / 2);
  soil.pressure = (soil.R + soil.W) / sq(Bf);
  return soil;
}

console::Verification soil_check(const Answers& in, Ext Bf, Ext Hs, Ext hs) {
  return engineering::at_most("pressao no solo sob a sapata de divisa (t/m2)",
                              edge_soil(in, Bf, Hs, hs).pressure, in.sadm, 2, kSoilMethod);
}

std::optional<Ext> edge_side_for_soil(const Answers& in, Ext Bf, Ext Hs, Ext hs) {
  // Up to the interior column the pressure falls as the side grows (the
  // pull grows more slowly than the area), so the first side met is the least.
  const auto cm = engineering::least_whole(
      100 * Bf + 0.5, 100 * (in.L + in.B / 2) - 1,
      [&](Ext side) { return soil_check(in, side / 100, Hs, hs).ok; });
  if (!cm) return std::nullopt;
  return *cm / 100;
}

Ext largest_beam_moment(const Answers& in, const Statics& s) {
  // Where the shear is zero; it is not within the column's depth, where the
  // hogging moment still grows.
  const Ext x0 = max(in.P * s.Bf / s.R, Ext(in.B));
  return in.P * (x0 - in.B / 2) - s.R * sq(x0) / (2 * s.Bf);
}

void add_checks(engineering::Checks& rows, const engineering::Material& m, const Answers& in,
                const Statics& s, const Reinforcement& r) {
  // The footing carries the column, the lever's pull on it and its own
  // weight, at the heights the report prints.
  const Ext Hs = centimetre_cut(s.Hs) / 100, hs = centimetre_cut(s.hs) / 100;
  console::Verification soil = soil_check(in, s.Bf, Hs, hs);
  if (!soil.ok) {
    const auto side = edge_side_for_soil(in, s.Bf, Hs, hs);
    soil.remedy = side ? "lado da sapata de divisa >= " + engineering::decimal_text(*side, 2) + " m"
                       : "nenhum lado de sapata de divisa ate o pilar interno atende";
  }
  rows.push_back(std::move(soil));
  console::Verification width = engineering::matches(
      "largura da sapata no relatorio (m)", hundredths_cut(s.Bf), s.Bf, 0.005, 2, kWidthMethod);
  if (!width.ok) width.remedy = "executar a largura de projeto, " + width.limit.substr(2) + " m";
  rows.push_back(std::move(width));

  // The beam as the report shows it: A wide, Hv high in whole centimetres,
  // pulled at its top.
  const Ext bw = 100 * in.A;
  const Ext d = centimetre_cut(s.Hv) - kCover;
  const auto bottom = area_of_count(r.bottom_bar, r.bottom_count);
  const Ext As2 = bottom ? *bottom : Ext(0);
  const Ext Msd = 140 * largest_beam_moment(in, s);
  console::Verification beam = engineering::bending_check(
      "momento resistente da viga, ferros de cima (tm)", m, bw, d,
      area_of_count(r.top_bar, r.top_count), As2, kCover, 0, Msd, kBeamMethod);
  if (!beam.ok) {
    // six top bars of the thinnest size that carries the moment, the bottom
    // bars as shown
    beam.remedy = "nenhuma bitola da tabela basta com 6 ferros em cima; aumente a viga";
    for (int k = 1; k <= engineering::kBarRows; ++k)
      if (engineering::bending_check("", m, bw, d, 6 * Ext(engineering::bar(k).area), As2, kCover,
                                     0, Msd)
              .ok) {
        beam.remedy = std::string("6 ferros de ") + engineering::bar(k).name + " em cima";
        break;
      }
  }
  rows.push_back(std::move(beam));

  // Stirrups of so many legs for a shear V, and what would meet them.
  auto stirrups = [&](const char* what, Ext VSd, int legs, const std::string& bar,
                      const std::string& spacing) {
    console::Verification v = engineering::stirrup_check(
        what, m, VSd, bw, d, area_per_metre(bar, spacing, legs));
    if (!v.ok)
      v.remedy = engineering::stirrup_remedy(engineering::stirrups_needed(m, VSd, bw, d).required,
                                             legs, kMinBarSpacing);
    rows.push_back(std::move(v));
  };
  stirrups("estribos junto a divisa, 4 ramos (cm2/m)", 1.4 * s.Vv, 4, r.edge_bar, r.edge_spacing);
  console::Verification struts =
      engineering::strut_check("cortante na viga contra a biela (t)", m, 1.4 * s.Vv, bw, d);
  if (!struts.ok) {
    // VRd2 grows with the web's width alone: the least in whole cm, up to
    // the footing's side
    const auto b = engineering::least_whole(bw, 100 * s.Bf, [&](Ext web) {
      return engineering::strut_check("", m, 1.4 * s.Vv, web, d).ok;
    });
    struts.remedy = b ? "largura da viga >= " + engineering::decimal_text(*b, 0) + " cm"
                      : "nenhuma largura de viga ate o lado da sapata atende; aumente a altura";
  }
  rows.push_back(std::move(struts));
  stirrups("estribos no vao, 2 ramos (cm2/m)", 1.4 * s.dP, 2, r.span_bar, r.span_spacing);

  // The footing slab cantilevers from the beam's faces, A apart, under the
  // pressure the loads give (its own weight bends it not).
  const Ext pressure = edge_soil(in, s.Bf, Hs, hs).R / sq(s.Bf);
  const Ext l = max((s.Bf - in.A) / 2, Ext(0));
  const Ext ds = centimetre_cut(s.Hs) - kCover;
  const Ext Ms = 140 * pressure * sq(l) / 2;
  console::Verification slab = engineering::bending_check(
      "momento resistente da sapata (tm/m)", m, 100, ds,
      area_per_metre(r.slab_bar, r.slab_spacing, 1), 0, kCover, 0, Ms, kSlabMethod);
  if (!slab.ok) slab.remedy = engineering::slab_bars_remedy(m, ds, Ms, kMinBarSpacing);
  rows.push_back(std::move(slab));
}

void verify(console::Console& con, const engineering::Material& m, const Answers& in,
            const Statics& s, const Reinforcement& r) {
  engineering::verify_all(con, [&](engineering::Checks& rows) { add_checks(rows, m, in, s, r); });
}

}  // namespace vigal
