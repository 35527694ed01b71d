// What the POSIX implementations share about noted quit requests
// (platform/signals.h): the pipe a request makes readable, for the waits
// for input to watch beside their own stream.
#pragma once

namespace platform::posix {

// The read end of the pipe that becomes readable at the first quit request
// (and stays so); -1 while requests are not noted.
int quit_wake_handle();

// Waits until `fd` can be read or a quit request came; false at a quit
// request (noted with note_quit_requests).
bool wait_readable_or_quit(int fd);

}  // namespace platform::posix
