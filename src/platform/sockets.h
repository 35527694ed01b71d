// Connections the web server holds, beyond what its network library asks of
// the system.
#pragma once

#include <cstdint>

namespace platform {

// Whether the other end of a connected socket (the system's handle) has
// closed its side or the connection has failed, even while data it sent
// before is still unread here. Does not wait.
bool peer_has_closed(std::intptr_t socket);

}  // namespace platform
