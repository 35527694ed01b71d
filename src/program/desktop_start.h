// A start from the desktop (prumo.exe double-clicked on Windows): the window,
// with the session's memorial and key record kept in the user's documents
// folder under the date and time, and a word at the end on where they are.
#pragma once

#include <string>
#include <vector>

namespace program {

struct DesktopStart {
  bool active = false;                 // the program was started from the desktop
  std::vector<std::string> arguments;  // the command line to run in its place
  std::string told;                    // what to tell once the window has closed
};

// For a program started from the desktop with no option, where the window is
// built: `--janela --pdf DOCS/prumo-DATE.pdf --record DOCS/prumo-DATE.keys`,
// DATE the local date and time (2027-01-03-114512). Otherwise not active.
DesktopStart desktop_start(const std::vector<std::string>& arguments, bool window_built);

}  // namespace program
