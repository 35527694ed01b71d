// What would meet a strip's bending or shear row. Units of strip_remedies.h.
#include "modules/engineering/strip_remedies.h"

#include <functional>

#include "modules/engineering/capacity.h"

namespace engineering {

namespace {

// The smallest whole k in [lo, hi] with meets(k), meets(hi) holding and
// meets growing with k; by halving.
long long smallest_meeting(long long lo, long long hi, const std::function<bool(long long)>& meets) {
  while (lo < hi) {
    const long long mid = lo + (hi - lo) / 2;
    if (meets(mid))
      hi = mid;
    else
      lo = mid + 1;
  }
  return hi;
}

// Thicknesses tried: up to 100 m, in millimetres (tenths of a cm).
constexpr long long kMaxThicknessMm = 100000;

// The smallest thickness (cm, to the millimetre) at which `meets` holds,
// from h on; none up to 100 m.
StripRemedy thickness_for(Ext h, const std::function<bool(Ext)>& meets) {
  const long long from = static_cast<long long>(floor(10 * h).v);
  long long hi = from + 1;
  while (hi < kMaxThicknessMm && !meets(Ext(hi) / 10)) hi = 2 * hi;
  if (hi >= kMaxThicknessMm) {
    hi = kMaxThicknessMm;
    if (!meets(Ext(hi) / 10)) return {};
  }
  const long long mm = smallest_meeting(from, hi, [&](long long k) { return meets(Ext(k) / 10); });
  return {StripRemedy::Kind::kThickness, Ext(mm) / 10};
}

// The smallest steel (cm2/m, to the hundredth) up to `most` with which
// `meets` holds; kNone when `most` does not do.
StripRemedy steel_for(Ext most, const std::function<bool(Ext)>& meets) {
  const long long hi = static_cast<long long>(floor(100 * most).v);
  if (hi <= 0 || !meets(Ext(hi) / 100)) return {};
  const long long k = smallest_meeting(0, hi, [&](long long c) { return meets(Ext(c) / 100); });
  return {StripRemedy::Kind::kSteel, Ext(k) / 100};
}

}  // namespace

StripRemedy bending_remedy(const Material& m, Ext b, Ext h, Ext cover, Ext As, Ext Msd) {
  auto meets = [&](Ext steel, Ext thickness) {
    const Capacity c = bending_capacity(m, b, thickness - cover, steel, 0, cover, 0);
    return c.carries && c.MRd >= Msd;
  };
  if (meets(As, h)) return {};
  const StripRemedy steel = steel_for(kMaxSteelRatio * b * h, [&](Ext s) { return meets(s, h); });
  if (steel.kind != StripRemedy::Kind::kNone) return steel;
  return thickness_for(h, [&](Ext thickness) { return meets(As, thickness); });
}

StripRemedy slab_shear_remedy(const Material& m, Ext b, Ext h, Ext cover, Ext As, Ext VSd) {
  auto meets = [&](Ext steel, Ext thickness) {
    return slab_shear_capacity(m, b, thickness - cover, steel) >= VSd;
  };
  if (meets(As, h)) return {};
  const StripRemedy steel = steel_for(0.02 * b * (h - cover), [&](Ext s) { return meets(s, h); });
  if (steel.kind != StripRemedy::Kind::kNone) return steel;
  return thickness_for(h, [&](Ext thickness) { return meets(As, thickness); });
}

}  // namespace engineering
