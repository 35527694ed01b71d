// The lever beam's independent checks. Units of calc.h: m, t, tm, t/m2; the
// sections in cm, t and t.cm.
#include "modules/vigal/checks.h"

#include <string>

#include "console/numtext.h"
#include "modules/engineering/section_checks.h"
#include "modules/engineering/shown_bars.h"

namespace vigal {

namespace {

using console::centimetre_cut;
using console::hundredths_cut;
using engineering::area_of_count;
using engineering::area_per_metre;

constexpr double kCover = 3;  // cm, as the section design takes it

const char kSoilMethod[] = "R/Bf2 com R = P + dP, o alivio que a viga leva; NBR 6122: <= taxa adm.";
const char kWidthMethod[] = "a largura mostrada contra a de projeto, arredondada ao cm";
const std::string kBeamMethod = std::string(engineering::kBendingMethod) + "; Mmax onde V = 0";
const char kSlabMethod[] = "aba (Bf - A)/2 sob R/Bf2; bloco retangular (NBR 6118), gama f 1.4";

}  // namespace

Ext largest_beam_moment(const Answers& in, const Statics& s) {
  // Where the shear is zero; it is not within the column's depth, where the
  // hogging moment still grows.
  const Ext x0 = max(in.P * s.Bf / s.R, Ext(in.B));
  return in.P * (x0 - in.B / 2) - s.R * sq(x0) / (2 * s.Bf);
}

void add_checks(engineering::Checks& rows, const engineering::Material& m, const Answers& in,
                const Statics& s, const Reinforcement& r) {
  // The footing carries the column and the lever's pull on it.
  const Ext pressure = s.R / sq(s.Bf);
  rows.push_back(engineering::at_most("pressao no solo sob a sapata de divisa (t/m2)", pressure,
                                      in.sadm, 2, kSoilMethod));
  rows.push_back(engineering::matches("largura da sapata no relatorio (m)", hundredths_cut(s.Bf),
                                      s.Bf, 0.005, 2, kWidthMethod));

  // The beam as the report shows it: A wide, Hv high in whole centimetres,
  // pulled at its top.
  const Ext bw = 100 * in.A;
  const Ext d = centimetre_cut(s.Hv) - kCover;
  const auto bottom = area_of_count(r.bottom_bar, r.bottom_count);
  rows.push_back(engineering::bending_check(
      "momento resistente da viga, ferros de cima (tm)", m, bw, d,
      area_of_count(r.top_bar, r.top_count), bottom ? *bottom : Ext(0), kCover, 0,
      140 * largest_beam_moment(in, s), kBeamMethod));
  rows.push_back(engineering::stirrup_check("estribos junto a divisa, 4 ramos (cm2/m)", m,
                                            1.4 * s.Vv, bw, d,
                                            area_per_metre(r.edge_bar, r.edge_spacing, 4)));
  rows.push_back(
      engineering::strut_check("cortante na viga contra a biela (t)", m, 1.4 * s.Vv, bw, d));
  rows.push_back(engineering::stirrup_check("estribos no vao, 2 ramos (cm2/m)", m, 1.4 * s.dP, bw,
                                            d, area_per_metre(r.span_bar, r.span_spacing, 2)));

  // The footing slab cantilevers from the beam's faces, A apart, under the
  // pressure the footing really gets.
  const Ext l = max((s.Bf - in.A) / 2, Ext(0));
  rows.push_back(engineering::bending_check(
      "momento resistente da sapata (tm/m)", m, 100, centimetre_cut(s.Hs) - kCover,
      area_per_metre(r.slab_bar, r.slab_spacing, 1), 0, kCover, 0,
      140 * pressure * sq(l) / 2, kSlabMethod));
}

void verify(console::Console& con, const engineering::Material& m, const Answers& in,
            const Statics& s, const Reinforcement& r) {
  engineering::verify_all(con, [&](engineering::Checks& rows) { add_checks(rows, m, in, s, r); });
}

}  // namespace vigal
