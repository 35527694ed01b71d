#include "modules/sapil/sapil.h"

namespace sapil {

void run(console::Console& con) { (void)con; }

}  // namespace sapil
