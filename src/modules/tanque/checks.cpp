// The buried tank's independent checks. Units of calculation.h: m, t, t/m2;
// moments in tm/m, tensions in t/m.
#include "modules/tanque/checks.h"

#include <cstdlib>
#include <string>

#include "console/numtext.h"
#include "modules/engineering/plate_loads.h"
#include "modules/engineering/tank_face_checks.h"

namespace tanque {

namespace {

using engineering::SlabBars;

constexpr double kConcrete = 2.5;  // t/m3
constexpr double kWater = 1.0;     // t/m3
constexpr double kSoil = 0.5;      // t/m2 a metre of depth: the earth pressure of the method

// The outer plan, m2.
Ext outer_plan(const Answers& in) {
  const Ext e = in.EL / 100;
  return (in.C + 2 * e) * (in.L + 2 * e);
}

// x rounded up to hundredths.
Ext hundredths_up(Ext x) { return -floor(-100 * x) / 100; }

// The wall as a vertical strip fixed at the bottom and the ring at two
// thirds of the depth, under a lateral pressure: its moment and shear at the
// foot (per unit of the strip's share) and the ring's pressure.
struct WallPressure {
  Ext Mfoot, Vfoot, ring;
};

// Moments and tensions of the six positions and the corner from the walls'
// pressure and the bottom's upward load u (t/m2). `full`: the water inside
// pushes the walls out and the bottom takes their foot moment underneath;
// otherwise the soil pushes them in and the bottom takes it on top, where
// the upward load bends it too.
TankLoads loads(const Answers& in, const WallPressure& w, Ext u, bool full) {
  const engineering::Shares s = engineering::load_shares(in.Prof, in.L, in.C);
  const Ext L = in.L, C = in.C;
  TankLoads r;
  // the bottom: across L between the C-walls, across C between the L-walls
  const Ext spanL = sq(L) * u * s.kB / 8, spanC = sq(C) * u * s.kB1 / 8;
  const Ext footC = s.kC1 * w.Mfoot, footL = s.kL1 * w.Mfoot;
  r.n[0] = {full ? max(footC, spanL - footC) : max(footC, spanL), s.kC1 * w.Vfoot};
  r.n[1] = {full ? max(footL, spanC - footL) : max(footL, spanC), s.kL1 * w.Vfoot};
  // the walls' vertical strips
  r.n[2] = {footC, 0};
  r.n[3] = {footL, 0};
  // the ring: L-walls under pL, C-walls under pC. Its corner moment by the
  // mean of the two fixed-end moments and by the closed frame of one
  // thickness; each section takes the larger of the two.
  const Ext pL = s.kL * w.ring, pC = s.kC * w.ring;
  const Ext mean = (sq(L) * pL + sq(C) * pC) / 24;
  const Ext frame = (pL * sq(L) * L + pC * sq(C) * C) / (12 * (L + C));
  const Ext TL = pC * C / 2, TC = pL * L / 2;  // each wall pulled by the other pair
  // a span whose moment reverses is bent as the corner is, which the corner's row covers
  r.n[4] = {max(sq(L) * pL / 8 - min(mean, frame), Ext(0)), TL};
  r.n[5] = {max(sq(C) * pC / 8 - min(mean, frame), Ext(0)), TC};
  r.corner = {{{max(mean, frame), TL}, {max(mean, frame), TC}}};
  return r;
}

// Of a row's two sides, the one not met, or else the one with less to spare.
const console::Verification& worse(const console::Verification& a,
                                   const console::Verification& b, bool at_most) {
  if (a.ok != b.ok) return a.ok ? b : a;
  const double spare_a = std::strtod(a.value.c_str(), nullptr) -
                         std::strtod(a.limit.c_str() + 3, nullptr);
  const double spare_b = std::strtod(b.value.c_str(), nullptr) -
                         std::strtod(b.limit.c_str() + 3, nullptr);
  return (at_most ? spare_a > spare_b : spare_a < spare_b) ? a : b;
}

// The bending rows of one state: n1 to n6, then the corner.
void add_state(engineering::Checks& rows, const Answers& in, const Results& res,
               const TankLoads& t, const std::string& state, const std::string& method) {
  auto row = [&](const std::string& what, const StripLoad& l, const Position& p) {
    return engineering::face_bending_check(in.material, what + state, in.EL, in.CF, l.M, l.T,
                                           engineering::slab_bars(p).As, 0, method);
  };
  for (std::size_t i = 0; i < t.n.size(); ++i)
    rows.push_back(row("n" + std::to_string(i + 1), t.n[i], res.positions[i]));
  // the corner on the L-wall's side with n5's bars, on the C-wall's with n6's
  rows.push_back(worse(row("canto do anel", t.corner[0], res.positions[4]),
                       row("canto do anel", t.corner[1], res.positions[5]), false));
}

}  // namespace

Ext tank_weight(const Answers& in) {
  const Ext e = in.EL / 100;
  const Ext outer = outer_plan(in) * in.Prof;
  const Ext inside = in.C * in.L * (in.Prof - e);
  return kConcrete * (outer - inside);
}

Ext printed_drain_depth(const Results& res) {
  return max(console::hundredths_cut(res.ND), Ext(0));
}

console::Verification flotation_check(const Answers& in, Ext nd, Ext W) {
  // The water stands at the drain and lifts the tank over its outer plan.
  const Ext uplift = kWater * (in.Prof - nd) * outer_plan(in);
  const char* what = "seguranca a flutuacao, agua no dreno ND";
  const char* method = "peso do tanque vazio / empuxo sob a planta externa, agua em ND; FS >= 1.1";
  // no water above the base (a tank no deeper than its drain): nothing lifts it
  const Ext safety = uplift > 0 ? W / uplift : Ext(999.99);
  console::Verification v = engineering::at_least(what, safety, kFlotationSafety, 2, method);
  if (v.ok) return v;
  // The deepest water and the least weight that give 1.1, to the centimetre
  // and the hundredth of a tonne, each the first that the row finds ok.
  // (bounded: far beyond everyday sizes a hundredth no longer changes them)
  Ext nd_min = hundredths_up(in.Prof - W / (kFlotationSafety * kWater * outer_plan(in)));
  for (int k = 0; k < 100 && !flotation_check(in, nd_min, W).ok; ++k) nd_min = nd_min + 0.01;
  Ext W_min = hundredths_up(kFlotationSafety * uplift);
  for (int k = 0; k < 100 && !flotation_check(in, nd, W_min).ok; ++k) W_min = W_min + 0.01;
  const std::string weight = "peso do tanque >= " + engineering::decimal_text(W_min, 2) +
                             " t (mais " + engineering::decimal_text(W_min - W, 2) + " t)";
  v.remedy = nd_min > 0 ? "dreno a ND >= " + engineering::decimal_text(nd_min, 2) + " m, ou " +
                              weight
                        : weight;
  return v;
}

TankLoads service_loads(const Answers& in, Ext nd) {
  const Ext H = in.Prof;
  const Ext h = min(max(H - nd, Ext(0)), H);             // water below the drain
  const Ext zr = 2 * H / 3;                               // the ring's depth
  WallPressure w;
  w.Mfoot = kSoil * sq(H) * H / 6 + kWater * sq(h) * h / 6;
  w.Vfoot = kSoil * sq(H) / 2 + kWater * sq(h) / 2;
  w.ring = kSoil * zr + kWater * max(zr - nd, Ext(0));
  // the soil's reaction to the empty tank, less the bottom's own weight
  // (the ground water's uplift takes a part of that reaction, not more)
  const Ext u = tank_weight(in) / outer_plan(in) - kConcrete * in.EL / 100;
  return loads(in, w, u, false);
}

TankLoads water_test_loads(const Answers& in) {
  const Ext H = in.Prof;
  WallPressure w;
  w.Mfoot = kWater * sq(H) * H / 6;
  w.Vfoot = kWater * sq(H) / 2;
  w.ring = kWater * 2 * H / 3;
  // the water's weight goes straight to the soil; the walls' weight is what
  // the bottom spreads
  const Ext u = tank_weight(in) / outer_plan(in) - kConcrete * in.EL / 100;
  return loads(in, w, u, true);
}

void add_checks(engineering::Checks& rows, const Answers& in, const Results& res) {
  const Ext nd = printed_drain_depth(res);
  rows.push_back(flotation_check(in, nd, tank_weight(in)));

  add_state(rows, in, res, service_loads(in, nd), "",
            "aterrado e vazio: solo 0.5 z, agua 1.0 (z - ND); Nd = 1.4 T, NBR 6118, gama 1.4");
  const TankLoads full = water_test_loads(in);
  add_state(rows, in, res, full, ", cheio",
            "cheio, sem aterro: agua 1.0 z; flexo-tracao Nd = 1.4 T (NBR 6118), gama f 1.4");

  // crack width in the water test, at the face each load puts in tension
  const char* crack_method =
      "cheio, sem aterro: wk = min(w1, w2), NBR 6118 17.3.3.2; estadio II, sem majorar";
  auto crack = [&](const std::string& what, const StripLoad& l, const SlabBars& b) {
    return engineering::crack_check(in.material, "abertura de fissuras " + what + ", cheio (mm)",
                                    in.EL, in.CF, l.M, l.T, b.name, b.bar_area, *b.As,
                                    crack_method);
  };
  // a position without a bar has no crack row: its bending row already says so
  for (std::size_t i = 0; i < full.n.size(); ++i) {
    const SlabBars b = engineering::slab_bars(res.positions[i]);
    if (b.As) rows.push_back(crack("n" + std::to_string(i + 1), full.n[i], b));
  }
  const SlabBars b5 = engineering::slab_bars(res.positions[4]);
  const SlabBars b6 = engineering::slab_bars(res.positions[5]);
  if (b5.As && b6.As)
    rows.push_back(worse(crack("canto do anel", full.corner[0], b5),
                         crack("canto do anel", full.corner[1], b6), true));
}

void verify(console::Console& con, const Answers& in, const Results& res) {
  engineering::verify_all(con, [&](engineering::Checks& rows) { add_checks(rows, in, res); });
}

}  // namespace tanque
