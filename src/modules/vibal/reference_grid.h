// The balcony beam solved a second time, apart from the method, for its
// independent checks: by the force method in extended precision. The beam is
// taken as a cantilever built in at node 1 and free at node N; the far
// support's three actions on it (the vertical force Z and the moments MX and
// MY about the plan axes) are the redundants. For given redundants, statics
// gives every member's end forces exactly, and the member's own flexibility
// (bending EI, torsion GJ, no shear deformation: the member of the stiffness
// method) carries the rotations and the deflection from node to node. The
// three redundants are those that bring the free end back to zero: four walks
// along the beam (the loads alone, then each redundant alone) give the 3 by 3
// flexibility, solved with pivoting. The solution is that of the method's
// equations K D = F, but no equation system of the beam's size is formed:
// time grows with the node count, memory not at all, and the accuracy does
// not fall with the number of members as an elimination's does.
//
// Signs as in the method's member table: end forces are the member-end
// actions on the member (Ta, Tb along the member, Ma, Mb about the
// horizontal axis (-s, c) square to it, Va, Vb along desZ, positive along
// the loads); node displacements rotX, rotY (rad) and desZ (m).
#pragma once

#include <cstdint>
#include <functional>

#include "modules/vibal/model.h"

namespace vibal {

// The section of the reference, in t and m: the model's constants computed
// again from B and H (J = 0.23 H B^3, I = 0.083 B H^3, E = 2000000 t/m2,
// G = 0.4 E).
struct ReferenceSection {
  long double EI = 0, GJ = 0;
};
ReferenceSection reference_section(long double B, long double H);

struct NodeMotion {
  long double rotX = 0, rotY = 0, desZ = 0;
};

struct MemberActions {
  long double Ta = 0, Ma = 0, Va = 0;
  long double Tb = 0, Mb = 0, Vb = 0;
};

struct ReferenceGrid {
  bool solved = false;  // false: the flexibility was singular or a value left the range
  long double Z = 0, MX = 0, MY = 0;  // the far support's actions on the beam, t and tm
  // What is left of the far support's displacements by the redundants as
  // found, against those of the loads alone: 0 for an exact solution.
  long double closure = 0;
};

// Solves the grid of `m` with the section `s`.
ReferenceGrid solve_reference(const Model& m, const ReferenceSection& s);

// Walks the solved beam from node 1: for each member j = 1..N-1, in order,
// its end forces and the displacements of its end node j + 1.
using ReferenceVisit = std::function<void(std::int32_t j, const MemberActions&, const NodeMotion&)>;
void walk_reference(const Model& m, const ReferenceSection& s, const ReferenceGrid& g,
                    const ReferenceVisit& visit);

}  // namespace vibal
