// The balcony beam's section at the ultimate limit state.
#include "modules/vibal/beam_section.h"

#include <cmath>
#include <limits>

#include "modules/engineering/capacity.h"

namespace vibal {

namespace {

using L = long double;
constexpr L kGammaF = 1.4;

// The equivalent hollow section of torsion: he = A/u, Ae and ue of the
// centre line of that wall.
struct Hollow {
  L he, Ae, ue;
};
Hollow hollow(L b, L h) {
  Hollow w;
  w.he = b * h / (2 * (b + h));
  w.Ae = (b - w.he) * (h - w.he);
  w.ue = 2 * ((b - w.he) + (h - w.he));
  return w;
}

L alpha_v2(const engineering::Material& mat) { return 1 - engineering::fck_mpa(mat).v / 250; }

L stress(const engineering::Material& mat, L eps) {
  return engineering::signed_steel_stress(mat, engineering::Ext(eps)).v;
}

}  // namespace

long double singly_reinforced_capacity(const engineering::Material& mat, long double b,
                                       long double h) {
  const L d = h - kBarsFromFace;
  if (!(d > 0)) return 0;
  const L x = kXiLimit * d;
  return 0.68 * b * x * mat.fcd.x() * (d - 0.4 * x);
}

long double strut_ratio(const engineering::Material& mat, long double b, long double h,
                        const EndLoad& f) {
  const L d = h - kBarsFromFace;
  const L fcd = mat.fcd.x();
  const Hollow w = hollow(b, h);
  const L VRd2 = 0.27 * alpha_v2(mat) * fcd * b * d;          // t
  const L TRd2 = 0.50 * alpha_v2(mat) * fcd * w.Ae * w.he;    // t.cm, sin 2 theta = 1
  if (!(VRd2 > 0) || !(TRd2 > 0)) return std::numeric_limits<L>::infinity();
  return kGammaF * std::fabs(f.V) / VRd2 + kGammaF * 100 * std::fabs(f.T) / TRd2;
}

SteelNeed steel_needed(const engineering::Material& mat, long double b, long double h,
                       const EndLoad& f) {
  SteelNeed s;
  const L d = h - kBarsFromFace, d2 = kBarsFromFace;
  const L fcd = mat.fcd.x();
  const L Md = kGammaF * 100 * std::fabs(f.M);  // t.cm
  const L TSd = kGammaF * 100 * std::fabs(f.T);
  const L VSd = kGammaF * std::fabs(f.V);
  if (!(d > 0)) {
    s.feasible = false;
    return s;
  }
  const L Mlim = singly_reinforced_capacity(mat, b, h);
  if (Md <= Mlim) {
    // the neutral axis of the block that balances Md
    const L x = 1.25 * d * (1 - std::sqrt(std::max(L(0), 1 - Md / (0.425 * b * d * d * fcd))));
    if (x > 0) s.As = 0.68 * b * x * fcd / stress(mat, 3.5 * (d - x) / x);
  } else {
    const L x = kXiLimit * d;
    const L sigma1 = stress(mat, 3.5 * (d - x) / x);
    const L sigma2 = stress(mat, 3.5 * (x - d2) / x);
    const L dM = Md - Mlim;
    s.As = 0.68 * b * x * fcd / sigma1 + dM / ((d - d2) * sigma1);
    if (!(d > d2) || !(sigma2 > 0)) {
      s.feasible = false;
      s.As2 = std::numeric_limits<L>::infinity();
    } else {
      s.As2 = dM / ((d - d2) * sigma2);
    }
  }
  const Hollow w = hollow(b, h);
  const L fyd = mat.fyd.x(), fywd = engineering::fywd(mat).v;
  s.Asl = TSd * w.ue / (2 * w.Ae * fyd);
  s.A90 = TSd / (2 * w.Ae * fywd) * 100;
  s.Asw = engineering::stirrups_needed(mat, engineering::Ext(VSd), engineering::Ext(b),
                                       engineering::Ext(d))
              .required.v;
  return s;
}

long double steel_limit(long double b, long double h) { return 0.04 * b * h; }

}  // namespace vibal
