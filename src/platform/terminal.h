// The terminal the program runs in, on its standard input and output (on
// Windows, the console). The screen itself is drawn by the front end, through
// curses or the console's own sequences; what is here is what they do not do
// for it: telling whether there is a terminal at all, keeping the terminal's
// modes (on Windows, the console's modes and code pages) to put back after a
// crash, and waiting for a key or for a signal to arrive.
//
// Functions marked "signal-safe" may be called from a signal handler.
#pragma once

#include <cstddef>
#include <string>

namespace platform {

// True when both standard input and standard output are a terminal.
bool standard_streams_are_terminal();

// The character set of the locale's character classes (LC_CTYPE) as now
// set, as the system names it ("UTF-8", "ANSI_X3.4-1968" for the plain
// C locale); empty when it will not say.
std::string locale_character_set();

// Remembers the terminal's modes as they are now; false when standard input
// is not a terminal whose modes can be read.
bool save_terminal_modes();
// Puts back the modes remembered by save_terminal_modes, if any.
// Signal-safe.
void restore_terminal_modes();

// Writes bytes to standard output at once, unbuffered; what cannot be
// written is dropped. Signal-safe.
void write_to_terminal(const char* bytes, std::size_t size);

// The wake-up: a way for a signal handler to end a wait_for_input at once.
// False when it cannot be set up.
bool open_wake_up();
void close_wake_up();
// Ends the wait now going on, or the next one. Signal-safe; keeps errno.
void wake_up();

// What ended a wait for a key.
enum class InputWait {
  kInput,        // there is something to read on standard input
  kWokenUp,      // wake_up() was called (the wake-ups so far are used up)
  kInterrupted,  // a signal interrupted the wait (a window resize)
  kClosed,       // the terminal has gone: hung up, closed, or at its end
};

// Waits, without a time limit, until standard input can be read or
// wake_up() is called.
InputWait wait_for_input();

}  // namespace platform
