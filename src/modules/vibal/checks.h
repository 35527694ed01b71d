// The balcony beam's independent checks. The grid is solved a second time
// by the force method in extended precision (reference_grid.h); against that
// solution the rows compare the method's results at every node and member
// end, and the two supports' reactions against the loads. Its member-end
// forces then check the section (beam_section.h) at the worst ends in a
// stated concrete and steel (engineering/stated_material.h): bending with
// tension bars alone, the struts under shear and torsion, and the
// longitudinal steel of bending and torsion. Where the method's figures are
// off, the first row that says so carries the reference solution's tables;
// a section row not met says the height, or the bars, that would meet it.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "console/console.h"
#include "modules/engineering/material.h"
#include "modules/engineering/verification.h"
#include "modules/vibal/beam_section.h"
#include "modules/vibal/model.h"

namespace vibal {

// The reactions' share of the loads that may be left over, as a fraction of
// the sum of the loads' sizes.
constexpr double kEquilibriumTolerance = 0.01;
// A method's figure may differ from the reference by 1 % of the largest of
// its kind, and never less than half the table's last decimal.
constexpr double kReferenceShare = 0.01;
constexpr double kReferenceFloor = 0.005;
// Tables of the reference in full up to this many nodes; beyond, the first
// and the last kTableEnds nodes and members.
constexpr std::int32_t kTableFull = 400;
constexpr std::int32_t kTableEnds = 100;
// The tallest section a remedy looks at, cm.
constexpr int kTallestSection = 1000;

// The vertical reactions of the two supports, summed, t (positive against
// the loads), from the method's member table.
Ext support_reactions(const Model& m, const std::vector<Real>& D);

// The member end that asks the most of the section for each section row,
// with the section `h` cm high (B as typed), the grid solved again for it.
struct EndPick {
  std::int32_t member = 0;  // 0: none (no member asks anything)
  bool start = true;
  EndLoad f;
  long double measure = 0;  // |M|, the struts' ratio, or the longitudinal steel
};
struct SectionScan {
  bool solved = false;
  std::array<EndPick, 3> worst;  // bending, struts, longitudinal steel
};
SectionScan scan_section(const Model& m, const engineering::Material& mat, long double h);

// The three section rows (bending, struts, longitudinal steel) for the
// section b x h cm under the ends `scan` picked, without their remedies.
std::array<console::Verification, 3> section_rows(const engineering::Material& mat,
                                                  const std::string& material, long double b,
                                                  long double h, const SectionScan& scan);

// The smallest whole height in cm, from the typed one up to kTallestSection,
// with which section row `row` is met, the grid solved again for each height
// tried; none when no such height. `now` is the scan of the typed section.
std::optional<int> smallest_height(const Model& m, const engineering::Material& mat, int row,
                                   const SectionScan& now);

// The rows. Throws console::Fatal on an arithmetic fault.
void add_checks(engineering::Checks& rows, const Model& m, const std::vector<Real>& D);

// Hands the rows to the console (engineering::verify_all).
void verify(console::Console& con, const Model& m, const std::vector<Real>& D);

}  // namespace vibal
