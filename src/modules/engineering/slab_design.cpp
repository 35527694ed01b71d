// Ultimate-limit-state design of a one-metre slab strip in bending with axial
// tension, the reported area and the choice of bar at the spacing EL.
#include "modules/engineering/slab_design.h"

#include "console/numtext.h"
#include "modules/engineering/bars.h"
#include "modules/engineering/steel.h"

namespace engineering {

using console::string_form;
using console::hundredths_cut;

Strip strip(Real EL, Real CF) {
  Strip s;
  s.b = 100;
  s.h = EL;
  s.d = EL - CF;
  s.a = s.d - CF;  // between the two bar layers
  return s;
}

SectionDesign design_section(const Material& m, Real EL, Real CF, Real M, Real T,
                             Variant variant) {
  const Strip st = strip(EL, CF);
  SectionDesign r;
  // The second term moves the moment from mid-depth to the tension steel.
  r.Md = 140 * M - 1.4 * T * st.a / 2;
  const Real k = r.Md / st.b / m.fcd / sq(st.d);
  // 0.15 % of the gross section.
  const Real Asmin = 0.15 * st.b * st.h / 100;
  if (k <= m.mulim) {
    // Single reinforcement.
    const Real xi = 1.25 - sqrt(1.5625 - 3.6765 * k);
    const Real z = st.d * (1 - 0.4 * xi);
    Real sigma1;
    if (xi == 0) {
      // No design moment: the neutral axis lies on the compressed face, the
      // steel strain has no bound and the steel works at its yield stress.
      sigma1 = m.fyd;
    } else {
      const Real eps_s = 3.5 * (1 - xi) / xi;
      sigma1 = sigma_s(m, eps_s);
    }
    const Ext axial = variant == Variant::kElevated ? T / sigma1 : 1.4 * T / m.fyd;
    r.As = r.Md / z / sigma1 + axial;
    if (Asmin > r.As) r.As = Asmin;
    r.As2 = 0;
  } else {
    // Double reinforcement: the concrete takes the limit moment, a couple of
    // tension and compression steel the excess.
    const Real Mlim = st.b * m.mulim * m.fcd * sq(st.d);
    const Real dM = r.Md - Mlim;
    const Real eps1 = 3.5 * (1 - m.xilim) / m.xilim;
    const Real sigma1 = sigma_s(m, eps1);
    const Ext axial = variant == Variant::kElevated ? T / sigma1 : 1.4 * T / m.fyd;
    r.As = Mlim / (st.d * m.zetalim) / sigma1 + dM / st.a / sigma1 + axial;
    // The compression steel lies CF from the compressed face.
    const Real eps2 = 3.5 * (m.xilim - CF / st.d) / m.xilim;
    const Real sigma2 = sigma_s(m, eps2);
    r.As2 = dM / st.a / sigma2;
    if (variant == Variant::kLower && Asmin > r.As2) r.As2 = Asmin;
  }
  return r;
}

ReportedArea report_area(Real As, Real As2) {
  ReportedArea r;
  r.Ar = As2 > As ? As2 : As;
  r.area_text = string_form(hundredths_cut(r.Ar));
  return r;
}

BarChoice choose_bar(Real Ar, Real EL) {
  BarChoice c;
  for (int k = 1; k <= kSlabBarRows; ++k) {
    const Bar& b = bar(k);
    const Real n = Ar / b.area;    // bars per metre
    const Real s = 100 / n;        // spacing they need, cm
    if (EL > s) continue;
    // The bar is laid at the slab thickness, which its area covers.
    const Real spacing = EL;
    c.found = true;
    c.bar_name = b.name;
    c.spacing_text = string_form(hundredths_cut(spacing));
    return c;
  }
  return c;
}

std::string BarChoice::distribution() const {
  if (!found) return "sem solucao";
  return bar_name + "c/" + spacing_text;
}

Position design_position(const Material& m, Real EL, Real CF, Real M, Real T,
                         Variant variant) {
  Position p;
  p.section = design_section(m, EL, CF, M, T, variant);
  p.area = report_area(p.section.As, p.section.As2);
  p.bar = choose_bar(p.area.Ar, EL);
  return p;
}

}  // namespace engineering
