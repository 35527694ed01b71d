// Bars of the table that would meet a check not met.
#include "modules/engineering/bar_remedies.h"

#include "modules/engineering/bars.h"
#include "modules/engineering/capacity.h"
#include "modules/engineering/verification.h"

namespace engineering {

namespace {

constexpr int kMostSpacing = 20;  // cm, as the modules lay bars

// The moment written as its row writes it is met: MRd >= Msd to the row's
// two decimals in tm (verification.h).
bool carries(const Material& m, Ext b, Ext d, Ext As, Ext As2, Ext d2, Ext Msd) {
  // The last argument is the axial tension, zero here, so only pure bending is tried.
  const Capacity c = bending_capacity(m, b, d, As, As2, d2, 0);
  if (!c.carries) return false;
  return at_least("", c.MRd / 100, Msd / 100, 2, "").ok;
}

}  // namespace

std::optional<Ext> least_whole(Ext from, Ext to, const std::function<bool(Ext)>& met) {
  Ext lo = console::floor(from), hi = console::floor(to);
  // Testing the upper end first settles the empty range and the hopeless one, and gives the
  // halving an `hi` that is known to meet the check.
  if (hi.v < lo.v || !met(hi)) return std::nullopt;
  if (met(lo)) return lo;
  // met(hi) and not met(lo): halve the whole numbers between them
  while (hi.v - lo.v > 1) {
    // The ends are at least 2 apart here, so the cut-down middle falls strictly between them and
    // the range shrinks: 10 and 13 give 11.
    const Ext mid = console::floor((lo + hi) / 2);
    if (met(mid)) hi = mid;
    else lo = mid;
  }
  return hi;
}

std::optional<SpacedBar> stirrups_for(Ext required, int legs, int min_spacing) {
  // With no area to carry the division below would have no meaning, so the thinnest bar at the
  // widest spacing is given, whatever `min_spacing` is.
  if (!(required.v > 0)) return SpacedBar{1, kMostSpacing};
  for (int k = 1; k <= kBarRows; ++k) {
    // For 11.41 cm2/m on 2 legs, 3/8 gives 2 x 0.71 x 100 / 11.41 = 12.4, cut to 12 cm, which
    // provides 11.83.
    const Ext s = console::floor(Ext(legs) * bar(k).area * 100 / required);
    // The cap is compared before the cast, since a tiny `required` gives a spacing too large for
    // an int.
    const int spacing = s.v >= kMostSpacing ? kMostSpacing : static_cast<int>(s.v);
    if (spacing >= min_spacing) return SpacedBar{k, spacing};
  }
  return std::nullopt;
}

std::string stirrup_remedy(Ext required, int legs, int min_spacing) {
  const std::string need = "estribos de " + std::to_string(legs) + " ramos";
  const std::string area = decimal_text(required, 2) + " cm2/m";
  const auto b = stirrups_for(required, legs, min_spacing);
  if (!b)
    return need + " >= " + area + ": nenhuma bitola da tabela a " + std::to_string(min_spacing) +
           " cm; aumente a secao";
  return need + " " + bar(b->row).name + " c/ " + std::to_string(b->spacing) + " (>= " + area + ")";
}

std::optional<int> bars_each_face_for(const Material& m, Ext b, Ext d, Ext d2, int count, Ext Msd) {
  for (int k = 1; k <= kBarRows; ++k) {
    // Both faces get this same area; 6 bars of 7/8 make 23.28 cm2 at each.
    const Ext As = Ext(count) * bar(k).area;
    if (carries(m, b, d, As, As, d2, Msd)) return k;
  }
  return std::nullopt;
}

std::string bars_each_face_remedy(const Material& m, Ext b, Ext d, Ext d2, int count, Ext Msd) {
  const auto k = bars_each_face_for(m, b, d, d2, count, Msd);
  if (!k) return "nenhuma bitola da tabela basta com " + std::to_string(count) +
                 " ferros em cada face; aumente a secao";
  return std::to_string(count) + " ferros de " + bar(*k).name + " em cada face";
}

std::optional<SpacedBar> slab_bars_for(const Material& m, Ext d, Ext Msd, int min_spacing) {
  // Size goes before spacing: a thin bar laid close wins over a thicker one laid wider.
  // `min_spacing` must be at least 1, as the area is divided by `s`; above 20 nothing is tried.
  for (int k = 1; k <= kBarRows; ++k)
    for (int s = kMostSpacing; s >= min_spacing; --s)
      if (carries(m, 100, d, bar(k).area * 100 / s, 0, 0, Msd)) return SpacedBar{k, s};
  return std::nullopt;
}

std::string slab_bars_remedy(const Material& m, Ext d, Ext Msd, int min_spacing) {
  const auto b = slab_bars_for(m, d, Msd, min_spacing);
  if (!b) return "nenhuma bitola da tabela a " + std::to_string(min_spacing) +
                 " cm basta; aumente a altura";
  return "ferros " + std::string(bar(b->row).name) + " c/ " + std::to_string(b->spacing);
}

}  // namespace engineering
