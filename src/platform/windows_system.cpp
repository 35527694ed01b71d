// Small services of the system (platform/system.h), on Windows.
#include "platform/system.h"

#include <windows.h>
// After windows.h, which it needs.
#include <bcrypt.h>

#include <algorithm>
#include <cstdlib>

namespace platform {

bool random_bytes(void* buffer, std::size_t size) {
  auto* p = static_cast<unsigned char*>(buffer);
  while (size > 0) {
    // Pieces of at most 1 MiB, because the call counts in a 32-bit ULONG and size_t may be wider.
    // A size of 0 succeeds without a call; on failure the pieces already filled stay in the
    // buffer.
    const ULONG n = static_cast<ULONG>(std::min<std::size_t>(size, 1u << 20));
    if (!BCRYPT_SUCCESS(BCryptGenRandom(nullptr, p, n, BCRYPT_USE_SYSTEM_PREFERRED_RNG))) return false;
    p += n;
    size -= n;
  }
  return true;
}

std::string host_name() {
  char name[256] = {};
  DWORD size = sizeof name;
  if (!GetComputerNameExA(ComputerNameDnsHostname, name, &size)) return "";
  return name;
}

std::tm utc_time(std::time_t t) {
  std::tm tm{};
  // Microsoft's gmtime_s takes the result first, the reverse of C11's order.
  gmtime_s(&tm, &t);
  return tm;
}

std::tm local_time(std::time_t t) {
  std::tm tm{};
  localtime_s(&tm, &t);
  return tm;
}

}  // namespace platform
