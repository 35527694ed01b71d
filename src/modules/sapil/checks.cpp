// The continuous footing's independent checks. Units of calculation.h: the
// footing in m, t and tm; the cross-section in cm, t and t.cm.
#include "modules/sapil/checks.h"

#include <algorithm>
#include <string>
#include <utility>

#include "modules/engineering/bar_remedies.h"
#include "modules/engineering/capacity.h"
#include "modules/engineering/section_checks.h"
#include "modules/engineering/shown_bars.h"

namespace sapil {

namespace {

const char kSoilMethod[] =
    "(cargas + peso proprio)/(L bs), concreto 2.5 t/m3; NBR 6122";
constexpr double kConcrete = 2.5;  // t/m3
const char kSlabMethod[] =
    "aba (bs - lv)/2 sob cargas/(L bs); bloco 0.8x (NBR 6118), gama f 1.4";
const std::string kBeamMethod =
    std::string(engineering::kBendingMethod) + "; Mmax exato";

// A dimension as the result screen shows it; the design's own when the text
// does not read.
Ext shown_cm(const std::string& text, Real designed) {
  const auto v = engineering::shown_number(text);
  return v ? *v : Ext(designed);
}

}  // namespace

ExactMaxima exact_maxima(const Footing& f) {
  const Ext q = Ext(f.Ptot) / f.L;
  // The columns' loads left of x, at x included or not.
  auto load_left = [&](Ext x, bool at_x) {
    Ext sum = 0;
    for (int i = 1; i <= f.n; ++i)
      if (f.s[i] < x.v || (at_x && f.s[i] == x.v)) sum = sum + f.P[i];
    return sum;
  };
  auto moment = [&](Ext x) {
    Ext M = q * sq(x) / 2;
    for (int i = 1; i <= f.n; ++i)
      if (f.s[i] <= x.v) M = M - f.P[i] * (x - f.s[i]);
    return M;
  };
  ExactMaxima mx{0, 0};
  auto at = [&](Ext x) { mx.Mmax = max(mx.Mmax, fabs(moment(x))); };
  at(0);
  at(f.L);
  for (int i = 1; i <= f.n; ++i) {
    const Ext x = f.s[i];
    at(x);
    mx.Vmax = max(mx.Vmax, fabs(q * x - load_left(x, false)));
    mx.Vmax = max(mx.Vmax, fabs(q * x - load_left(x, true)));
    // the shear after this column reaches zero at x0, within the segment
    // that runs on to the next column (or the end)
    Ext next = f.L;
    for (int j = 1; j <= f.n; ++j)
      if (f.s[j] > x.v && f.s[j] < next.v) next = f.s[j];
    const Ext x0 = load_left(x, true) / q;
    if (x0.v > x.v && x0.v < next.v) at(x0);
  }
  // before the first column the shear q x only grows: no zero there but x = 0
  return mx;
}

Ext soil_pressure(const Design& d, Ext bs) {
  const Dimensions& dim = *d.dim;
  const Ext hv = shown_cm(d.reinf->hv_text, d.reinf->hv);
  const Ext hs = shown_cm(dim.hs_text, dim.hs), hd = shown_cm(dim.hd_text, dim.hd);
  // the cross-section, cm2: the beam, then the slab's two tapered wings
  const Ext area = d.lv * hv + (bs - d.lv) * (hs + hd) / 2;
  const Ext W = kConcrete * area / 10000 * d.footing->L;
  return (d.footing->Ptot + W) / (d.footing->L * bs / 100);
}

console::Verification soil_check(const Design& d, Ext bs) {
  return engineering::at_most("pressao no solo sob a sapata (t/m2)", soil_pressure(d, bs), d.sadm,
                              2, kSoilMethod);
}

std::optional<Ext> width_for_soil(const Design& d) {
  const Dimensions& dim = *d.dim;
  const Footing& f = *d.footing;
  const Ext hv = shown_cm(d.reinf->hv_text, d.reinf->hv);
  const Ext hm = (shown_cm(dim.hs_text, dim.hs) + shown_cm(dim.hd_text, dim.hd)) / 2;
  // (sum P / L + 2.5 (lv hv + (bs - lv) hm) / 10^4) / (bs / 100) <= sadm,
  // solved for bs: the load per metre over what a centimetre of width
  // takes once it has carried its own slab
  const Ext room = Ext(d.sadm) / 100 - kConcrete * hm / 10000;
  if (!(room.v > 0)) return std::nullopt;
  const Ext least = (Ext(f.Ptot) / f.L + kConcrete * d.lv * (hv - hm) / 10000) / room;
  // to whole centimetres, then the row itself decides (it compares as written)
  return engineering::least_whole(max(least - 2, Ext(1)), least + 2,
                                  [&](Ext bs) { return soil_check(d, bs).ok; });
}

void add_checks(engineering::Checks& rows, const Design& d) {
  const engineering::Material& m = *d.material;
  const Footing& f = *d.footing;
  const Dimensions& dim = *d.dim;
  const Reinforcement& re = *d.reinf;

  // The resultant stands at the middle: the pressure is uniform. The slab
  // as the result screen shows it, whole centimetres.
  const Ext bs = shown_cm(dim.bs_text, dim.bs);
  console::Verification soil = soil_check(d, bs);
  if (!soil.ok) {
    const auto width = width_for_soil(d);
    soil.remedy = width ? "largura da sapata bs >= " + engineering::decimal_text(*width, 0) + " cm"
                        : "nenhuma largura atende: o peso da aba passa da taxa do solo";
  }
  rows.push_back(std::move(soil));

  // The slab cantilevers from the beam's faces under the loads' pressure
  // (its own weight bends it not).
  const Ext sigma = f.Ptot / (f.L * bs / 100);
  const Ext l = max((bs - d.lv) / 200, Ext(0));  // m
  const Ext ds = shown_cm(dim.hs_text, dim.hs) - d.cf;
  const Ext Ms = 140 * sigma * sq(l) / 2;
  console::Verification slab = engineering::bending_check(
      "momento resistente da aba da sapata (tm/m)", m, 100, ds,
      engineering::area_per_metre(re.slab_bar, re.slab_spacing_text, 1), 0, d.cf, 0, Ms,
      kSlabMethod);
  if (!slab.ok) slab.remedy = engineering::slab_bars_remedy(m, ds, Ms, kMinBarSpacing);
  rows.push_back(std::move(slab));

  // The beam as shown: lv wide, hv high, the same bars at both faces, under
  // its exact largest moment and shear.
  const ExactMaxima mx = exact_maxima(f);
  const Ext dv = shown_cm(re.hv_text, re.hv) - d.cf;
  const auto bars = engineering::area_of_count(re.beam_bar, re.count_text);
  console::Verification beam = engineering::bending_check(
      "momento resistente da viga (tm)", m, d.lv, dv, bars, bars ? *bars : Ext(0), d.cf, 0,
      140 * mx.Mmax, kBeamMethod);
  if (!beam.ok)
    beam.remedy = engineering::bars_each_face_remedy(m, d.lv, dv, d.cf, 6, 140 * mx.Mmax);
  rows.push_back(std::move(beam));

  const Ext VSd = 1.4 * mx.Vmax;
  console::Verification stirrups = engineering::stirrup_check(
      "estribos da viga, 2 ramos (cm2/m)", m, VSd, d.lv, dv,
      engineering::area_per_metre(re.stirrup_bar, re.stirrup_spacing_text, 2));
  if (!stirrups.ok)
    stirrups.remedy = engineering::stirrup_remedy(
        engineering::stirrups_needed(m, VSd, d.lv, dv).required, 2, kMinBarSpacing);
  rows.push_back(std::move(stirrups));

  console::Verification struts =
      engineering::strut_check("cortante na viga contra a biela (t)", m, VSd, d.lv, dv);
  if (!struts.ok) {
    // VRd2 grows with the web's width alone: the least width in whole cm,
    // up to the slab's width
    const auto lv = engineering::least_whole(d.lv, bs, [&](Ext web) {
      return engineering::strut_check("", m, VSd, web, dv).ok;
    });
    struts.remedy = lv ? "largura da viga lv >= " + engineering::decimal_text(*lv, 0) + " cm"
                       : "nenhuma largura de viga ate a da sapata atende; aumente a altura";
  }
  rows.push_back(std::move(struts));
}

void verify(console::Console& con, const Design& d) {
  engineering::verify_all(con, [&](engineering::Checks& rows) { add_checks(rows, d); });
}

}  // namespace sapil
