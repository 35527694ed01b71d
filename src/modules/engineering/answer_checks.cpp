// Checks of typed quantities.
#include "modules/engineering/checks.h"

#include "console/numtext.h"

namespace engineering {

std::string check_positive(const char* name, console::Real value) {
  if (value > 0) return {};
  return std::string(name) + " = " + console::typed_text(value) + " nao aceito: deve ser maior que zero";
}

}  // namespace engineering
