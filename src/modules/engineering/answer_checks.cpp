// The answers' refusals shared by several modules.
#include "modules/engineering/answer_checks.h"

#include "console/numtext.h"

namespace engineering {

std::string refusal_unless_positive(const char* name, console::Real value) {
  if (value > 0) return {};
  return std::string(name) + " = " + console::typed_text(value) + " nao aceito: deve ser maior que zero";
}

}  // namespace engineering
