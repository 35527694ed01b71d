// Connections (platform/sockets.h), on Windows: Winsock's poll, and a look
// at the next byte when it says there is one.
#include "platform/sockets.h"

#include <winsock2.h>

namespace platform {

bool peer_has_closed(std::intptr_t socket) {
  const SOCKET s = static_cast<SOCKET>(socket);
  WSAPOLLFD p{s, POLLRDNORM, 0};
  if (WSAPoll(&p, 1, 0) != 1) return false;
  if ((p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) return true;
  if ((p.revents & POLLRDNORM) == 0) return false;
  // Readable: the other end's close when nothing is left to read before it.
  // The poll said a read would not wait, so the look does not either.
  char c;
  return ::recv(s, &c, 1, MSG_PEEK) == 0;
}

}  // namespace platform
