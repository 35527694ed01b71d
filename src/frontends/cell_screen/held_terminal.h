// The start and the signals of a front end that takes the user's terminal
// over to draw the screen on its grid of cells (the terminal through curses,
// the Windows console): one such front end at a time.
//
// At the start: a terminal on the standard streams, the wake-up that ends a
// wait for a key at a signal, and the terminal's modes kept to be put back.
// Then the requests to end (SIGINT, SIGTERM, SIGHUP; the Windows console's
// Ctrl-C, Ctrl-Break and close events) are noted and wake the wait for a
// key, which turns them into console::UserQuit, so that the run ends
// through its ordinary clean-up. While the terminal is held, a second
// request (the first one still being handled) or a crash gives it back at
// once through the front end's last-resort restore, and the program ends by
// that signal.
#pragma once

namespace frontends {

class HeldTerminal {
 public:
  // The last-resort restore: only signal-safe calls (platform/terminal.h).
  using GiveBack = void (*)();

  // Checks that the standard streams are a terminal, sets up the wake-up
  // and keeps the terminal's modes. Throws std::runtime_error, with a
  // message for the user, when there is no terminal or no wake-up.
  explicit HeldTerminal(GiveBack give_back);
  // Whatever was not let go yet: the terminal's modes put back (a start
  // that failed half-way), the handlers removed, the wake-up closed.
  ~HeldTerminal();
  HeldTerminal(const HeldTerminal&) = delete;
  HeldTerminal& operator=(const HeldTerminal&) = delete;

  // Installs the handlers of the requests to end and of the crashes.
  void catch_signals();
  // From now on a second request or a crash gives the terminal back first.
  void hold();
  // No more last-resort restore: the front end gives the terminal back.
  void unhold();
  // Removes the handlers and closes the wake-up. Safe to call again.
  void release();

  // The request to end that came, 0 when none did.
  static int signal_received();

 private:
  bool handlers_ = false;  // catch_signals installed them
  bool released_ = false;
};

}  // namespace frontends
