// Signals (platform/signals.h), on Windows: the console's control events
// for the requests to end, the C library's signals for the crashes.
//
// The console calls its control handler in a thread of its own, started for
// the event; the handler given for the requests to end runs there.
#include "platform/signals.h"

#include <windows.h>

#include <csignal>
#include <cstdlib>
#include <iterator>

namespace platform {

namespace {

constexpr int kCrashSignals[] = {SIGSEGV, SIGFPE, SIGILL, SIGABRT};
void (*g_old_crash[std::size(kCrashSignals)])(int);
SignalHandler volatile g_on_quit = nullptr;

BOOL WINAPI on_console_event(DWORD event) {
  const SignalHandler on_quit = g_on_quit;
  if (on_quit == nullptr) return FALSE;
  switch (event) {
    case CTRL_C_EVENT: on_quit(SIGINT); return TRUE;
    case CTRL_BREAK_EVENT: on_quit(SIGBREAK); return TRUE;
    default:
      // The console is closing, or the session ending: the system ends the
      // process once this returns, so it waits here while the program's own
      // thread gives the console back and ends it (the system's grace for
      // this is a few seconds).
      on_quit(SIGTERM);
      Sleep(INFINITE);
      return TRUE;
  }
}

}  // namespace

void install_signal_handlers(SignalHandler on_quit, SignalHandler on_crash) {
  g_on_quit = on_quit;
  SetConsoleCtrlHandler(on_console_event, TRUE);
  for (std::size_t i = 0; i < std::size(kCrashSignals); ++i)
    g_old_crash[i] = std::signal(kCrashSignals[i], on_crash);
}

void remove_signal_handlers() {
  SetConsoleCtrlHandler(on_console_event, FALSE);
  g_on_quit = nullptr;
  for (std::size_t i = 0; i < std::size(kCrashSignals); ++i) std::signal(kCrashSignals[i], g_old_crash[i]);
}

// The console's control events keep ending the program as they do without
// handlers: a run on a key file ends at once.
void note_quit_requests() {}
void stop_noting_quit_requests() {}
int quit_requested() { return 0; }

// A program is not ended by a signal on Windows: it ends with the status a
// POSIX shell gives one that a signal ended, 128 and the signal's number.
void raise_again(int signal) { std::_Exit(128 + signal); }

// A write to a pipe whose reader has gone fails with an error on Windows.
void ignore_broken_pipe() {}

}  // namespace platform
