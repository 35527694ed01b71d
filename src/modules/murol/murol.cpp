#include "modules/murol/murol.h"

namespace murol {

void run(console::Console& con) { (void)con; }

}  // namespace murol
