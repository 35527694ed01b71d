// Calculation of the continuous footing. Units as in calculation.h.
#include "modules/sapil/calculation.h"

#include <optional>

#include "console/numtext.h"
#include "modules/engineering/steel.h"

namespace sapil {

using console::fabs;
using console::floor;
using console::sq;
using console::string_form;
using engineering::bar;
using engineering::bars_by_count;
using engineering::bars_by_spacing;
using engineering::CountedBars;
using engineering::SpacedBars;

namespace {

// Whole centimetres, rounded half up, as the result screen shows them.
std::string whole_cm_text(Real x) { return string_form(floor(x + 0.5)); }

}  // namespace

void add_column(Footing& f, Real P, Real a) {
  const int i = ++f.n;
  f.P[i] = P;
  f.a[i] = a;
  if (a > f.Lmax) f.Lmax = a;
  f.L0 = f.L0 + a;
  f.s[i] = f.L0;
  f.moment_sum = f.moment_sum + f.s[i] * P;
  f.Ptot = f.Ptot + P;
}

void centre(Footing& f) {
  f.xR = f.moment_sum / f.Ptot;
  if (f.L0 / 2 < f.xR) {
    // Resultant right of the middle: the footing runs on past the last column.
    f.L = 2 * f.xR;
    f.front = f.a[1];
    f.rear = 2 * f.xR - f.L0;
  } else if (f.L0 / 2 > f.xR) {
    // Resultant left of the middle: the footing starts L0 - 2 xR before the
    // point from which a(1) was measured, so every column moves by that much.
    f.L = 2 * (f.L0 - f.xR);
    f.front = (f.L0 - 2 * f.xR) + f.a[1];
    f.rear = 0;
    for (int i = 1; i <= f.n; ++i) f.s[i] = f.s[i] + (f.L0 - 2 * f.xR);
  } else {
    f.L = f.L0;
    f.front = f.a[1];
    f.rear = 0;
  }
  f.span = f.L0 - f.a[1];
  f.qv = f.Ptot / f.L;
}

SectionForces section_forces(const Footing& f, Real x) {
  Ext M = f.qv * sq(x) / 2;
  Ext V = f.qv * x;
  for (int i = 1; i <= f.n; ++i) {
    if (f.s[i] <= x) {
      M = M - f.P[i] * (x - f.s[i]);
      V = V - f.P[i];
    }
  }
  return {M, V};
}

Maxima maxima(const Footing& f) {
  Maxima mx;
  for_each_station(f, [&](Real x) {
    const SectionForces sf = section_forces(f, x);
    if (fabs(sf.M) >= mx.Mmax) mx.Mmax = fabs(sf.M);
    if (fabs(sf.V) >= mx.Vmax) mx.Vmax = fabs(sf.V);
  });
  mx.vmax = mx.Vmax <= mx.Mmax ? mx.Mmax : mx.Vmax;
  return mx;
}

Real deflection_height(Real Lmax, Real qv, Real lv) {
  const Real dadm = Lmax / 500;  // allowable deflection, m
  const Real E = 2000000;        // concrete modulus, t/m2
  const Real b = lv / 100;       // beam width, m
  const Ext base = 78 * qv * (Lmax * Lmax * Lmax) / (E * b);
  Real h = console::pow(base, 1.0L / 3);  // starting height, m
  for (;;) {
    const Real I = h * h * h * b / 12;  // second moment of area, m4
    const Real delta = qv * (Lmax * Lmax * Lmax * Lmax) / (180 * E * I);
    if (!(dadm <= delta)) break;
    h = h + 0.05;
  }
  return 100 * h;
}

Real slab_width(Real area, Real L) {
  Real bs = 100 * area / L;
  if (bs < 60) bs = 60;
  return bs;
}

Dimensions footing_dimensions(Real Ptot, Real sadm, Real L, Real lv, Real cf, Real hv) {
  Dimensions dim;
  dim.area = Ptot / sadm;
  dim.bs = slab_width(dim.area, L);
  dim.d = dim.bs / 3;
  dim.hs = cf + dim.d;
  dim.hd = dim.hs / 5;
  dim.hv = hv;
  if (dim.bs > dim.hv) dim.hv = dim.bs;  // the beam is never lower than the slab is wide
  if (dim.hd < 12) dim.hd = 12;
  dim.bs_text = whole_cm_text(dim.bs);
  dim.hs_text = whole_cm_text(dim.hs);
  dim.hd_text = whole_cm_text(dim.hd);
  dim.hv_text = whole_cm_text(dim.hv);
  dim.lv_text = whole_cm_text(lv);
  dim.cf_text = string_form(cf);
  return dim;
}

SectionDesign design_section(const engineering::Material& m, Real Md, Real bw, Real h, Real cf) {
  SectionDesign s;
  s.h = h;
  s.d = s.h - cf;
  s.a = s.d - cf;
  s.k = Md / bw / m.fcd / sq(s.d);
  if (s.k <= m.mulim) {
    s.doubly = false;
    s.xi = 1.25 - console::sqrt(1.5625 - 3.6765 * s.k);
    s.z = s.d * (1 - 0.4 * s.xi);
    s.es = 3.5 * (1 - s.xi) / s.xi;
    s.sigma = engineering::sigma_s(m, s.es);
    s.As = Md / s.z / s.sigma;
    s.Asmin = 0.15 * bw * s.h / 100;  // 0.15 % of the gross section
    if (s.Asmin > s.As) s.As = s.Asmin;
    s.As2 = 0;
  } else {
    s.doubly = true;
    s.Mlim = bw * m.mulim * m.fcd * sq(s.d);
    s.dM = Md - s.Mlim;
    s.sigma = engineering::sigma_s(m, 3.5 * (1 - m.xilim) / m.xilim);
    s.As = s.Mlim / (s.d * m.zetalim) / s.sigma + s.dM / s.a / s.sigma;
    // The compression steel lies cf below the compressed face.
    s.sigma2 = engineering::sigma_s(m, 3.5 * (m.xilim - cf / s.d) / m.xilim);
    s.As2 = s.dM / s.a / s.sigma2;
  }
  s.Ar = s.As2 > s.As ? s.As2 : s.As;
  return s;
}

Reinforcement reinforce(const engineering::Material& m, const Maxima& mx, const Dimensions& dim,
                        Real lv, Real cf) {
  Reinforcement r;
  // Transverse slab bars: the slab cantilevers from the beam faces.
  r.T = (dim.bs * mx.Vmax / 8) / dim.d;
  r.Asl = 1.4 * r.T / m.fyd;
  const std::optional<SpacedBars> slab = bars_by_spacing(r.Asl, 100, kMinBarSpacing);
  if (!slab) return r;
  r.slab_bar = bar(slab->row).name;
  r.slab_spacing_text = string_form(floor(slab->spacing + 0.5));

  // Beam bars, six per face; a bar thicker than 3/4 in makes the beam 5 cm
  // higher and the section is designed again.
  r.hv = dim.hv;
  r.hv_text = dim.hv_text;
  r.Md = 140 * mx.Mmax;
  std::optional<CountedBars> beam;
  for (;;) {
    r.section = design_section(m, r.Md, lv, r.hv, cf);
    beam = bars_by_count(r.section.Ar, 6);
    if (!beam) return r;
    if (beam->row <= kThickestPlainBar) break;
    r.hv = r.hv + 5;
    r.hv_text = string_form(floor(r.hv));
  }
  r.beam_row = beam->row;
  r.beam_bar = bar(beam->row).name;
  r.count_text = string_form(beam->n);

  // Stirrups from the largest shear, two legs over a strip of 200 cm.
  r.Vd = 1.4 * mx.Vmax;
  r.fs = m.fyd >= 4 ? Real(4) : m.fyd;
  r.Asw = 30 * r.Vd / r.fs / r.hv;
  const std::optional<SpacedBars> stirrup = bars_by_spacing(r.Asw, 200, kMinBarSpacing);
  if (!stirrup) return r;
  r.stirrup_bar = bar(stirrup->row).name;
  r.stirrup_spacing_text = string_form(floor(stirrup->spacing + 0.5));
  r.solved = true;
  return r;
}

Sketch sketch_points(Real bs, Real hs, Real hd, Real hv, Real lv, Real cf) {
  Sketch k;
  k.Hmax = hs;
  if (hv > k.Hmax) k.Hmax = hv;
  if (bs > k.Hmax) k.Hmax = bs;
  k.ky = 160 / k.Hmax;
  k.kx = 1.68 * k.ky;  // pixels are 2.4 times taller than wide
  k.b = lv <= 30 ? Real(30) : lv;
  k.h = hv >= 145 ? Real(145) : hv;
  auto& X = k.X;
  auto& z = k.z;
  const Real top = k.h - 10;  // beam top
  // Outline of the inverted T.
  X[1] = -k.b / 2;            z[1] = top;
  X[2] = k.b / 2;             z[2] = top;
  X[3] = k.b / 2;             z[3] = hs;
  X[4] = bs / 2;              z[4] = hd;
  X[5] = bs / 2;              z[5] = 0;
  X[6] = -bs / 2;             z[6] = 0;
  X[7] = -bs / 2;             z[7] = hd;
  X[8] = -k.b / 2;            z[8] = hs;
  // Stirrup.
  X[9] = -k.b / 2 + cf;       z[9] = top - cf;
  X[10] = k.b / 2 - cf;       z[10] = top - cf;
  X[11] = k.b / 2 - cf;       z[11] = cf;
  X[12] = -k.b / 2 + cf;      z[12] = cf;
  // Slab bar with its hooks.
  X[13] = -bs / 2 + cf;       z[13] = hd;
  X[14] = -bs / 2 + cf;       z[14] = cf;
  X[15] = bs / 2 - cf;        z[15] = cf;
  X[16] = bs / 2 - cf;        z[16] = hd;
  // Top and bottom beam bars.
  X[17] = -k.b / 2 + 1.5 * cf;  z[17] = top - 1.5 * cf;
  X[18] = -k.b / 2 + 2 * cf;    z[18] = z[17];
  X[19] = k.b / 2 - 2 * cf;     z[19] = z[17];
  X[20] = k.b / 2 - 1.5 * cf;   z[20] = z[17];
  X[21] = -k.b / 2 + 1.5 * cf;  z[21] = 1.5 * cf;
  X[22] = -k.b / 2 + 2 * cf;    z[22] = 1.5 * cf;
  X[23] = k.b / 2 - 2 * cf;     z[23] = 1.5 * cf;
  X[24] = k.b / 2 - 1.5 * cf;   z[24] = 1.5 * cf;
  // Side bars at mid-height.
  X[25] = -k.b / 2 + 1.5 * cf;  z[25] = top / 2;
  X[26] = k.b / 2 - 1.5 * cf;   z[26] = top / 2;
  // Distribution bars of the slab.
  X[27] = -bs / 2 + 1.5 * cf;   z[27] = 1.5 * cf;
  X[28] = -bs / 4;              z[28] = 1.5 * cf;
  X[29] = bs / 4;               z[29] = 1.5 * cf;
  X[30] = bs / 2 - 1.5 * cf;    z[30] = 1.5 * cf;
  // The two middle bars of each face.
  X[31] = -k.b / 2 + 2.5 * cf;  z[31] = z[17];
  X[32] = k.b / 2 - 2.5 * cf;   z[32] = z[17];
  X[33] = -k.b / 2 + 2.5 * cf;  z[33] = 1.5 * cf;
  X[34] = k.b / 2 - 2.5 * cf;   z[34] = 1.5 * cf;
  // To pixels, in place.
  for (int p = 1; p <= 34; ++p) {
    X[p] = 200 + k.kx * X[p];
    z[p] = 150 - k.ky * z[p];
  }
  return k;
}

}  // namespace sapil
