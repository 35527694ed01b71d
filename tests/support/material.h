// A design material as the material dialogue leaves it: the answers and the
// constants derived from them.
#pragma once

#include "modules/engineering/material.h"

namespace support {

inline engineering::Material material(float fck, float grade, const char* type) {
  engineering::Material m;
  m.fck = fck;
  m.grade = grade;
  m.type = type;
  engineering::derive_constants(m);
  return m;
}

}  // namespace support
