// The continuous footing's independent checks. Units of footing.h: the
// footing in m, t and tm; the cross-section in cm, t and t.cm.
#include "modules/sapil/checks.h"

#include <string>

#include "modules/engineering/capacity.h"
#include "modules/engineering/shown_bars.h"

namespace sapil {

namespace {

using engineering::at_least;
using engineering::at_most;
using engineering::Checks;
using engineering::decimal_text;
using engineering::not_met;

const char kBending[] = "bloco 0.8x a 0.85fcd, eps cu 3.5/1000 (NBR 6118), gama f 1.4";
const char kTruss[] = "trelica a 45 graus, Vc = 0.6 fctd bw d e taxa minima (NBR 6118), gama f 1.4";

// A dimension as the result screen shows it; the design's own when the text
// does not read.
Ext shown_cm(const std::string& text, Real designed) {
  const auto v = engineering::shown_number(text);
  return v ? *v : Ext(designed);
}

}  // namespace

void add_checks(Checks& rows, const Design& d) {
  const engineering::Material& m = *d.material;
  const Footing& f = *d.footing;
  const Dimensions& dim = *d.dim;
  const Reinforcement& re = *d.reinf;

  // The resultant stands at the middle: the pressure is uniform.
  const Ext sigma = f.Ptot / (f.L * dim.bs / 100);
  rows.push_back(at_most("pressao no solo sob a sapata (t/m2)", sigma, d.sadm, 2,
                         "soma das cargas / (L bs), resultante no meio; NBR 6122: <= taxa adm."));

  // The slab cantilevers from the beam's faces under that pressure.
  const Ext hs = shown_cm(dim.hs_text, dim.hs);
  const Ext l = max((dim.bs - d.lv) / 200, Ext(0));  // m
  const Ext Ms = sigma * sq(l) / 2;                   // tm/m
  const char* slab = "momento resistente da aba da sapata (tm/m)";
  const char* slab_method = "aba (bs - lv)/2 sob a pressao no solo; bloco retangular (NBR 6118), gama f 1.4";
  if (const auto As = engineering::area_per_metre(re.slab_bar, re.slab_spacing_text, 1)) {
    const auto c = engineering::bending_capacity(m, 100, hs - d.cf, *As, 0, d.cf, 0);
    rows.push_back(at_least(slab, c.MRd / 100, 1.4 * Ms, 2, slab_method));
  } else {
    rows.push_back(not_met(slab, "sem ferros", ">= " + decimal_text(1.4 * Ms, 2), slab_method));
  }

  // The beam as shown: lv wide, hv high, the same bars at both faces.
  const Ext hv = shown_cm(re.hv_text, re.hv);
  const Ext dv = hv - d.cf;
  const Ext Mmax = d.maxima->Mmax;
  const char* beam = "momento resistente da viga (tm)";
  if (const auto As = engineering::area_of_count(re.beam_bar, re.count_text)) {
    const auto c = engineering::bending_capacity(m, d.lv, dv, *As, *As, d.cf, 0);
    rows.push_back(at_least(beam, c.MRd / 100, 1.4 * Mmax, 2,
                            std::string(kBending) + "; |M| maximo"));
  } else {
    rows.push_back(not_met(beam, "sem ferros", ">= " + decimal_text(1.4 * Mmax, 2), kBending));
  }

  const Ext VSd = 1.4 * d.maxima->Vmax;
  const engineering::StirrupNeed need = engineering::stirrups_needed(m, VSd, d.lv, dv);
  const char* stirrups = "estribos da viga, 2 ramos (cm2/m)";
  if (const auto Asw = engineering::area_per_metre(re.stirrup_bar, re.stirrup_spacing_text, 2))
    rows.push_back(at_least(stirrups, *Asw, need.required, 2, kTruss));
  else
    rows.push_back(not_met(stirrups, "sem estribo", ">= " + decimal_text(need.required, 2), kTruss));
  rows.push_back(at_most("cortante na viga contra a biela (t)", VSd, need.VRd2, 2,
                         "VRd2 = 0.27 (1 - fck/250) fcd bw d (NBR 6118, modelo I), gama f 1.4"));
}

void verify(console::Console& con, const Design& d) {
  engineering::verify_all(con, [&](Checks& rows) { add_checks(rows, d); });
}

}  // namespace sapil
