// Signals (platform/signals.h), on POSIX systems through sigaction.
#include "platform/signals.h"

#include <signal.h>

#include <cstring>
#include <iterator>

namespace platform {

namespace {

// Handlers are swapped in with sigaction, which saves each previous action in the slot matching
// its signal; removal walks the same slots to put them back. Installing must come first, and only
// once per removal, since a second install would overwrite the saved actions.
constexpr int kQuitSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGQUIT};
struct sigaction g_old_quit[std::size(kQuitSignals)];
struct sigaction g_old_crash[std::size(kCrashSignals)];

}  // namespace

void install_signal_handlers(SignalHandler on_quit, SignalHandler on_crash) {
  struct sigaction sa;
  std::memset(&sa, 0, sizeof sa);
  sigemptyset(&sa.sa_mask);
  sa.sa_handler = on_quit;
  sa.sa_flags = SA_RESTART;
  for (std::size_t i = 0; i < std::size(kQuitSignals); ++i) sigaction(kQuitSignals[i], &sa, &g_old_quit[i]);
  sa.sa_handler = on_crash;
  // Replaces SA_RESTART; a second fault inside the handler meets the default action instead of
  // re-entering it.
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

// The ignored signal leaves write to fail with EPIPE.
void ignore_broken_pipe() { ::signal(SIGPIPE, SIG_IGN); }

}  // namespace platform
