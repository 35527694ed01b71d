#include "modules/tanque/tanque.h"

namespace tanque {

void run(console::Console& con) { (void)con; }

}  // namespace tanque
