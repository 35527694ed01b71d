// The retaining wall's independent checks. Units of calculation.h: m, t, tm,
// t/m2 per metre of wall; the sections in cm, t and t.cm. x from the front
// edge of the base, heights from its underside.
#include "modules/murol/checks.h"

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <numbers>
#include <string>

#include "modules/engineering/section_checks.h"
#include "modules/engineering/shown_bars.h"
#include "modules/engineering/strip_remedies.h"
#include "modules/murol/report.h"

namespace murol {

namespace {

using engineering::at_least;
using engineering::at_most;
using engineering::Checks;
using engineering::decimal_text;
using engineering::not_met;

const char kStabilityMethod[] = "muro como desenhado, Rankine na vertical do fim do talao";
const char kSlidingMethod[] =
    "0.4 N / Eh, N com Ev, Rankine na vertical do fim do talao; SE >= 1.5";
const char kStemMethod[] = "empuxo no muro; bloco 0.8x a 0.85fcd (NBR 6118), gama f 1.4";
const char kToeMethod[] = "pressao no solo sob a ponta; bloco retangular (NBR 6118), gama f 1.4";
const char kHeelMethod[] =
    "peso sobre o talao e Ev menos a pressao do solo; NBR 6118, gama f 1.4";
const char kLegendMethod[] = "a legenda contra a base do projeto (ate 2 cm do corte)";

constexpr double kConcrete = 2.5;  // t/m3

// The angles of the backfill, computed once for every wall a remedy tries.
struct Slope {
  Ext ci, si, ti;  // cos i, sin i, tan i
  Ext Ka;          // Rankine's coefficient; 0 when there is none
  bool rankine;    // the falling slope is not steeper than the friction angle
};

Slope slope_of(const Answers& in) {
  const Ext rad = Ext(std::numbers::pi) / 180;
  Slope s;
  s.ci = cos(rad * in.i);
  s.si = sin(rad * in.i);
  s.ti = tan(rad * in.i);
  s.rankine = in.i >= -in.phi;
  if (!s.rankine) return s;
  // at i = phi the root is zero; single precision's cosines may leave it a
  // hair below
  const Ext r = sqrt(max(Ext(0), sq(s.ci) - sq(cos(rad * in.phi))));
  s.Ka = s.ci * (s.ci - r) / (s.ci + r);
  return s;
}

// The height of soil over the heel at its back edge, over the heel's top.
Ext soil_at_heel_end(const Wall& w, const Slope& s) {
  return w.H + (w.t - w.D) + w.heel() * s.ti;
}

std::string missing(const Wall& w, const Slope& s) {
  if (!s.rankine)
    return "talude descendo mais que o atrito: sem estado ativo de Rankine";
  if (!(soil_at_heel_end(w, s) > 0)) return "o talude desce abaixo do talao: sem vertical de Rankine";
  return {};
}

// A trapezoid of length a whose heights are h0 and h1 at its two ends:
// its area and its centroid's distance from the end of h0.
HeelLoad trapezoid(Ext a, Ext h0, Ext h1, Ext unit_weight) {
  if (!(a > 0) || !(h0 + h1 > 0)) return {};
  const Ext W = unit_weight * a * (h0 + h1) / 2;
  return {W, W * a * (h0 + 2 * h1) / (3 * (h0 + h1))};
}

Stability stability_of(const Answers& in, const Wall& w, const Slope& sl) {
  Stability s;
  const Ext L = max(Ext(0), w.heel());
  const Ext face = w.Lt + w.t;  // the stem's back face
  // Rankine on the vertical through the heel's end
  HeelEndThrust& th = s.thrust;
  th.Ka = sl.Ka;
  th.Hv = w.H + w.t + L * sl.ti;
  th.Pa = th.Ka * (in.SC * th.Hv + in.gamma * sq(th.Hv) / 2);
  th.Eh = th.Pa * sl.ci;
  th.Ev = th.Pa * sl.si;
  th.Mo = th.Ka * sl.ci * (in.SC * sq(th.Hv) / 2 + in.gamma * th.Hv * sq(th.Hv) / 6);
  // what stands on the heel, about the stem's back face
  OverHeel& oh = s.over_heel;
  oh.slab = trapezoid(L, w.t, w.D, kConcrete);
  oh.soil = trapezoid(L, w.H, soil_at_heel_end(w, sl), in.gamma);
  oh.surcharge = {in.SC * L, in.SC * sq(L) / 2};
  oh.thrust = {th.Ev, th.Ev * L};
  // the stem, a trapezoid D at its top and t at its foot, its back vertical
  const Ext Wst = kConcrete * w.H * (w.D + w.t) / 2;
  const Ext back = (sq(w.D) + w.D * w.t + sq(w.t)) / (3 * (w.D + w.t));  // centroid from the back
  // the base under the stem, and the toe from D at its end to t at the stem
  const HeelLoad under = {kConcrete * sq(w.t), kConcrete * sq(w.t) * (w.Lt + w.t / 2)};
  const HeelLoad toe = trapezoid(w.Lt, w.D, w.t, kConcrete);
  s.N = Wst + under.W + toe.W;
  s.Mr = Wst * (face - back) + under.M + toe.M;
  for (const HeelLoad& h : {oh.slab, oh.soil, oh.surcharge, oh.thrust}) {
    s.N = s.N + h.W;
    s.Mr = s.Mr + h.W * face + h.M;
  }
  s.ST = th.Mo > 0 ? s.Mr / th.Mo : Ext(999.99);
  s.SE = th.Eh > 0 ? kBaseFriction * s.N / th.Eh : Ext(999.99);
  if (!(s.N > 0) || !(w.B > 0)) return s;
  s.u = (s.Mr - th.Mo) / s.N;
  s.e = w.B / 2 - s.u;
  s.on_base = s.u > 0 && s.u < w.B;
  if (!s.on_base) return s;
  if (fabs(s.e) <= w.B / 6) {
    s.toe = s.N / w.B * (1 + 6 * s.e / w.B);
    s.heel = s.N / w.B * (1 - 6 * s.e / w.B);
  } else if (s.e > 0) {
    s.toe = 2 * s.N / (3 * s.u);  // contact over 3 u from the front edge
  } else {
    s.heel = 2 * s.N / (3 * (w.B - s.u));
  }
  return s;
}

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

std::array<console::Verification, kStabilityRows> rows_of(const Answers& in, const Wall& w,
                                                          const Slope& sl) {
  const char* st = "seguranca ao tombamento";
  const char* se = "seguranca ao deslizamento";
  const char* ecc = "excentricidade da resultante na base (m)";
  const char* toe_p = "pressao no solo sob a ponta (t/m2)";
  const char* heel_p = "pressao no solo sob o talao (t/m2)";
  const std::string soil = std::string(kStabilityMethod) + "; NBR 6122";
  const std::string sadm = "<= " + decimal_text(in.sadm, 2);
  if (const std::string why = missing(w, sl); !why.empty())
    return {not_met(st, "-", ">= 1.50", why), not_met(se, "-", ">= 1.50", why),
            not_met(ecc, "-", "-", why), not_met(toe_p, "-", sadm, why),
            not_met(heel_p, "-", sadm, why)};
  const Stability s = stability_of(in, w, sl);
  std::array<console::Verification, kStabilityRows> rows = {
      at_least(st, s.ST, kStabilitySafety, 2, std::string(kStabilityMethod) + "; ST >= 1.5"),
      at_least(se, s.SE, kStabilitySafety, 2, kSlidingMethod), {}, {}, {}};
  if (s.on_base) {
    rows[2] = at_most(ecc, fabs(s.e), w.B / 6, 3, "resultante no terco medio: |e| <= B/6");
    rows[3] = at_most(toe_p, s.toe, in.sadm, 2, soil);
    rows[4] = at_most(heel_p, s.heel, in.sadm, 2, soil);
  } else {
    rows[2] = not_met(ecc, "fora", "<= " + decimal_text(w.B / 6, 3),
                      "a resultante sai da base: o muro tomba");
    rows[3] = not_met(toe_p, "sem apoio", sadm, soil);
    rows[4] = not_met(heel_p, "sem apoio", sadm, soil);
  }
  return rows;
}

// Stability row `row` met by the figures themselves, not only as the row
// writes them: a remedy is to meet the condition, not its rounding.
bool met(const Answers& in, const Wall& w, const Slope& sl, int row) {
  if (w.heel() < 0 || w.Lt < 0 || !missing(w, sl).empty()) return false;
  const Stability s = stability_of(in, w, sl);
  switch (row) {
    case 0:
      return s.ST >= kStabilitySafety;
    case 1:
      return s.SE >= kStabilitySafety;
    case 2:
      return s.on_base && fabs(s.e) <= w.B / 6;
    case 3:
      return s.on_base && s.toe <= in.sadm;
    default:
      return s.on_base && s.heel <= in.sadm;
  }
}

// Bases tried by a remedy: up to this many times the wall's full height
// beyond the designed one, in at most kScanSteps steps of at least a
// centimetre, then to the millimetre.
constexpr int kRemedyHeights = 5;
constexpr long long kScanSteps = 4000;

// Millimetres of a length, rounded.
long long millimetres(Ext x) { return static_cast<long long>(floor(1000 * x + 0.5).v); }

// The first base from `from` (which does not meet `meets`) towards `to`
// that meets it, refined to the millimetre next to the last that does not;
// none up to `to`.
BaseRemedy scan(Resize how, Ext from, Ext to, const std::function<bool(Ext)>& meets) {
  const long long a = millimetres(from), b = millimetres(to);
  const long long dir = b >= a ? 1 : -1, span = (b - a) * dir;
  const long long step = std::max(10LL, (span + kScanSteps - 1) / kScanSteps);
  long long bad = a;
  for (long long k = step;; k += step) {
    long long good = a + dir * std::min(k, span);
    if (meets(Ext(good) / 1000)) {
      while (good - bad > 1 || bad - good > 1) {
        const long long mid = (good + bad) / 2;
        if (meets(Ext(mid) / 1000))
          good = mid;
        else
          bad = mid;
      }
      return {true, how, Ext(good) / 1000};
    }
    if (k >= span) return {};
    bad = good;
  }
}

BaseRemedy remedy_of(const Answers& in, const Wall& w, int row, const Slope& sl) {
  const Stability s = missing(w, sl).empty() ? stability_of(in, w, sl) : Stability{};
  // the resultant forward of the middle: the toe; behind it: the heel
  const bool forward = s.on_base ? s.e >= 0 : s.u <= w.B / 2;
  Resize first = Resize::kLongerHeel;
  if (row == 2) first = forward ? Resize::kLongerToe : Resize::kShorterHeel;
  if (row == 3) first = Resize::kLongerToe;
  if (row == 4) first = forward && !s.on_base ? Resize::kLongerToe : Resize::kShorterHeel;
  const Ext far = w.B + kRemedyHeights * (w.H + w.t);
  const Resize order[] = {first, Resize::kLongerHeel, Resize::kLongerToe, Resize::kShorterHeel};
  for (int k = 0; k < 4; ++k) {
    const Resize how = order[k];
    if (k > 0 && how == first) continue;  // tried first
    auto meets = [&](Ext B) { return met(in, resized(w, how, B), sl, row); };
    const BaseRemedy r =
        scan(how, w.B, how == Resize::kShorterHeel ? w.Lt + w.t : far, meets);
    if (r.found) return r;
  }
  return {};
}

std::string base_remedy_text(const BaseRemedy& r, const Wall& w) {
  if (!r.found)
    return "nenhuma base atende (talao ou ponta mais longos, talao mais curto)";
  const Wall n = resized(w, r.how, r.B);
  const std::string B = decimal_text(r.B, 3);
  switch (r.how) {
    case Resize::kLongerHeel:
      return "base B >= " + B + " m, alongando o talao ate " + decimal_text(n.heel(), 3) + " m";
    case Resize::kLongerToe:
      return "base B >= " + B + " m, alongando a ponta ate " + decimal_text(n.Lt, 3) + " m";
    case Resize::kShorterHeel:
      break;
  }
  return "base B <= " + B + " m, encurtando o talao ate " + decimal_text(n.heel(), 3) + " m";
}

// What would meet a strip's row: `bars` ("n2 no topo do talao") or the
// strip's thickness (`strip`, "do talao") with the bars it has.
std::string strip_remedy_text(const engineering::StripRemedy& r, const std::string& bars,
                              const std::string& strip, Ext As) {
  using Kind = engineering::StripRemedy::Kind;
  if (r.kind == Kind::kSteel) return bars + " >= " + decimal_text(r.value, 2) + " cm2/m";
  if (r.kind == Kind::kThickness)
    return "espessura " + strip + " >= " + decimal_text(r.value / 100, 3) + " m, com " +
           decimal_text(As, 2) + " cm2/m";
  return "nem 4 % de aco nem 100 m de espessura " + strip;
}

// A strip's bending and shear rows with what would meet them.
void add_strip_rows(Checks& rows, const engineering::Material& m, Ext h, Ext As, Ext M, Ext V,
                    const std::string& bending, const std::string& shear,
                    const std::string& method, const std::string& bars,
                    const std::string& strip) {
  console::Verification b = strip_bending_row(bending, m, h, As, M, method);
  if (!b.ok)
    b.remedy = strip_remedy_text(
        engineering::bending_remedy(m, 100, 100 * h, kCover, As, 140 * fabs(M)), bars, strip, As);
  rows.push_back(b);
  console::Verification v = strip_shear_row(shear, m, h, As, V);
  if (!v.ok)
    v.remedy = strip_remedy_text(
        engineering::slab_shear_remedy(m, 100, 100 * h, kCover, As, 1.4 * fabs(V)), bars, strip,
        As);
  rows.push_back(v);
}

// A dimension of the legend: ok when it is the design's, of presentation
// only when it is the drawing's convention (measured to the stem's middle),
// ATENCAO when it is neither.
console::Verification legend_row(std::string what, Ext legend, Ext designed, Ext convention) {
  const Ext tolerance = 0.02;
  console::Verification v =
      engineering::matches(std::move(what), legend, designed, tolerance, 3, kLegendMethod);
  if (!v.ok && fabs(legend - convention) < tolerance) {
    v.ok = true;
    v.presentation = true;
    v.method = "convencao do desenho: medida a partir do meio do muro, " +
               decimal_text(convention, 3);
  }
  return v;
}

}  // namespace

Wall wall_as_drawn(const Answers& in, const Results& res) {
  Wall w;
  w.H = in.H;
  w.t = res.thrust.t;
  // a stem thinner than the drawing's ends is taken as a rectangle
  w.D = min(Ext(res.base.D), w.t);
  w.Lt = res.base.Lt;
  w.B = res.base.B;
  return w;
}

std::string rankine_missing(const Answers& in, const Wall& w) {
  return missing(w, slope_of(in));
}

Stability stability(const Answers& in, const Wall& w) { return stability_of(in, w, slope_of(in)); }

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

Resultant stem_loads(const Answers& in, const Thrust& th) {
  return {th.Ka * (in.SC * in.H + in.gamma * sq(in.H) / 2),
          th.Ka * (in.SC * sq(in.H) / 2 + in.gamma * in.H * sq(in.H) / 6)};
}

Resultant heel_loads(const Stability& s, const Wall& w) {
  const Ext face = w.Lt + w.t;
  // the moment of the pressure about the face comes negative (x beyond it)
  const Resultant up = pressure_over(s, w.B, face, w.B, face);
  const OverHeel& oh = s.over_heel;
  Resultant r{-up.V, up.M};
  for (const HeelLoad& h : {oh.slab, oh.soil, oh.surcharge, oh.thrust}) {
    r.V = r.V + h.W;
    r.M = r.M + h.M;
  }
  return r;
}

std::array<console::Verification, kStabilityRows> stability_rows(const Answers& in,
                                                                 const Wall& w) {
  return rows_of(in, w, slope_of(in));
}

Wall resized(const Wall& w, Resize how, Ext B) {
  Wall n = w;
  n.B = B;
  // a longer toe keeps the heel: the toe takes the whole change
  if (how == Resize::kLongerToe) n.Lt = w.Lt + (B - w.B);
  return n;
}

BaseRemedy base_remedy(const Answers& in, const Wall& w, int row) {
  return remedy_of(in, w, row, slope_of(in));
}

console::Verification strip_bending_row(std::string what, const engineering::Material& m, Ext h,
                                        Ext As, Ext M, std::string method) {
  return engineering::bending_check(std::move(what), m, 100, 100 * h - kCover, As, 0, kCover, 0,
                                    140 * fabs(M), std::move(method));
}

console::Verification strip_shear_row(std::string what, const engineering::Material& m, Ext h,
                                      Ext As, Ext V) {
  return engineering::slab_shear_check(std::move(what), m, 1.4 * fabs(V), 100, 100 * h - kCover,
                                       As);
}

void add_checks(Checks& rows, const Answers& in, const Results& res) {
  const Thrust& th = res.thrust;
  const Base& b = res.base;
  const engineering::Material& m = in.material;
  const Wall w = wall_as_drawn(in, res);
  const Slope sl = slope_of(in);

  // Without a Rankine state, the slope that gives one: not steeper than phi,
  // and not below the heel's top at its end (hL > 0).
  std::string slope_remedy;
  if (!sl.rankine) {
    slope_remedy = "inclinacao do talude >= -" + decimal_text(in.phi, 2) + " graus";
  } else if (!missing(w, sl).empty()) {
    const Ext deg = 180 / Ext(std::numbers::pi);
    slope_remedy = "inclinacao do talude > -" +
                   decimal_text(deg * atan((w.H + w.t - w.D) / w.heel()), 2) + " graus";
  }
  auto stab = rows_of(in, w, sl);
  for (int k = 0; k < kStabilityRows; ++k) {
    if (!stab[k].ok)
      stab[k].remedy =
          slope_remedy.empty() ? base_remedy_text(remedy_of(in, w, k, sl), w) : slope_remedy;
    rows.push_back(stab[k]);
  }

  // The stem at its foot. The areas are the design's (the legend cuts them
  // once more to hundredths).
  const Ext n2 = res.steel.n2, n3 = res.steel.n3;
  const Resultant stem = stem_loads(in, th);
  add_strip_rows(rows, m, w.t, n2, stem.M, stem.V, "momento resistente do muro, n2 (tm/m)",
                 "cortante no pe do muro (t/m)", kStemMethod, "n2", "do muro");

  // The toe at the stem's face under the soil pressure (its own weight not
  // deducted), and the heel at the stem's back face under what stands on it
  // less the soil pressure: the bars of the face in tension, n2 along the
  // heel's top (the stem's bars bent into it), n3 along the whole bottom.
  const char* toe_m = "momento resistente da ponta, n3 (tm/m)";
  const char* toe_v = "cortante na ponta, face do muro (t/m)";
  const std::string why = missing(w, sl);
  const Stability s = why.empty() ? stability_of(in, w, sl) : Stability{};
  if (s.on_base) {
    const Resultant toe = toe_loads(s, w.B, w.Lt);
    add_strip_rows(rows, m, w.t, n3, toe.M, toe.V, toe_m, toe_v, kToeMethod, "n3", "da ponta");
    const Resultant heel = heel_loads(s, w);
    const bool top = heel.M >= 0;
    add_strip_rows(rows, m, w.t, top ? n2 : n3, heel.M, heel.V,
                   top ? "momento resistente do talao, n2 (tm/m)"
                       : "momento resistente do talao, n3 (tm/m)",
                   "cortante no talao, face do muro (t/m)", kHeelMethod,
                   top ? "n2 em cima do talao" : "n3 embaixo do talao", "do talao");
  } else {
    // first a base that holds the resultant: the middle third's line
    const std::string reason = why.empty() ? "a resultante sai da base" : why;
    const std::string remedy = why.empty() ? stab[2].remedy : slope_remedy;
    for (const char* what : {toe_m, toe_v, "momento resistente do talao (tm/m)",
                             "cortante no talao, face do muro (t/m)"}) {
      rows.push_back(not_met(what, "sem apoio", "-", reason));
      rows.back().remedy = remedy;
    }
  }

  // The legend's dimensions against the base the search designed; the
  // legend cuts to hundredths, some values twice. Its toe reaches to the
  // middle of the stem and its heel from there: the drawing's convention.
  const Legend legend = legend_texts(in, res);
  const Ext heel = b.B - b.Lt - th.t;
  rows.push_back(legend_row("ponta L1 da legenda (m)", shown(legend.L1, b.L1), b.Lt,
                            b.Lt - th.t / 2));
  rows.push_back(legend_row("muro L2 da legenda (m)", shown(legend.L2, th.t), th.t, th.t));
  rows.push_back(legend_row("talao L3 da legenda (m)", shown(legend.L3, b.L3), heel,
                            heel + th.t / 2));
}

void verify(console::Console& con, const Answers& in, const Results& res) {
  engineering::verify_all(con, [&](Checks& rows) { add_checks(rows, in, res); });
}

}  // namespace murol
