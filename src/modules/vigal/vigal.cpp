#include "modules/vigal/vigal.h"

namespace vigal {

void run(console::Console& con) { (void)con; }

}  // namespace vigal
