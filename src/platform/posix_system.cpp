// Small services of the system (platform/system.h), on POSIX systems.
#include "platform/system.h"

#include <sys/random.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>

namespace platform {

bool random_bytes(void* buffer, std::size_t size) {
  auto* p = static_cast<unsigned char*>(buffer);
  std::size_t got = 0;
  while (got < size) {
    const ssize_t n = getrandom(p + got, size - got, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    got += static_cast<std::size_t>(n);
  }
  return true;
}

std::string host_name() {
  char name[256] = {};
  if (gethostname(name, sizeof name - 1) != 0) return "";
  return name;
}

std::tm utc_time(std::time_t t) {
  std::tm tm{};
  gmtime_r(&t, &tm);
  return tm;
}

std::tm local_time(std::time_t t) {
  std::tm tm{};
  localtime_r(&t, &tm);
  return tm;
}

std::string documents_folder() {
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

}  // namespace platform
