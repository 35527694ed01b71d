// The concrete and steel that the checks state for a design that asks for no
// material (the balcony beam): C20 and CA-50 unless the command line names
// others (--balcao-fck, --balcao-aco). Set once when a run starts and read by
// the checks, which say in their rows which material they used.
#pragma once

#include <string>

#include "modules/engineering/material.h"

namespace engineering {

struct StatedMaterial {
  int fck_mpa = 20;  // concrete class, C20 to C50 (the rules of NBR 6118's first group)
  int grade = 50;    // steel CA-25, CA-50 or CA-60
};

inline constexpr int kStatedFckLow = 20;
inline constexpr int kStatedFckHigh = 50;

// Whether a steel grade is one the checks know: 25, 50 or 60.
bool known_steel_grade(int grade);

void set_stated_material(StatedMaterial s);
StatedMaterial stated_material();

// The design material of the program's own scale: fck in kg/cm2 (10 to the
// MPa), the grade, mild steel ("a") for CA-25 and CA-50, cold-worked ("b")
// for CA-60, with the derived constants.
Material design_material(StatedMaterial s);

// "C20 CA-50".
std::string material_name(StatedMaterial s);

}  // namespace engineering
