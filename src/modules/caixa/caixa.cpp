#include "modules/caixa/caixa.h"

namespace caixa {

void run(console::Console& con) { (void)con; }

}  // namespace caixa
