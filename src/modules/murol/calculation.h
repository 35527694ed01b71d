// The L-shaped cantilever retaining wall, per metre of wall: Coulomb earth
// thrust with backfill slope and surcharge, the stem thickness, the stepwise
// search of the base against sliding, resultant position and soil pressure,
// and the stem and toe reinforcement with their shear stresses.
//
// Units: lengths in m (the section design in cm), forces in t, moments in tm
// (t.cm inside the section design), pressures in t/m2, angles in degrees,
// steel areas in cm2/m, shear stresses in kg/cm2.
#pragma once

#include <string>

#include "console/real.h"
#include "modules/engineering/answer_checks.h"
#include "modules/engineering/material.h"

namespace murol {

using console::Ext;
using console::Real;

// The answers of the dialogue.
struct Answers {
  Real phi;    // friction angle of the soil, degrees
  Real gamma;  // unit weight of the soil, t/m3
  Real sadm;   // allowable soil pressure, t/m2
  Real H;      // wall height, m
  Real i;      // backfill slope, degrees (negative: falling away from the wall)
  Real SC;     // surcharge on the backfill, t/m2
  engineering::Material material;  // fck, grade and type with the derived constants
};

// Distance from a face to the bars, cm.
constexpr double kCover = 5;

// Earth thrust, stem moment and stem thickness.
struct Thrust {
  Real hp;   // equivalent height h': the wall plus the surcharge as soil, m
  Real rad;  // radians per degree, from 3.1416
  Real Ka;   // Coulomb active coefficient
  Real Ea;   // earth thrust, t/m
  Real M;    // moment at the foot of the stem, rounded to 0.01 tm/m
  Real t;    // stem thickness at its foot, also the base slab thickness, m
  Real Cor;  // thrust rounded to 0.01 t/m
};

Thrust earth_thrust(const Answers& in);

// The radians per degree of the thrust: 3.1416 / 180, stored. It is a
// little larger than pi / 180, so the cosine of a slope just above -90
// degrees is already negative.
Real degree_factor();

// What the Coulomb coefficient takes the square roots of: the product
// sin(phi) sin(phi - i), and cos(i), in the thrust's own arithmetic. The
// coefficient exists only when both are at least zero; with cos(i) zero it is
// zero for every wall.
struct CoulombRoots {
  Ext friction;  // sin(rad phi) sin(rad (phi - i))
  Ext slope;     // cos(rad i)
};
CoulombRoots coulomb_roots(Real rad, Real phi, Real i);

// The base dimensions found by the search, with the figures of its last pass.
struct Base {
  Real Lt;  // toe, front edge to the front face of the stem, m
  Real Lh;  // heel, back face of the stem to the back edge, m
  Real B;   // base width, m
  Real Ws, Wst, Wb, N;  // soil and surcharge over the heel, stem, slab, total; t/m
  Real Mr;              // resisting moment about the front edge, tm/m
  Real ST;              // safety against overturning, cut to 0.01
  Real SE;              // safety against sliding, cut to 0.01
  Real u, e, Me, W;     // resultant from the front edge, eccentricity, its moment, modulus
  Real sigma1, sigma2;  // soil pressure at the front and the back edge, whole t/m2
  int passes = 0;            // passes run, the last one included
  int heel_steps = 0;        // passes that widened the heel (sliding)
  int widen_steps = 0;       // passes that widened the base alone (resultant)
  int toe_steps = 0;         // passes that widened the toe (soil pressure)
  bool converged = false;    // false: the pass bound was reached
  Real L1, PC, L3, D;        // shown toe, stem, heel and end thickness, m
};

// Passes after which the search gives up: the soil pressure no longer falls
// below the allowable one however wide the base becomes.
constexpr int kMaxPasses = 10000;

Base base_search(const Answers& in, const Thrust& th);

// One strip 1 m wide designed at the ultimate limit state.
struct SectionDesign {
  Real d, a;     // effective depth, distance between the layers, cm
  Real k;        // reduced moment
  bool single = true;
  Real xi, z, eps, sigma;  // single branch: depth ratio, lever arm, strain, stress
  Real Asmin;              // single branch: 0.15 % of b.h
  Real Mlim, dM;           // double branch: limit moment and its excess, t.cm
  Real As;                 // tension steel, cm2/m
};

SectionDesign section_design(const engineering::Material& m, Real Md, Real b, Real h);
// Nominal shear stress in kg/cm2 of a force V in t on a b by h section in cm.
Real shear_stress(Real V, Real b, Real h);

struct Reinforcement {
  Real Md_stem, Md_toe;  // design moments, t.cm/m
  SectionDesign stem, toe;
  Real n1;     // fixed area, cm2/m
  Real n2;     // stem tension steel, rounded to 0.01
  Real n3;     // toe tension steel, rounded to 0.01
  Real tau_w;  // stem shear stress, rounded to 0.01
  Real tau_b;  // toe shear stress at the face of the stem, rounded to 0.01
};

Reinforcement reinforce(const engineering::Material& m, const Thrust& th, const Base& base);

struct Results {
  Thrust thrust;
  Base base;
  Reinforcement steel;
};

// The whole calculation; the steel is left at zero when the search failed.
Results calculate(const Answers& in);

// The answers' refusals: an empty text when accepted, otherwise the one-line
// message shown before the question is asked again.
std::string refusal_of_friction_angle(Real phi);
// Above zero, in the words the tank modules also use.
using engineering::refusal_unless_positive;
std::string refusal_of_slope(Real i, Real phi);
// fck and the steel grade: above zero, and so are their design values.
std::string refusal_of_concrete(Real fck);
std::string refusal_of_steel(Real grade);
std::string refusal_of_steel_type(const std::string& type);
// A wall whose stem moment rounds to nothing or whose stem is not thicker
// than twice the cover is too low for this design.
std::string refusal_of_wall_height(const Answers& in);

}  // namespace murol
