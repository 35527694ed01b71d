// Connections (platform/sockets.h), on POSIX systems: poll's read hang-up.
#include "platform/sockets.h"

#include <poll.h>

namespace platform {

bool peer_has_closed(std::intptr_t socket) {
  pollfd p{static_cast<int>(socket), POLLRDHUP, 0};
  if (::poll(&p, 1, 0) != 1) return false;
  return (p.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0;
}

}  // namespace platform
