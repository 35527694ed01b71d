// Signals: the requests to end the program (an interrupt from the keyboard,
// a termination, the terminal hung up), the faults that end it (a crash),
// and the broken pipe.
//
// Signals are named by their numbers, as the standard <csignal> names some
// of them; a number is only handed back and forth, never interpreted here by
// the caller.
#pragma once

namespace platform {

// A handler runs in signal context: it may only use what is marked
// signal-safe (platform/terminal.h) and plain stores to volatile
// std::sig_atomic_t.
using SignalHandler = void (*)(int signal);

// Installs `on_quit` for the requests to end (system calls it interrupts go
// on afterwards) and `on_crash` for the crashes (segmentation fault, bus
// error, arithmetic fault, illegal instruction, abort, quit from the
// keyboard), each crash handler running once: the default action is back in
// place when it runs. The handlers found are kept for remove_signal_handlers.
void install_signal_handlers(SignalHandler on_quit, SignalHandler on_crash);

// Puts back the handlers that install_signal_handlers found.
void remove_signal_handlers();

// Ends the program by `signal` as if it had never been handled: the default
// action is put back and the signal raised again. Returns only when that
// action does not end the program. Signal-safe.
void raise_again(int signal);

// For a run whose front end has no handlers of its own (a key file, a web
// session): the requests to end (SIGINT, SIGTERM, SIGHUP) are noted instead
// of ending the program at once, so that the run can end through its
// ordinary clean-up and its outputs be completed; a wait for input
// (InputFile::read_some, read_some) ends at once at such a request. A
// second request ends the program at once. On Windows nothing is noted.
void note_quit_requests();
// Puts back the handlers that note_quit_requests found.
void stop_noting_quit_requests();
// The first request noted, 0 when none came. Signal-safe.
int quit_requested();

// Writes to a pipe or a connection whose reader has gone fail with an error
// instead of ending the program, from now on, in every thread.
void ignore_broken_pipe();

}  // namespace platform
