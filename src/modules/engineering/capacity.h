// What a reinforced-concrete section carries, as the independent checks
// compute it at the ultimate limit state of ABNT NBR 6118: the resisting
// moment of a rectangular section with its bars, the stirrups the truss
// analogy asks for (with the concrete's share and the minimum ratio), the
// crushing of the web's struts, and the shear a slab carries without
// stirrups.
//
// Units as in the modules' section designs: cm, t, t/cm2 and t.cm; stirrup
// and slab areas in cm2 per metre. The material is the module's own
// (material.h): fck in kg/cm2, fcd = fck / 1400 and fyd = grade / 11.5 in
// t/cm2. The strengths of the code's formulas in MPa are read with the
// program's own scale, 10 kg/cm2 to the MPa (grade 50 is 500 MPa, 5 t/cm2).
#pragma once

#include "console/real.h"
#include "modules/engineering/material.h"

namespace engineering {

using console::Ext;

// fck in MPa.
Ext fck_mpa(const Material& m);
// Mean tensile strength fctm = 0.3 fck^(2/3), MPa (NBR 6118 8.2.5).
Ext fctm_mpa(const Material& m);
// Design tensile strength fctd = 0.7 fctm / 1.4, t/cm2.
Ext fctd(const Material& m);
// Design stress of stirrups: fyd, at most 435 MPa (4.35 t/cm2).
Ext fywd(const Material& m);

// The steel stress of the module's stress-strain law for a strain of either
// sign (per mille; negative is shortening), t/cm2, with the sign of the strain.
Ext signed_steel_stress(const Material& m, Ext eps);

// A rectangular section b wide with tension bars As at the effective depth
// d and bars As2 at d2 from the compressed face, under an axial tension Nd
// (t, through the section's middle) besides the moment. The concrete works
// in the rectangular block 0.8 x deep at 0.85 fcd, its shortening 3.5 per
// mille at the compressed face; each layer's stress follows its strain.
struct Capacity {
  bool carries = false;  // false: the bars cannot even carry Nd
  Ext x;                 // depth of the neutral axis, cm
  Ext MRd;               // resisting moment about the tension bars, t.cm
};
Capacity bending_capacity(const Material& m, Ext b, Ext d, Ext As, Ext As2, Ext d2, Ext Nd);

// The stirrups of a web bw wide with effective depth d under the design
// shear VSd (t): the truss analogy at 45 degrees with the concrete's share
// Vc = 0.6 fctd bw d (NBR 6118 17.4.2.2, model I), and the minimum ratio
// 0.2 fctm / fywk (17.4.1.1.1).
struct StirrupNeed {
  Ext Vc;        // the concrete's share, t
  Ext truss;     // (VSd - Vc) / (0.9 d fywd), cm2/m (0 when Vc suffices)
  Ext minimum;   // the minimum ratio times bw, cm2/m
  Ext required;  // the larger of the two, cm2/m
  Ext VRd2;      // the struts' limit 0.27 (1 - fck/250) fcd bw d, t
};
StirrupNeed stirrups_needed(const Material& m, Ext VSd, Ext bw, Ext d);

// The shear a slab carries without stirrups, NBR 6118 19.4.1:
// VRd1 = tauRd k (1.2 + 40 rho1) bw d, tauRd = 0.25 fctd, k = 1.6 - d (m)
// and at least 1, rho1 = As / (bw d) and at most 0.02. In t.
Ext slab_shear_capacity(const Material& m, Ext bw, Ext d, Ext As);

}  // namespace engineering
