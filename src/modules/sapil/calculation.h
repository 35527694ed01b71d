// Calculation of the continuous footing under a row of columns: centring of
// the loads, moment and shear along the footing, the deflection rule for the
// beam height, the footing width and heights, the slab bars, the beam bars
// and stirrups, and the points of the cross-section sketch.
//
// Lengths along the footing in m (measured from the start of the footing),
// cross-section dimensions in cm, loads in t, moments in tm; inside the
// section design t, cm and t*cm. Every quantity named by the engineering is
// stored as a console::Real; the sub-expressions of one formula are not.
// Nothing here prints.
#pragma once

#include <array>
#include <string>

#include "console/real.h"
#include "modules/engineering/bars.h"
#include "modules/engineering/material.h"

namespace sapil {

using console::Ext;
using console::Real;

constexpr int kMaxColumns = 10;  // the column tables hold 10 columns
constexpr int kThickestPlainBar = 7;  // "3/4": a thicker beam bar makes the beam higher
// The footing lays its slab bars and stirrups down to 10 cm apart (the lever
// beam keeps 12 cm).
constexpr int kMinBarSpacing = 10;

// The column tables, the accumulated sums and the centring.
// The largest sum of the column distances, m. The stations 0.1 m
// apart are summed in single precision: far beyond this their sum would
// stop advancing (from about 2 000 km it never does), and the diagram would
// no longer be a drawing of a footing.
constexpr int kMaxRun = 1000;

// The largest moment (tm) or shear (t) the diagram of a footing may show.
constexpr int kMaxForce = 10000;

struct Footing {
  int n = 0;                                    // columns in the tables
  std::array<Real, kMaxColumns + 1> P{};        // P[1..n], column loads, t
  std::array<Real, kMaxColumns + 1> a{};        // a[1..n], spacings as typed, m
  std::array<Real, kMaxColumns + 1> s{};        // s[0..n], positions, m; s[0] = 0
  Real Lmax;        // largest spacing, m
  Real L0;          // given length, the sum of the spacings, m
  Real moment_sum;  // sum of s(i) P(i) about the start of the given length, tm
  Real Ptot;        // total load, t
  Real xR;          // position of the load resultant on the given length, m
  Real L;           // footing length after centring, m
  Real front;       // start of the footing to column 1, m
  Real rear;        // last column to the end of the footing, m
  Real span;        // first to last column, L0 - a(1), m
  Real qv;          // uniform soil reaction per metre, t/m
};

// Adds column n + 1 to the tables and the sums (positions on the given length).
void add_column(Footing& f, Real P, Real a);
// Lengthens the footing at one end so that the resultant falls at its middle,
// and sets L, the front and rear segments, the span and qv.
void centre(Footing& f);

struct SectionForces {
  Real M;  // tm, positive with the bottom face in tension
  Real V;  // t, positive when the net force left of the section acts upwards
};
// Moment and shear at station x: soil reaction upwards over [0, x], each
// column standing at or before x downwards.
SectionForces section_forces(const Footing& f, Real x);

// Calls fn(x) at every station: x from 0 by 0.1 m, held in single precision,
// as long as x <= L.
template <class Fn>
void for_each_station(const Footing& f, Fn fn) {
  for (Real x = 0; x <= f.L; x += 0.1) fn(x);
}

struct Maxima {
  Real Mmax;  // largest |M| over the stations, tm
  Real Vmax;  // largest |V| over the stations, t
  Real vmax;  // the larger of the two, which sets the diagram's scale
};
Maxima maxima(const Footing& f);

// Beam height in cm by the deflection rule (span Lmax, reaction qv, width lv).
Real deflection_height(Real Lmax, Real qv, Real lv);

// Slab width in cm: the bearing area over the length, at least 60 cm.
Real slab_width(Real area, Real L);

// Footing width and heights, with the beam raised to the slab width.
struct Dimensions {
  Real area;  // required bearing area, m2
  Real bs;    // slab width, cm
  Real d;     // effective depth of the slab at the beam face, cm
  Real hs;    // slab height at the beam face, cm
  Real hd;    // slab height at the slab edge, cm
  Real hv;    // beam height, cm
  // Texts of the result screen.
  std::string bs_text, hs_text, hd_text, hv_text, lv_text, cf_text;
};
Dimensions footing_dimensions(Real Ptot, Real sadm, Real L, Real lv, Real cf, Real hv);

// The beam section under the design moment Md: tension and compression steel.
struct SectionDesign {
  Real h, d, a;      // height, effective depth, distance between the layers, cm
  Real k;            // reduced moment
  bool doubly;       // true when k exceeds mulim
  Real xi, z, es;    // single reinforcement: depth ratio, lever arm (cm), strain (per mille)
  Real Mlim, dM;     // double reinforcement: limit moment and excess, t*cm
  Real sigma;        // stress of the tension steel, t/cm2
  Real sigma2;       // stress of the compression steel, t/cm2
  Real Asmin;        // minimum steel, cm2
  Real As, As2;      // tension and compression steel, cm2
  Real Ar;           // required area: the larger of the two
};
SectionDesign design_section(const engineering::Material& m, Real Md, Real bw, Real h, Real cf);

// Slab bars, then the beam bars with the height increase, then the stirrups.
struct Reinforcement {
  bool solved = false;  // false when a bar selection ran past the bar table
  Real T, Asl;          // slab tension (t) and transverse steel per metre (cm2)
  std::string slab_bar, slab_spacing_text;
  Real Md;              // t*cm
  SectionDesign section;  // the last section designed
  int beam_row = 0;
  std::string beam_bar, count_text;
  Real hv;              // final beam height, cm
  std::string hv_text;
  Real Vd, fs, Asw;     // design shear (t), stirrup steel stress (t/cm2), area (cm2)
  std::string stirrup_bar, stirrup_spacing_text;
};
Reinforcement reinforce(const engineering::Material& m, const Maxima& mx, const Dimensions& dim,
                        Real lv, Real cf);

// The 34 points of the cross-section sketch, already in pixels.
struct Sketch {
  Real Hmax;  // cm
  Real ky;    // pixels per cm, vertically
  Real kx;    // pixels per cm, horizontally
  Real b;     // drawn beam width b', cm
  Real h;     // drawn beam height h', cm
  std::array<Real, 35> X{};  // X[1..34]
  std::array<Real, 35> z{};  // z[1..34]
};
Sketch sketch_points(Real bs, Real hs, Real hd, Real hv, Real lv, Real cf);

}  // namespace sapil
