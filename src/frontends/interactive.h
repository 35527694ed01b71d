// The interactive front end of this build, on the program's own terminal:
// the terminal through curses (terminal/) on POSIX systems, the console
// (wincon/) on Windows. src/frontends/CMakeLists.txt builds the one the
// system has; program/build.h says whether there is one.
#pragma once

#include <memory>

#include "frontends/front_end.h"

namespace frontends {

// Takes over the terminal on standard input and output. Throws
// std::runtime_error, with a one-line message for the user, when there is
// none or it cannot show the screen.
std::unique_ptr<FrontEnd> open_interactive();

}  // namespace frontends
