// Lever beam calculation. Every named quantity is stored in single precision
// before it is used again, so that the report shows the same digits.
#include "modules/vigal/calculation.h"

#include "console/numtext.h"
#include "modules/engineering/steel.h"

namespace vigal {

using console::floor;
using console::hundredths_cut;
using console::sq;
using console::sqrt;
using console::string_form;
using console::whole_cut;

Footing edge_footing(Real P, Real sadm) {
  Footing f;
  f.B0 = sqrt(P / sadm);
  // to the nearest centimetre
  f.Bf = floor(100 * f.B0 + 0.5) / 100;
  return f;
}

Statics lever_statics(const engineering::Material& m, const Answers& in) {
  Statics s;
  s.tau_f = m.fck / 25;

  // Footing size and lever statics.
  const Footing f = edge_footing(in.P, in.sadm);
  s.B0 = f.B0;
  s.Bf = f.Bf;
  // the footing reaches Bf inwards from the property line, the column B
  s.e = (s.Bf - in.B) / 2;
  s.Me = s.e * in.P;
  s.a = in.L - s.e;
  s.R = s.Me / s.a + in.P;
  s.dP = s.Me / s.a;
  // moment of the relief about the inner edge of the footing
  s.Mv = (s.a - s.Bf / 2) * s.Me / s.a;
  // the column load less the soil reaction under the column's depth
  s.Vv = in.P - in.B * s.R / s.Bf;

  // Footing slab loads per metre of width.
  s.l = (s.Bf - in.B) / 2;
  s.Vs = s.l * in.sadm;
  s.Ms = sq(s.l) * in.sadm / 2;

  // Beam height: bending at the material's limit ratio (root in cm), then
  // shear at 10 tau_v t/m2.
  s.d1 = sqrt(s.Mv / m.mulim / in.A / m.fcd) / 100;
  s.tau_v = 200 * m.fcd;
  if (s.tau_v > 20) s.tau_v = 20;
  s.d2 = s.Vv / s.tau_v / in.A / 10;
  s.Hv = s.d2 > s.d1 ? s.d2 : s.d1;

  // Footing height: the column load, the slab shear, and the slab bending
  // (factor 1.4 times 100 cm per m, root cut to whole centimetres).
  s.hs1 = sqrt(0.5 * in.P / s.tau_f / 10);
  s.hs2 = s.Vs / s.tau_f / 10;
  s.hs3 = floor(sqrt(140 * s.Ms / m.mulim / 100 / m.fcd)) / 100;
  s.Hs = s.hs2 > s.hs3 ? s.hs2 : s.hs3;
  if (s.hs1 > s.Hs) s.Hs = s.hs1;
  s.hs = 0.12;
  // the beam is never lower than the footing
  if (s.Hs > s.Hv) s.Hv = s.Hs;
  return s;
}

Section section_design(const engineering::Material& m, Real Md, Real bw, Real h, Real c) {
  Section x;
  x.d = h - c;
  x.z2 = x.d - c;
  x.xi0 = 0.32;
  x.zeta0 = 1 - 0.4 * x.xi0;
  x.z0 = x.d * x.zeta0;
  x.mu0 = 0.68 * x.xi0 - 0.272 * sq(x.xi0);
  x.mu = Md / bw / m.fcd / sq(x.d);
  if (x.mu0 >= x.mu) {
    x.xi = 1.25 - sqrt(1.5625 - 3.6765 * x.mu);
    x.z = x.d * (1 - 0.4 * x.xi);
    x.eps = (1 - x.xi) / x.xi * 3.5;
    x.sigma = engineering::sigma_s(m, x.eps);
    x.As = Md / x.z / x.sigma;
    x.Amin = bw * 0.15 * h / 100;
    if (x.Amin > x.As) x.As = x.Amin;
    x.As2 = x.Amin;
    return x;
  }
  // The concrete takes M1 at the fixed depth ratio; the rest is a couple of
  // the two layers.
  x.doubly = true;
  x.M1 = bw * x.mu0 * m.fcd * sq(x.d);
  x.dM = Md - x.M1;
  x.eps = (1 - x.xi0) / x.xi0 * 3.5;
  x.sigma = engineering::sigma_s(m, x.eps);
  x.As = x.M1 / x.z0 / x.sigma + x.dM / x.z2 / x.sigma;
  x.eps2 = (x.xi0 - c / x.d) / x.xi0 * 3.5;
  x.sigma2 = engineering::sigma_s(m, x.eps2);
  x.As2 = x.dM / x.z2 / x.sigma2;
  return x;
}

std::optional<CountChoice> select_by_count(Real area, Real nmax) {
  const auto b = engineering::bars_by_count(area, nmax);
  if (!b) return std::nullopt;
  return CountChoice{b->row, b->n, string_form(whole_cut(b->n)), engineering::bar(b->row).name};
}

std::optional<SpacingChoice> select_by_spacing(Real area, Real W) {
  const auto b = engineering::bars_by_spacing(area, W, kMinBarSpacing);
  if (!b) return std::nullopt;
  return SpacingChoice{b->row, b->n, b->spacing, string_form(floor(b->spacing + 0.5)),
                       engineering::bar(b->row).name};
}

Real stirrup_area(Real V, Real h) { return V * 40 / (h - 2); }

Reinforcement reinforce(const engineering::Material& m, const Answers& in, const Statics& s) {
  Reinforcement r;
  // A section too low for its cover gives a steel area that is not positive:
  // no bar carries it (and a zero area would leave no spacing to divide by).
  auto by_count = [&r](Real area, Real nmax, std::string& count, std::string& bar) {
    const auto choice = area > 0 ? select_by_count(area, nmax) : std::nullopt;
    if (!choice) {
      r.solved = false;
      return;
    }
    count = choice->count;
    bar = choice->bar;
  };
  auto by_spacing = [&r](Real area, Real W, std::string& bar, std::string& spacing) {
    const auto choice = area > 0 ? select_by_spacing(area, W) : std::nullopt;
    if (!choice) {
      r.solved = false;
      return;
    }
    bar = choice->bar;
    spacing = choice->spacing;
  };

  // The lever beam pulls at its top: As is the top steel, As' the bottom.
  r.beam = section_design(m, 140 * s.Mv, 100 * in.A, 100 * s.Hv, 3);
  r.top_area = string_form(hundredths_cut(r.beam.As));
  by_count(r.beam.As, 6, r.top_count, r.top_bar);
  r.bottom_area = string_form(hundredths_cut(r.beam.As2));
  by_count(r.beam.As2, 4, r.bottom_count, r.bottom_bar);

  // Four-legged stirrups next to the edge column, for the beam shear.
  r.Asw_edge = stirrup_area(s.Vv, 100 * s.Hv);
  r.edge_area = string_form(hundredths_cut(r.Asw_edge));
  by_spacing(r.Asw_edge, 400, r.edge_bar, r.edge_spacing);

  // Two-legged stirrups in the span, for the relief, never below 3.16 cm2/m.
  r.Asw_span = stirrup_area(s.dP, 100 * s.Hv);
  if (r.Asw_span < 3.16) r.Asw_span = 3.16;
  r.span_area = string_form(hundredths_cut(r.Asw_span));
  by_spacing(r.Asw_span, 200, r.span_bar, r.span_spacing);

  // Main bars of the footing slab, a strip 100 cm wide.
  r.slab = section_design(m, 140 * s.Ms, 100, 100 * s.Hs, 3);
  r.slab_area = string_form(hundredths_cut(r.slab.As));
  by_spacing(r.slab.As, 100, r.slab_bar, r.slab_spacing);
  return r;
}

}  // namespace vigal
