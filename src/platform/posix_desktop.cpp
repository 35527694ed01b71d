// The desktop's start on POSIX systems: a desktop entry names the options
// to start with, so the program never takes itself for a desktop start.
#include "platform/desktop.h"

#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <string>

namespace platform {

bool started_from_desktop() { return false; }

bool graphic_desktop_present() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
    const char* v = std::getenv(name);
    if (v != nullptr && *v != '\0') return true;
  }
  return false;
}

void leave_console() {}

// The desktop's own documents folder (XDG_DOCUMENTS_DIR of user-dirs.dirs,
// as xdg-user-dir DOCUMENTS reads it) when it names one, else
// $HOME/Documentos; empty without a home folder. It may not exist yet.
std::filesystem::path documents_folder() {
  const char* home = std::getenv("HOME");
  if (home == nullptr || *home != '/') return {};
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const std::string dirs = (config != nullptr && *config == '/' ? std::string(config)
                                                                  : std::string(home) + "/.config") +
                           "/user-dirs.dirs";
  // Lines as XDG_DOCUMENTS_DIR="$HOME/Documentos": an absolute path or one
  // under $HOME, in double quotes; the folder of the home itself means none.
  std::ifstream in(dirs);
  for (std::string line; std::getline(in, line);) {
    const std::string key = "XDG_DOCUMENTS_DIR=\"";
    if (line.rfind(key, 0) != 0) continue;
    const std::size_t end = line.find('"', key.size());
    if (end == std::string::npos) break;
    std::string path = line.substr(key.size(), end - key.size());
    if (path.rfind("$HOME", 0) == 0) path = home + path.substr(5);
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    if (!path.empty() && path.front() == '/' && path != home) return path;
    break;
  }
  return std::string(home) + "/Documentos";
}

void tell_on_desktop(const std::string&, const std::string&) {}

bool open_in_browser(const std::string&) { return false; }

}  // namespace platform
