// Bending and crack width of a tank slab's face, and the least area that
// meets each. Units of tank_face_checks.h.
#include "modules/engineering/tank_face_checks.h"

#include <algorithm>
#include <utility>

#include "console/numtext.h"
#include "modules/engineering/bars.h"
#include "modules/engineering/capacity.h"
#include "modules/engineering/section_checks.h"
#include "modules/engineering/shown_bars.h"
#include "modules/engineering/verification.h"

namespace engineering {

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kAlphaE = 15;  // Es / Ec of the cracked section in service

// x rounded up to hundredths.
Ext hundredths_up(Ext x) { return -floor(-100 * x) / 100; }

// The least x in (0, hi] for which ok(x) holds, to hundredths rounded up,
// where ok holds from some value on; none when it does not hold at `cap`.
template <class Ok>
std::optional<Ext> least_meeting(Ok ok, Ext cap) {
  Ext hi = 1;
  while (!ok(hi)) {
    if (hi > cap) return std::nullopt;
    hi = 2 * hi;
  }
  Ext lo = 0;
  for (int k = 0; k < 200 && hi - lo > 1e-7 * hi; ++k) {
    const Ext mid = (lo + hi) / 2;
    if (ok(mid)) hi = mid; else lo = mid;
  }
  // the written rows compare as written: the value just at the threshold may
  // already pass; the first hundredth that does is the answer
  // (a bounded search: beyond 2^53 hundredths a step no longer changes x)
  Ext x = hundredths_up(lo);
  for (int k = 0; k < 100 && !ok(x); ++k) x = x + 0.01;
  return ok(x) ? x : hi;
}

// Bond coefficient eta1 of NBR 6118: smooth bars (CA-24, CA-32) 1.0, the
// indented wire of CA-60 1.4, ribbed bars 2.25.
Ext eta1(const Material& m) {
  if (m.grade < 40) return 1.0;
  if (m.grade >= 60) return 1.4;
  return 2.25;
}

// The spacing EL as the tanks' tables write it, without the blank before it ("12", "12.5").
std::string spacing_text(Real EL) {
  const std::string sp = console::string_form(console::hundredths_cut(EL));
  return sp.substr(std::min(sp.find_first_not_of(' '), sp.size()));
}

}  // namespace

SlabBars slab_bars(const Position& p) {
  SlabBars b;
  if (!p.bar.found) return b;
  b.As = area_per_metre(p.bar.bar_name, p.bar.spacing_text, 1);
  b.bar_area = shown_bar_area(p.bar.bar_name).value_or(Ext(0));
  b.name = p.bar.bar_name;
  return b;
}

Ext face_design_moment(Real EL, Real CF, Ext M, Ext T) {
  const Ext d = EL - CF;
  return 1.4 * (100 * M - T * (d - EL / 2));
}

namespace {

// The row itself. With a moment about the bars (Msd > 0): MRd against Msd.
// Without one the tension's line lies between the two layers of bars, which
// share it as two ties: this face's part Nd/2 + Md/(d - CF), Md = 140 M about
// the middle, against As fyd.
console::Verification face_row(const Material& m, const std::string& stem, Real EL, Real CF,
                               Ext M, Ext T, std::optional<Ext> As, Ext As2, std::string method) {
  const Ext d = EL - CF;
  const Ext Msd = face_design_moment(EL, CF, M, T);
  if (Msd > 0)
    return bending_check("momento resistente " + stem + " (tm/m)", m, 100, d, As, As2, CF,
                         1.4 * T, Msd, std::move(method));
  const Ext share = 1.4 * T / 2 + 140 * M / (d - CF);
  std::string what = "tracao nas barras " + stem + " (t/m)";
  if (!As)
    return not_met(std::move(what), "sem barra", ">= " + decimal_text(share, 2),
                   std::move(method));
  return at_least(std::move(what), *As * m.fyd, share, 2, std::move(method));
}

}  // namespace

console::Verification face_bending_check(const Material& m, const std::string& stem, Real EL,
                                         Real CF, Ext M, Ext T, std::optional<Ext> As, Ext As2,
                                         std::string method) {
  console::Verification v = face_row(m, stem, EL, CF, M, T, As, As2, std::move(method));
  if (v.ok) return v;
  const std::optional<Ext> need = face_area_needed(m, EL, CF, M, T, As2);
  if (!need) {
    v.remedy = "nenhuma armadura basta com EL = " + decimal_text(EL, 1) + " cm: aumentar EL";
    return v;
  }
  const BarChoice c = choose_bar(*need, EL);
  v.remedy = "As >= " + decimal_text(*need, 2) + " cm2/m nesta face";
  // the bar and spacing as the crack rows write them ("5/16 c/ 12")
  if (c.found) {
    v.remedy += ": " + c.bar_name + " c/ " + spacing_text(EL);
  } else {
    v.remedy += ", mais que 1 c/ EL: aumentar EL";
  }
  return v;
}

