// The stated concrete and steel.
#include "modules/engineering/stated_material.h"

namespace engineering {

namespace {
// Holds C20 and CA-50 from the member defaults until set_stated_material replaces it, so a read
// before any set still gives a usable material.
StatedMaterial current;
}  // namespace

bool known_steel_grade(int grade) { return grade == 25 || grade == 50 || grade == 60; }

void set_stated_material(StatedMaterial s) { current = s; }

StatedMaterial stated_material() { return current; }

Material design_material(StatedMaterial s) {
  Material m;
  m.fck = Real(Ext(10) * s.fck_mpa);
  m.grade = Real(Ext(s.grade));
  m.type = s.grade == 60 ? "b" : "a";
  // Comes last because the constants follow from the strength, grade and type set above; C20
  // enters as 200 kg/cm2.
  derive_constants(m);
  return m;
}

std::string material_name(StatedMaterial s) {
  return "C" + std::to_string(s.fck_mpa) + " CA-" + std::to_string(s.grade);
}

}  // namespace engineering
