// Section capacities of the independent checks (NBR 6118). Units as in
// capacity.h.
#include "modules/engineering/capacity.h"

#include <cmath>

#include "modules/engineering/steel.h"

namespace engineering {

namespace {

// fck^(2/3) in MPa; a strength below zero has none.
Ext two_thirds_power(Ext x) {
  if (!(x > 0)) return Ext(0);
  return Ext(std::pow(x.v, 2.0L / 3.0L));
}

}  // namespace

Ext fck_mpa(const Material& m) { return m.fck / Ext(10); }

Ext fctm_mpa(const Material& m) { return 0.3 * two_thirds_power(fck_mpa(m)); }

// 1 MPa = 0.01 t/cm2
Ext fctd(const Material& m) { return 0.7 * fctm_mpa(m) / 1.4 / 100; }

Ext fywd(const Material& m) { return min(Ext(m.fyd), Ext(4.35)); }

Ext signed_steel_stress(const Material& m, Ext eps) {
  if (eps < 0) return -Ext(sigma_s(m, -eps));
  return sigma_s(m, eps);
}

Capacity bending_capacity(const Material& m, Ext b, Ext d, Ext As, Ext As2, Ext d2, Ext Nd) {
  Capacity c;
  if (!(d > 0) || !(b > 0)) return c;
  // Tension left over once the concrete and the second layer take their
  // part, at a neutral axis x deep: it falls as x grows.
  auto excess = [&](Ext x) {
    const Ext eps1 = 3.5 * (d - x) / x;
    const Ext eps2 = 3.5 * (x - d2) / x;
    const Ext Cc = 0.68 * b * x * m.fcd;
    return As * signed_steel_stress(m, eps1) - Cc - As2 * signed_steel_stress(m, eps2) - Nd;
  };
  Ext lo = d * 1e-9, hi = d;
  // Even with the neutral axis at the compressed face the bars do not carry
  // the tension: the section fails in tension.
  if (!(excess(lo) > 0)) return c;
  if (excess(hi) > 0) {
    // the concrete over the whole depth is not enough: take the axis at d
    lo = hi;
  } else {
    for (int k = 0; k < 200 && hi - lo > d * 1e-12; ++k) {
      const Ext mid = (lo + hi) / 2;
      if (excess(mid) > 0) lo = mid; else hi = mid;
    }
  }
  c.carries = true;
  c.x = (lo + hi) / 2;
  const Ext sigma2 = signed_steel_stress(m, 3.5 * (c.x - d2) / c.x);
  c.MRd = 0.68 * b * c.x * m.fcd * (d - 0.4 * c.x) + As2 * sigma2 * (d - d2);
  return c;
}

StirrupNeed stirrups_needed(const Material& m, Ext VSd, Ext bw, Ext d) {
  StirrupNeed s;
  s.Vc = 0.6 * fctd(m) * bw * d;
  const Ext fy = fywd(m);
  if (VSd > s.Vc && d > 0 && fy > 0) s.truss = (VSd - s.Vc) / (0.9 * d * fy) * 100;
  // fywk in MPa is ten times the grade; the ratio times bw and 100 cm
  if (m.grade > 0) s.minimum = 0.2 * fctm_mpa(m) / (10 * m.grade) * bw * 100;
  s.required = max(s.truss, s.minimum);
  s.VRd2 = 0.27 * (1 - fck_mpa(m) / 250) * m.fcd * bw * d;
  return s;
}

Ext slab_shear_capacity(const Material& m, Ext bw, Ext d, Ext As) {
  if (!(bw > 0) || !(d > 0)) return Ext(0);
  const Ext tauRd = 0.25 * fctd(m);
  const Ext k = max(Ext(1), 1.6 - d / 100);
  const Ext rho1 = min(As / (bw * d), Ext(0.02));
  return tauRd * k * (1.2 + 40 * rho1) * bw * d;
}

}  // namespace engineering
