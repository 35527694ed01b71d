// The retaining wall's independent checks. Units of murol_calc.h: m, t, tm,
// t/m2 per metre of wall; the sections in cm, t and t.cm.
#include "modules/murol/murol_checks.h"

#include <string>

#include "modules/engineering/section_checks.h"
#include "modules/engineering/shown_bars.h"
#include "modules/murol/murol_report.h"

namespace murol {

namespace {

using engineering::at_least;
using engineering::at_most;
using engineering::Checks;
using engineering::decimal_text;
using engineering::not_met;

const char kStabilityMethod[] = "empuxo Ka (SC + gama z) em H + base, pesos nos centroides";
const char kSlidingMethod[] = "0.4 N / Eh, Eh com o Ka do muro sobre H + base; SE >= 1.5";
const char kStemMethod[] = "empuxo no muro; bloco 0.8x a 0.85fcd (NBR 6118), gama f 1.4";
const char kToeMethod[] = "pressao no solo sob a ponta; bloco retangular (NBR 6118), gama f 1.4";
const char kLegendMethod[] = "a legenda contra a base do projeto (ate 2 cm do corte)";

// A value of the legend read back; the design's own when it does not read.
Ext shown(const std::string& text, Ext designed) {
  const auto v = engineering::shown_number(text);
  return v ? *v : designed;
}

// Force and moment about x = `about` of the soil pressure over [a, b]. The
// pressure is linear on each side of the edge of contact, so Simpson's rule
// on each side is exact.
Resultant pressure_over(const Stability& s, Ext B, Ext a, Ext b, Ext about) {
  if (!(b > a)) return {};
  Ext edge = -1;  // where the contact ends, when the resultant leaves the middle third
  if (fabs(s.e) > B / 6) edge = s.e > 0 ? 3 * s.u : B - 3 * (B - s.u);
  if (a < edge && edge < b) {
    const Resultant left = pressure_over(s, B, a, edge, about);
    const Resultant right = pressure_over(s, B, edge, b, about);
    return {left.V + right.V, left.M + right.M};
  }
  const Ext m = (a + b) / 2;
  const Ext pa = soil_pressure(s, B, a), pm = soil_pressure(s, B, m), pb = soil_pressure(s, B, b);
  const Ext w = (b - a) / 6;
  return {w * (pa + 4 * pm + pb),
          w * (pa * (about - a) + 4 * pm * (about - m) + pb * (about - b))};
}

}  // namespace

Stability stability(const Answers& in, const Results& res) {
  const Thrust& th = res.thrust;
  const Base& b = res.base;
  Stability s;
  s.Ht = in.H + th.t;
  s.Eh = th.Ka * (in.SC * s.Ht + in.gamma * sq(s.Ht) / 2);
  s.Mo = th.Ka * (in.SC * sq(s.Ht) / 2 + in.gamma * s.Ht * sq(s.Ht) / 6);
  s.Mr = b.Wst * (b.Lt + th.t / 2) + b.Wb * b.B / 2 + b.Ws * (b.Lt + th.t + b.Lh / 2);
  s.ST = s.Mo > 0 ? s.Mr / s.Mo : Ext(999.99);
  s.SE = s.Eh > 0 ? kBaseFriction * b.N / s.Eh : Ext(999.99);
  if (!(b.N > 0) || !(b.B > 0)) return s;
  s.u = (s.Mr - s.Mo) / b.N;
  s.e = b.B / 2 - s.u;
  s.on_base = s.u > 0 && s.u < b.B;
  if (!s.on_base) return s;
  if (fabs(s.e) <= b.B / 6) {
    s.toe = b.N / b.B * (1 + 6 * s.e / b.B);
    s.heel = b.N / b.B * (1 - 6 * s.e / b.B);
  } else if (s.e > 0) {
    s.toe = 2 * b.N / (3 * s.u);  // contact over 3 u from the front edge
  } else {
    s.heel = 2 * b.N / (3 * (b.B - s.u));
  }
  return s;
}

Ext soil_pressure(const Stability& s, Ext B, Ext x) {
  if (!s.on_base) return Ext(0);
  if (fabs(s.e) <= B / 6) return s.toe + (s.heel - s.toe) * x / B;
  if (s.e > 0) {
    const Ext contact = 3 * s.u;
    return x < contact ? s.toe * (1 - x / contact) : Ext(0);
  }
  const Ext contact = 3 * (B - s.u);
  return B - x < contact ? s.heel * (1 - (B - x) / contact) : Ext(0);
}

Resultant toe_loads(const Stability& s, Ext B, Ext Lt) { return pressure_over(s, B, 0, Lt, Lt); }

void add_checks(Checks& rows, const Answers& in, const Results& res) {
  const Thrust& th = res.thrust;
  const Base& b = res.base;
  const engineering::Material& m = in.material;
  const Stability s = stability(in, res);

  rows.push_back(at_least("seguranca ao tombamento", s.ST, kStabilitySafety, 2,
                          std::string(kStabilityMethod) + "; ST >= 1.5"));
  rows.push_back(at_least("seguranca ao deslizamento", s.SE, kStabilitySafety, 2, kSlidingMethod));
  const char* ecc = "excentricidade da resultante na base (m)";
  const char* toe_p = "pressao no solo sob a ponta (t/m2)";
  const char* heel_p = "pressao no solo sob o talao (t/m2)";
  const std::string soil = std::string(kStabilityMethod) + "; NBR 6122";
  if (s.on_base) {
    rows.push_back(at_most(ecc, fabs(s.e), b.B / 6, 3, "resultante no terco medio: |e| <= B/6"));
    rows.push_back(at_most(toe_p, s.toe, in.sadm, 2, soil));
    rows.push_back(at_most(heel_p, s.heel, in.sadm, 2, soil));
  } else {
    rows.push_back(not_met(ecc, "fora", "<= " + decimal_text(b.B / 6, 3),
                           "a resultante sai da base: o muro tomba"));
    rows.push_back(not_met(toe_p, "sem apoio", "<= " + decimal_text(in.sadm, 2), soil));
    rows.push_back(not_met(heel_p, "sem apoio", "<= " + decimal_text(in.sadm, 2), soil));
  }

  // The stem at its foot, under the pressure over the stem's height. The
  // areas are the design's (the legend cuts them once more to hundredths).
  const Ext d = 100 * th.t - kCover;
  const Ext n2 = res.steel.n2, n3 = res.steel.n3;
  const Ext Mstem = th.Ka * (in.SC * sq(in.H) / 2 + in.gamma * in.H * sq(in.H) / 6);
  const Ext Vstem = th.Ka * (in.SC * in.H + in.gamma * sq(in.H) / 2);
  rows.push_back(engineering::bending_check("momento resistente do muro, n2 (tm/m)", m, 100, d, n2,
                                            0, kCover, 0, 140 * Mstem, kStemMethod));
  rows.push_back(
      engineering::slab_shear_check("cortante no pe do muro (t/m)", m, 1.4 * Vstem, 100, d, n2));

  // The toe at the stem's face, under the soil pressure found above (its own
  // weight not deducted).
  const char* toe_m = "momento resistente da ponta, n3 (tm/m)";
  const char* toe_v = "cortante na ponta, face do muro (t/m)";
  if (s.on_base) {
    const Resultant toe = toe_loads(s, b.B, b.Lt);
    rows.push_back(engineering::bending_check(toe_m, m, 100, d, n3, 0, kCover, 0, 140 * toe.M,
                                              kToeMethod));
    rows.push_back(engineering::slab_shear_check(toe_v, m, 1.4 * toe.V, 100, d, n3));
  } else {
    rows.push_back(not_met(toe_m, "sem apoio", "-", kToeMethod));
    rows.push_back(not_met(toe_v, "sem apoio", "-", engineering::kSlabShearMethod));
  }

  // The legend's dimensions against the base the search designed; the
  // legend cuts to hundredths, some values twice.
  const Legend legend = legend_texts(in, res);
  const Ext tolerance = 0.02;
  rows.push_back(engineering::matches("ponta L1 da legenda (m)", shown(legend.L1, b.L1), b.Lt,
                                      tolerance, 3, kLegendMethod));
  rows.push_back(engineering::matches("muro L2 da legenda (m)", shown(legend.L2, th.t), th.t,
                                      tolerance, 3, kLegendMethod));
  rows.push_back(engineering::matches("talao L3 da legenda (m)", shown(legend.L3, b.L3),
                                      b.B - b.Lt - th.t, tolerance, 3, kLegendMethod));
}

void verify(console::Console& con, const Answers& in, const Results& res) {
  engineering::verify_all(con, [&](Checks& rows) { add_checks(rows, in, res); });
}

}  // namespace murol
