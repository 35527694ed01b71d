// The program's standard streams (platform/streams.h), on POSIX systems.
#include "platform/streams.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "platform/posix_quit.h"

namespace platform {

// Moves bytes through raw descriptors, retrying calls that a signal interrupted; reading first
// waits in wait_readable_or_quit, so a noted quit request looks like the end of the input, while
// writing does not watch for one.
void use_binary_standard_streams() {}

bool input_ready(int stream) {
  pollfd p{stream, POLLIN, 0};
  return ::poll(&p, 1, 0) > 0;
}

std::size_t read_some(int stream, void* buffer, std::size_t size) {
  for (;;) {
    if (!posix::wait_readable_or_quit(stream)) return 0;
    const ssize_t n = ::read(stream, buffer, size);
    if (n < 0 && errno == EINTR) continue;
    return n > 0 ? static_cast<std::size_t>(n) : 0;
  }
}

bool write_all(int stream, const void* bytes, std::size_t size) {
  const char* p = static_cast<const char*>(bytes);
  std::size_t done = 0;
  while (done < size) {
    const ssize_t w = ::write(stream, p + done, size - done);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    // A write may take only part: 10 of 25 bytes leaves 15, from offset 10.
    done += static_cast<std::size_t>(w);
  }
  return true;
}

}  // namespace platform
