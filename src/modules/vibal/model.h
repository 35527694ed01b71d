// The balcony beam as a plane grid: nodes in plan, straight members between
// consecutive nodes, both end nodes built in, vertical loads at the interior
// nodes. Three degrees of freedom per node, in this order: rotX (rotation
// about the plan x axis), rotY (about the plan y axis), desZ (vertical
// displacement, positive along a positive load).
//
// Units: lengths in m (the section is typed in cm), forces in t, moments in
// tm, stiffness in t/m. Tables keep index 0, which holds no node or member;
// equation number 0 stands for a restrained degree of freedom.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "console/real.h"

namespace vibal {

using console::Ext;
using console::Real;

// The largest node count: every whole number up to it is held exactly by a
// single-precision answer, so the typed count is the count used. The tables
// and the banded equations take about 224 bytes a node (some 3.8 GB at this
// count); a count whose tables cannot be allocated is refused at its question.
// A build may set a lower bound (the fuzzers do, to stay in their memory).
#ifndef PRUMO_VIBAL_MAX_NODES
#define PRUMO_VIBAL_MAX_NODES 16777215
#endif
constexpr std::int32_t kMaxNodes = PRUMO_VIBAL_MAX_NODES;
constexpr std::int32_t kMinNodes = 3;  // two supports and one loaded node

struct Model {
  bool printer = false;  // the results also go to the printer
  std::string name;      // beam name, shown in the report title
  Real n;                // node count as typed (a whole number from 3 to kMaxNodes)
  std::int32_t N = 0;    // the count as a table size; it numbers the far support
  std::int32_t neq = 0;  // free degrees of freedom: the equations

  std::vector<Real> x, y;  // node coordinates in plan, m; index 0..N
  std::vector<Real> P;     // load at each node, t; 0 at the supports
  Real xmax;               // largest x, never below 0; scales the sketch

  // Equation number of degree of freedom k (1 rotX, 2 rotY, 3 desZ) of node
  // i, or 0 when it is restrained; ID[i][0] is unused.
  std::vector<std::array<std::int32_t, 4>> ID;

  // Member j runs from node j to node j + 1, j = 1..N-1.
  std::vector<Real> cx, cy;  // direction cosines in plan
  std::vector<Real> L;       // length, m
  // Equation numbers of the six end degrees of freedom of member j: MC[j][1..3]
  // at its start node, MC[j][4..6] at its end node; MC[j][0] is unused.
  std::vector<std::array<std::int32_t, 7>> MC;

  Real B, H;                   // section width and height: typed in cm, kept in m
  std::string B_text, H_text;  // string forms of the typed B and H, for the sketch caption
  Real E = 2000000;            // modulus of elasticity, t/m2
  Real J, I;                   // torsion constant and second moment of area of the one section, m4
};

// Sizes the node and member tables for N nodes, all entries 0.
void size_tables(Model& m, std::int32_t N);

// Supports at nodes 1 and N; the free degrees of freedom numbered 1..neq
// node by node, in the order rotX, rotY, desZ.
void number_equations(Model& m);

// Length, direction cosines and end codes of every member.
void build_members(Model& m);

// The section of B x H cm: B and H in m, J = (H 0.23) B^3 and
// I = (B 0.083) H^3, as kept.
struct Section {
  Real B, H, J, I;
};
Section section_of(Real B_cm, Real H_cm);

// The section constants of the typed B and H (cm) into the model; the string
// forms of the typed values are kept first.
void section_constants(Model& m);

// The load P(i) of each interior node on its desZ equation; the rotations of
// the node carry none. F is indexed 0..neq and starts at 0.
void build_loads(const Model& m, std::vector<Real>& F);

}  // namespace vibal
