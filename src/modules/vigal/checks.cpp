// The lever beam's independent checks. Units of calc.h: m, t, tm, t/m2; the
// sections in cm, t and t.cm.
#include "modules/vigal/checks.h"

#include "console/numtext.h"
#include "modules/engineering/capacity.h"
#include "modules/engineering/shown_bars.h"

namespace vigal {

namespace {

using console::centimetre_cut;
using console::hundredths_cut;
using engineering::at_least;
using engineering::at_most;
using engineering::Checks;
using engineering::not_met;

constexpr double kCover = 3;  // cm, as the section design takes it

const char kBending[] = "bloco 0.8x a 0.85fcd, eps cu 3.5/1000 (NBR 6118), gama f 1.4";
const char kTruss[] = "trelica a 45 graus, Vc = 0.6 fctd bw d e taxa minima (NBR 6118), gama f 1.4";

// The stirrups of one zone of the beam against the truss analogy.
void stirrup_row(Checks& rows, const engineering::Material& m, const char* what, Ext V,
                 const std::string& bar, const std::string& spacing, int legs, Ext bw, Ext d) {
  const auto provided = engineering::area_per_metre(bar, spacing, legs);
  const engineering::StirrupNeed need = engineering::stirrups_needed(m, 1.4 * V, bw, d);
  if (!provided) {
    rows.push_back(not_met(what, "sem estribo", ">= " + engineering::decimal_text(need.required, 2),
                           kTruss));
    return;
  }
  rows.push_back(at_least(what, *provided, need.required, 2, kTruss));
}

}  // namespace

Ext largest_beam_moment(const Answers& in, const Statics& s) {
  // Shear zero at x0; within the column's depth the moment only grows.
  const Ext x0 = max(in.P * s.Bf / s.R, Ext(in.B));
  return in.P * (x0 - in.B / 2) - s.R * sq(x0) / (2 * s.Bf);
}

void add_checks(Checks& rows, const engineering::Material& m, const Answers& in,
                const Statics& s, const Reinforcement& r) {
  // The footing carries the column and the lever's pull on it.
  rows.push_back(at_most("pressao no solo sob a sapata de divisa (t/m2)", s.R / sq(s.Bf), in.sadm,
                         2, "R/Bf2 com R = P + dP, o alivio que a viga leva; NBR 6122: <= taxa adm."));
  rows.push_back(engineering::matches("largura da sapata no relatorio (m)", hundredths_cut(s.Bf),
                                      s.Bf, 0.005, 2,
                                      "a largura mostrada contra a de projeto, arredondada ao cm"));

  // The beam as shown: A wide, Hv high (whole cm).
  const Ext bw = 100 * in.A;
  const Ext d = centimetre_cut(s.Hv) - kCover;
  const Ext Mmax = largest_beam_moment(in, s);
  const auto top = engineering::area_of_count(r.top_bar, r.top_count);
  const auto bottom = engineering::area_of_count(r.bottom_bar, r.bottom_count);
  const char* beam = "momento resistente da viga, ferros de cima (tm)";
  if (top && bottom) {
    const engineering::Capacity c =
        engineering::bending_capacity(m, bw, d, *top, *bottom, kCover, 0);
    rows.push_back(at_least(beam, c.MRd / 100, 1.4 * Mmax, 2,
                            std::string(kBending) + "; Mmax onde V = 0"));
  } else {
    rows.push_back(not_met(beam, "sem ferros", ">= " + engineering::decimal_text(1.4 * Mmax, 2),
                           kBending));
  }

  stirrup_row(rows, m, "estribos junto a divisa, 4 ramos (cm2/m)", s.Vv, r.edge_bar,
              r.edge_spacing, 4, bw, d);
  const engineering::StirrupNeed edge = engineering::stirrups_needed(m, 1.4 * s.Vv, bw, d);
  rows.push_back(at_most("cortante na viga contra a biela (t)", 1.4 * s.Vv, edge.VRd2, 2,
                         "VRd2 = 0.27 (1 - fck/250) fcd bw d (NBR 6118, modelo I), gama f 1.4"));
  stirrup_row(rows, m, "estribos no vao, 2 ramos (cm2/m)", s.dP, r.span_bar, r.span_spacing, 2,
              bw, d);

  // The footing slab cantilevers from the beam's faces, A apart, under the
  // pressure the footing really gets.
  const Ext l = max((s.Bf - in.A) / 2, Ext(0));
  const Ext Ms = s.R / sq(s.Bf) * sq(l) / 2;
  const auto slab = engineering::area_per_metre(r.slab_bar, r.slab_spacing, 1);
  const char* footing = "momento resistente da sapata (tm/m)";
  const std::string slab_method = "aba (Bf - A)/2 sob R/Bf2; bloco retangular (NBR 6118), gama f 1.4";
  if (slab) {
    const engineering::Capacity c = engineering::bending_capacity(
        m, 100, centimetre_cut(s.Hs) - kCover, *slab, 0, kCover, 0);
    rows.push_back(at_least(footing, c.MRd / 100, 1.4 * Ms, 2, slab_method));
  } else {
    rows.push_back(
        not_met(footing, "sem ferros", ">= " + engineering::decimal_text(1.4 * Ms, 2), slab_method));
  }
}

void verify(console::Console& con, const engineering::Material& m, const Answers& in,
            const Statics& s, const Reinforcement& r) {
  engineering::verify_all(con, [&](Checks& rows) { add_checks(rows, m, in, s, r); });
}

}  // namespace vigal