std::optional<Ext> face_area_needed(const Material& m, Real EL, Real CF, Ext M, Ext T, Ext As2) {
  auto ok = [&](Ext As) { return face_row(m, "", EL, CF, M, T, As, As2, "").ok; };
  // beyond some 1000 cm2/m the neutral axis has long reached the bars
  return least_meeting(ok, Ext(1e4));
}

Ext crack_width(const Material& m, Real EL, Real CF, Ext M, Ext T, Ext bar_area, Ext As) {
  if (!(As > 0) || !(bar_area > 0)) return Ext(0);
  const Ext d = EL - CF;
  const Ext phi = sqrt(4 * bar_area / kPi);  // cm
  const Ext s = 100 * bar_area / As;          // cm
  // The force in the bars: about them, the moment Ms of the compressed zone
  // of the cracked section (lever arm d - x/3); with no moment left about
  // them, the tension shared with the bars of the other face, taken alike.
  const Ext Ms = 100 * M - T * (d - EL / 2);
  Ext Fs;
  if (Ms > 0) {
    const Ext n = kAlphaE * As;
    const Ext x = (sqrt(sq(n) + 200 * n * d) - n) / 100;  // 100 x^2 / 2 = n (d - x)
    Fs = Ms / (d - x / 3) + T;
  } else {
    Fs = T / 2 + 100 * M / (d - CF);
  }
  if (!(Fs > 0)) return Ext(0);
  const Ext sigma = 100 * Fs / As;           // MPa
  const Ext Es = 100000 * Ext(m.Es);         // MPa (2.1 t/cm2 per mille)
  const Ext fctm = fctm_mpa(m);
  const Ext Acr = min(s, 15 * phi) * min(CF + 7.5 * phi, EL / 2);
  const Ext rho = bar_area / Acr;
  const Ext lead = 10 * phi / (12.5 * eta1(m)) * sigma / Es;  // phi in mm
  const Ext w1 = fctm > 0 ? lead * 3 * sigma / fctm : lead * 1e30;
  const Ext w2 = lead * (4 / rho + 45);
  return min(w1, w2);
}

console::Verification crack_check(const Material& m, std::string what, Real EL, Real CF, Ext M,
                                  Ext T, const std::string& bar_name, Ext bar_area, Ext As,
                                  std::string method) {
  console::Verification v = at_most(std::move(what), crack_width(m, EL, CF, M, T, bar_area, As),
                                    kCrackLimit, 2, std::move(method));
  if (v.ok) return v;
  const Ext need = crack_area_needed(m, EL, CF, M, T, bar_area);
  // the spacing of the bar that gives the area, cut to tenths
  const Ext s = floor(1000 * bar_area / need) / 10;
  v.remedy = "As >= " + decimal_text(need, 2) + " cm2/m nesta face: " + bar_name + " c/ " +
             decimal_text(s, 1);
  // or, at the spacing the tanks lay their bars, the thinnest bar of their table that meets it
  if (const std::optional<int> k = crack_bar_at_spacing(m, EL, CF, M, T))
    v.remedy += ", ou " + std::string(bar(*k).name) + " c/ " + spacing_text(EL);
  return v;
}

std::optional<int> crack_bar_at_spacing(const Material& m, Real EL, Real CF, Ext M, Ext T) {
  for (int k = 1; k <= kSlabBarRows; ++k) {
    const Ext a = bar(k).area;
    if (at_most("", crack_width(m, EL, CF, M, T, a, 100 * a / EL), kCrackLimit, 2, "").ok)
      return k;
  }
  return std::nullopt;
}

Ext crack_area_needed(const Material& m, Real EL, Real CF, Ext M, Ext T, Ext bar_area) {
  auto ok = [&](Ext As) {
    return at_most("", crack_width(m, EL, CF, M, T, bar_area, As), kCrackLimit, 2, "").ok;
  };
  // the stress and with it the width fall without bound as the area grows
  return least_meeting(ok, Ext(1e12)).value_or(Ext(0));
}

}  // namespace engineering
