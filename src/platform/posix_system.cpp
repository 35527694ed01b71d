// Small services of the system (platform/system.h), on POSIX systems.
#include "platform/system.h"

#include <sys/random.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

// Each function wraps one system call and hands back a plain value; random bytes are gathered in a
// loop, because one call may deliver fewer than asked.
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
  // The last byte stays zero, so even a truncated name is terminated.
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
  // Fills the caller's own struct, not a shared static one.
  localtime_r(&t, &tm);
  return tm;
}

}  // namespace platform
