// The balcony beam's section at the ultimate limit state (ABNT NBR 6118),
// in a stated concrete and steel (engineering/stated_material.h): what one
// member end asks of it in bending, and in shear with torsion by model I
// (struts at 45 degrees). The module designs no bars, so the section is
// checked for what it can be given: the moment it carries with tension bars
// alone, the struts under shear and torsion together, and the longitudinal
// steel that bending and torsion ask against the most a section may hold.
//
// Units: the section in cm, forces in t and moments in tm as the member
// table gives them (magnitudes), steel in cm2 and cm2/m; the material on the
// program's scale (fcd and fyd in t/cm2).
#pragma once

#include "modules/engineering/material.h"

namespace vibal {

// The depth of the tension bars below the top, and of the compression bars:
// cover, stirrup and half a bar.
inline constexpr long double kBarsFromFace = 4;  // cm
// The largest neutral-axis depth with tension bars alone (ductility).
inline constexpr long double kXiLimit = 0.45;

struct EndLoad {
  long double T = 0, M = 0, V = 0;  // torsion and bending, tm; shear, t (unfactored)
};

// The design moment a section b x h carries with tension bars alone, the
// neutral axis at 0.45 d, t.cm.
long double singly_reinforced_capacity(const engineering::Material& mat, long double b,
                                       long double h);

// VSd/VRd2 + TSd/TRd2 at an end (NBR 6118 17.7.2.2).
long double strut_ratio(const engineering::Material& mat, long double b, long double h,
                        const EndLoad& f);

// The steel an end asks for.
struct SteelNeed {
  bool feasible = true;  // false: the compression bars cannot work (h too small)
  long double As = 0;    // tension bars, cm2
  long double As2 = 0;   // compression bars beyond the single-reinforcement limit, cm2
  long double Asl = 0;   // longitudinal torsion bars around the section, cm2
  long double Asw = 0;   // shear stirrups, both legs, cm2/m
  long double A90 = 0;   // torsion stirrups, each leg, cm2/m
  long double total() const { return As + As2 + Asl; }
  long double leg() const { return Asw / 2 + A90; }  // the outer leg of a two-leg stirrup
};
SteelNeed steel_needed(const engineering::Material& mat, long double b, long double h,
                       const EndLoad& f);
// The same without the stirrups (Asw and A90 left 0): the longitudinal steel
// alone, as the scan of every member end needs it.
SteelNeed longitudinal_steel(const engineering::Material& mat, long double b, long double h,
                             const EndLoad& f);

// The section b x h in the material, its constants found once, for the
// scan of every member end; the functions above are its methods for one end.
class DesignSection {
 public:
  DesignSection(const engineering::Material& mat, long double b, long double h);
  long double capacity() const { return Mlim_; }
  long double strut_ratio(const EndLoad& f) const;
  SteelNeed longitudinal(const EndLoad& f) const;

 private:
  const engineering::Material& mat_;
  long double b_, d_, fcd_, fyd_;
  long double Mlim_;          // t.cm
  long double per_V_, per_T_;  // the struts' ratio per t of shear and per tm of torsion
  long double Asl_per_T_;      // cm2 per tm of torsion
  bool yields_ = false;        // the tension bars reach fyd whenever x <= 0.45 d
  long double sigma1_lim_ = 0, sigma2_lim_ = 0;  // the bars' stresses at x = 0.45 d
};

// The most longitudinal steel a section may hold: 4 % of b h (NBR 6118
// 17.3.5.2.4), cm2.
long double steel_limit(long double b, long double h);

}  // namespace vibal
