// The terminal on the standard streams (platform/terminal.h), on POSIX
// systems: termios for the modes, a pipe for the wake-up, poll for the wait.
#include "platform/terminal.h"

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

namespace {

// The modes found by save_terminal_modes; written before any handler that
// restores them is installed.
struct termios g_saved_modes;
bool g_have_modes = false;
// The wake-up pipe: a signal handler writes to [1], the wait watches [0].
int g_wake[2] = {-1, -1};

}  // namespace

bool standard_streams_are_terminal() { return isatty(STDIN_FILENO) && isatty(STDOUT_FILENO); }

std::string locale_character_set() {
  const char* set = nl_langinfo(CODESET);
  return set != nullptr ? set : "";
}

bool save_terminal_modes() {
  g_have_modes = tcgetattr(STDIN_FILENO, &g_saved_modes) == 0;
  return g_have_modes;
}

// Only async-signal-safe calls from here to the end of write_to_terminal.
void restore_terminal_modes() {
  if (g_have_modes) tcsetattr(STDIN_FILENO, TCSANOW, &g_saved_modes);
}

void write_to_terminal(const char* bytes, std::size_t size) {
  if (size == 0) return;
  const ssize_t n = write(STDOUT_FILENO, bytes, size);
  (void)n;
}

bool open_wake_up() {
  if (pipe(g_wake) != 0) return false;
  for (int fd : g_wake) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
  for (int fd : g_wake) fcntl(fd, F_SETFD, FD_CLOEXEC);
  return true;
}

void close_wake_up() {
  for (int& fd : g_wake) {
    if (fd >= 0) close(fd);
    fd = -1;
  }
}

void wake_up() {
  const int saved = errno;
  if (g_wake[1] >= 0) {
    const ssize_t n = write(g_wake[1], "!", 1);
    (void)n;
  }
  errno = saved;
}

InputWait wait_for_input() {
  pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {g_wake[0], POLLIN, 0}};
  const int n = poll(fds, 2, -1);
  if (n < 0) return errno == EINTR ? InputWait::kInterrupted : InputWait::kClosed;
  if (fds[1].revents != 0) {
    char buf[16];
    while (read(g_wake[0], buf, sizeof buf) > 0) {
    }
    return InputWait::kWokenUp;
  }
  if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) return InputWait::kClosed;
  // Readable with nothing to read: the end of the input.
  int waiting = 0;
  if ((fds[0].revents & POLLIN) && ioctl(STDIN_FILENO, FIONREAD, &waiting) == 0 && waiting == 0)
    return InputWait::kClosed;
  return InputWait::kInput;
}

}  // namespace platform
