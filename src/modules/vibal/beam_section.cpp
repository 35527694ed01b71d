// The balcony beam's section at the ultimate limit state.
#include "modules/vibal/beam_section.h"

#include <cmath>
#include <limits>

#include "modules/engineering/capacity.h"

namespace vibal {

namespace {

using L = long double;
// Applied inside this file to M, T and V, so an EndLoad must come unfactored or the factor would
// count twice.
constexpr L kGammaF = 1.4;

// The equivalent hollow section of torsion: he = A/u, Ae and ue of the
// centre line of that wall.
struct Hollow {
  L he, Ae, ue;
};
// For 20 x 50 cm, he = 1000 / 140 = 7.14, Ae = 12.86 * 42.86 = 551 cm2 and ue = 111.4 cm. With
// positive sides he stays below half of either side, so Ae is positive.
Hollow hollow(L b, L h) {
  Hollow w;
  w.he = b * h / (2 * (b + h));
  w.Ae = (b - w.he) * (h - w.he);
  w.ue = 2 * ((b - w.he) + (h - w.he));
  return w;
}

L alpha_v2(const engineering::Material& mat) { return 1 - engineering::fck_mpa(mat).v / 250; }

// The strain is in per mille, like the 3.5 of the concrete's edge that the callers scale.
L stress(const engineering::Material& mat, L eps) {
  return engineering::signed_steel_stress(mat, engineering::Ext(eps)).v;
}

}  // namespace

// Keeps a reference to the material, which must outlive this object.
DesignSection::DesignSection(const engineering::Material& mat, long double b, long double h)
    : mat_(mat), b_(b), d_(h - kBarsFromFace), fcd_(mat.fcd.x()), fyd_(mat.fyd.x()) {
  const L x = kXiLimit * d_;
  Mlim_ = d_ > 0 ? 0.68 * b * x * fcd_ * (d_ - 0.4 * x) : 0;
  const Hollow w = hollow(b, h);
  const L VRd2 = 0.27 * alpha_v2(mat) * fcd_ * b * d_;        // t
  const L TRd2 = 0.50 * alpha_v2(mat) * fcd_ * w.Ae * w.he;   // t.cm, sin 2 theta = 1
  const L inf = std::numeric_limits<L>::infinity();
  per_V_ = VRd2 > 0 ? kGammaF / VRd2 : inf;
  // The 100 turns tm into t.cm, the unit of TRd2.
  per_T_ = TRd2 > 0 ? kGammaF * 100 / TRd2 : inf;
  Asl_per_T_ = kGammaF * 100 * w.ue / (2 * w.Ae * fyd_);
  if (d_ > 0) {
    // Strains follow from similar triangles about the neutral axis: at x = 0.45 d the tension bars
    // reach 3.5 * 0.55 / 0.45 = 4.28 per mille.
    sigma1_lim_ = stress(mat, 3.5 * (d_ - x) / x);
    sigma2_lim_ = stress(mat, 3.5 * (x - kBarsFromFace) / x);
    // A shallower axis only stretches the bars more, so reaching fyd at the limit settles it for
    // every smaller x.
    yields_ = sigma1_lim_ == fyd_;
  }
}

long double DesignSection::strut_ratio(const EndLoad& f) const {
  return per_V_ * std::fabs(f.V) + per_T_ * std::fabs(f.T);
}

SteelNeed DesignSection::longitudinal(const EndLoad& f) const {
  SteelNeed s;
  const L d = d_, d2 = kBarsFromFace, b = b_, fcd = fcd_;
  const L Md = kGammaF * 100 * std::fabs(f.M);  // t.cm
  if (!(d > 0)) {
    s.feasible = false;
    return s;
  }
  if (Md <= Mlim_) {
    // the neutral axis of the block that balances Md
    const L x = 1.25 * d * (1 - std::sqrt(std::max(L(0), 1 - Md / (0.425 * b * d * d * fcd))));
    // A zero moment gives x = 0; the test leaves As at 0 and avoids dividing by x.
    if (x > 0) s.As = 0.68 * b * x * fcd / (yields_ ? fyd_ : stress(mat_, 3.5 * (d - x) / x));
  } else {
    const L x = kXiLimit * d;
    const L dM = Md - Mlim_;
    // The first term balances the concrete block at the limit depth, the second the excess moment,
    // a couple between the two bar layers.
    s.As = 0.68 * b * x * fcd / sigma1_lim_ + dM / ((d - d2) * sigma1_lim_);
    // The upper bars are compressed only if x > 4 cm, that is d above about 8.9 cm. Otherwise the
    // infinite As2 makes total() exceed any steel limit.
    if (!(d > d2) || !(sigma2_lim_ > 0)) {
      s.feasible = false;
      s.As2 = std::numeric_limits<L>::infinity();
    } else {
      s.As2 = dM / ((d - d2) * sigma2_lim_);
    }
  }
  s.Asl = Asl_per_T_ * std::fabs(f.T);
  return s;
}

long double singly_reinforced_capacity(const engineering::Material& mat, long double b,
                                       long double h) {
  return DesignSection(mat, b, h).capacity();
}

long double strut_ratio(const engineering::Material& mat, long double b, long double h,
                        const EndLoad& f) {
  return DesignSection(mat, b, h).strut_ratio(f);
}

SteelNeed longitudinal_steel(const engineering::Material& mat, long double b, long double h,
                             const EndLoad& f) {
  return DesignSection(mat, b, h).longitudinal(f);
}

SteelNeed steel_needed(const engineering::Material& mat, long double b, long double h,
                       const EndLoad& f) {
  SteelNeed s = longitudinal_steel(mat, b, h, f);
  const L d = h - kBarsFromFace;
  if (!(d > 0)) return s;
  const L TSd = kGammaF * 100 * std::fabs(f.T);
  const L VSd = kGammaF * std::fabs(f.V);
  const Hollow w = hollow(b, h);
  // TSd is in t.cm, so the quotient is cm2 per cm; the last 100 makes it cm2/m.
  s.A90 = TSd / (2 * w.Ae * engineering::fywd(mat).v) * 100;
  s.Asw = engineering::stirrups_needed(mat, engineering::Ext(VSd), engineering::Ext(b),
                                       engineering::Ext(d))
              .required.v;
  return s;
}

long double steel_limit(long double b, long double h) { return 0.04 * b * h; }

}  // namespace vibal
