// The desktop's start on POSIX systems: a desktop entry names the options
// to start with, so the program never takes itself for a desktop start.
#include "platform/desktop.h"

namespace platform {

bool started_from_desktop() { return false; }

void leave_console() {}

std::filesystem::path documents_folder() { return {}; }

void tell_on_desktop(const std::string&, const std::string&) {}

}  // namespace platform
