#include "modules/vibal/vibal.h"

namespace vibal {

void run(console::Console& con) { (void)con; }

}  // namespace vibal
