// The console's fatal errors: raised where a checked operation fails, told by
// the failing statement's offset in the loaded program.
#include "console/fatal.h"

#include "platform/image.h"

namespace console {

// The failing statement is told by its offset in the loaded file, so that
// the same statement gives the same number from run to run.
void fatal(int code, const void* return_address, bool off_screen) {
  throw Fatal{code, platform::code_offset(return_address), off_screen};
}

__attribute__((noinline)) void fatal_here(int code) {
  fatal(code, __builtin_return_address(0));
}

}  // namespace console
