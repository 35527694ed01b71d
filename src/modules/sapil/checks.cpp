// The continuous footing's independent checks. Units of footing.h: the
// footing in m, t and tm; the cross-section in cm, t and t.cm.
#include "modules/sapil/checks.h"

#include <string>

#include "modules/engineering/section_checks.h"
#include "modules/engineering/shown_bars.h"

namespace sapil {

namespace {

const char kSoilMethod[] = "soma das cargas / (L bs), resultante no meio; NBR 6122: <= taxa adm.";
const char kSlabMethod[] =
    "aba (bs - lv)/2 sob a pressao no solo; bloco retangular (NBR 6118), gama f 1.4";
const std::string kBeamMethod = std::string(engineering::kBendingMethod) + "; |M| maximo";

// A dimension as the result screen shows it; the design's own when the text
// does not read.
Ext shown_cm(const std::string& text, Real designed) {
  const auto v = engineering::shown_number(text);
  return v ? *v : Ext(designed);
}

}  // namespace

void add_checks(engineering::Checks& rows, const Design& d) {
  const engineering::Material& m = *d.material;
  const Footing& f = *d.footing;
  const Dimensions& dim = *d.dim;
  const Reinforcement& re = *d.reinf;

  // The resultant stands at the middle: the pressure is uniform.
  const Ext sigma = f.Ptot / (f.L * dim.bs / 100);
  rows.push_back(engineering::at_most("pressao no solo sob a sapata (t/m2)", sigma, d.sadm, 2,
                                      kSoilMethod));

  // The slab cantilevers from the beam's faces under that pressure.
  const Ext l = max((dim.bs - d.lv) / 200, Ext(0));  // m
  rows.push_back(engineering::bending_check(
      "momento resistente da aba da sapata (tm/m)", m, 100, shown_cm(dim.hs_text, dim.hs) - d.cf,
      engineering::area_per_metre(re.slab_bar, re.slab_spacing_text, 1), 0, d.cf, 0,
      140 * sigma * sq(l) / 2, kSlabMethod));

  // The beam as shown: lv wide, hv high, the same bars at both faces.
  const Ext dv = shown_cm(re.hv_text, re.hv) - d.cf;
  const auto bars = engineering::area_of_count(re.beam_bar, re.count_text);
  rows.push_back(engineering::bending_check("momento resistente da viga (tm)", m, d.lv, dv, bars,
                                            bars ? *bars : Ext(0), d.cf, 0,
                                            140 * d.maxima->Mmax, kBeamMethod));
  const Ext VSd = 1.4 * d.maxima->Vmax;
  rows.push_back(engineering::stirrup_check(
      "estribos da viga, 2 ramos (cm2/m)", m, VSd, d.lv, dv,
      engineering::area_per_metre(re.stirrup_bar, re.stirrup_spacing_text, 2)));
  rows.push_back(engineering::strut_check("cortante na viga contra a biela (t)", m, VSd, d.lv, dv));
}

void verify(console::Console& con, const Design& d) {
  engineering::verify_all(con, [&](engineering::Checks& rows) { add_checks(rows, d); });
}

}  // namespace sapil
