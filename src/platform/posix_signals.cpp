// Signals (platform/signals.h), on POSIX systems through sigaction.
#include "platform/signals.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iterator>

#include "platform/posix_quit.h"

namespace platform {

namespace {

// Routes the quit and crash signals through sigaction in two independent pairs:
// install_signal_handlers with remove_signal_handlers, and note_quit_requests with
// stop_noting_quit_requests. Each pair saves what it replaced in arrays of its own, so when both
// are in use they must be undone in reverse order. A noted request is recorded in g_quit and
// written to a pipe, and wait_readable_or_quit polls that pipe beside the caller's descriptor.
constexpr int kQuitSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGQUIT};
struct sigaction g_old_quit[std::size(kQuitSignals)];
struct sigaction g_old_crash[std::size(kCrashSignals)];

// The noted quit requests: the first signal, and the pipe it makes readable.
volatile sig_atomic_t g_quit = 0;
int g_quit_pipe[2] = {-1, -1};
struct sigaction g_old_noted[std::size(kQuitSignals)];

void on_noted_quit(int sig) {
  if (g_quit != 0) {
    // The mask set in note_quit_requests blocks this signal while the handler runs, so the raised
    // one stays pending and takes its default action on return.
    raise_again(sig);
    return;
  }
  g_quit = sig;
  // The write may change errno, which the interrupted code could be about to read.
  const int saved = errno;
  const ssize_t n = ::write(g_quit_pipe[1], "!", 1);
  (void)n;
  errno = saved;
}

}  // namespace

namespace posix {

int quit_wake_handle() { return g_quit_pipe[0]; }

bool wait_readable_or_quit(int fd) {
  for (;;) {
    if (g_quit != 0) return false;
    if (g_quit_pipe[0] < 0) return true;
    // A signal landing after the g_quit test still ends this poll, because the handler's byte is
    // never drained from the pipe.
    pollfd fds[2] = {{fd, POLLIN, 0}, {g_quit_pipe[0], POLLIN, 0}};
    const int n = ::poll(fds, 2, -1);
    if (n < 0 && errno == EINTR) continue;
    if (fds[1].revents != 0) return false;
    return true;  // readable, at its end, or an error the read will tell
  }
}

}  // namespace posix

void note_quit_requests() {
  if (g_quit_pipe[0] >= 0) return;
  if (::pipe(g_quit_pipe) != 0) return;  // requests then end the program as before
  // Non-blocking, so the handler's write cannot hang; both ends exist before the handler that uses
  // them is installed.
  for (int fd : g_quit_pipe) {
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
  }
  g_quit = 0;
  struct sigaction sa;
  std::memset(&sa, 0, sizeof sa);
  sigemptyset(&sa.sa_mask);
  for (int s : kQuitSignals) sigaddset(&sa.sa_mask, s);
  sa.sa_handler = on_noted_quit;
  sa.sa_flags = SA_RESTART;
  for (std::size_t i = 0; i < std::size(kQuitSignals); ++i) sigaction(kQuitSignals[i], &sa, &g_old_noted[i]);
}

void stop_noting_quit_requests() {
  if (g_quit_pipe[0] < 0) return;
  // The handlers go back first, so a later request cannot write to a closed descriptor; g_quit
  // keeps its value for quit_requested.
  for (std::size_t i = 0; i < std::size(kQuitSignals); ++i) sigaction(kQuitSignals[i], &g_old_noted[i], nullptr);
  for (int& fd : g_quit_pipe) {
    ::close(fd);
    fd = -1;
  }
}

int quit_requested() { return static_cast<int>(g_quit); }

void install_signal_handlers(SignalHandler on_quit, SignalHandler on_crash) {
  struct sigaction sa;
  std::memset(&sa, 0, sizeof sa);
  sigemptyset(&sa.sa_mask);
  sa.sa_handler = on_quit;
  sa.sa_flags = SA_RESTART;
  for (std::size_t i = 0; i < std::size(kQuitSignals); ++i) sigaction(kQuitSignals[i], &sa, &g_old_quit[i]);
  sa.sa_handler = on_crash;
  sa.sa_flags = SA_RESETHAND;
  for (std::size_t i = 0; i < std::size(kCrashSignals); ++i)
    sigaction(kCrashSignals[i], &sa, &g_old_crash[i]);
}

void remove_signal_handlers() {
  for (std::size_t i = 0; i < std::size(kQuitSignals); ++i) sigaction(kQuitSignals[i], &g_old_quit[i], nullptr);
  for (std::size_t i = 0; i < std::size(kCrashSignals); ++i)
    sigaction(kCrashSignals[i], &g_old_crash[i], nullptr);
}

void raise_again(int signal) {
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

void ignore_broken_pipe() { ::signal(SIGPIPE, SIG_IGN); }

}  // namespace platform
