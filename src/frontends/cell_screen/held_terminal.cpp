// The start and the signals of a front end that takes the terminal over
// (held_terminal.h).
#include "frontends/cell_screen/held_terminal.h"

#include <csignal>
#include <stdexcept>

#include "platform/signals.h"
#include "platform/terminal.h"

namespace frontends {

namespace {

// Set by the handler of the requests to end; the key reader turns it into
// UserQuit.
volatile std::sig_atomic_t g_signal = 0;
// True while the terminal is held: a second request or a crash gives it back.
volatile std::sig_atomic_t g_held = 0;
// The front end's last-resort restore, set before any handler can need it.
HeldTerminal::GiveBack g_give_back = nullptr;

// Only signal-safe calls.
void emergency_give_back() {
  if (!g_held) return;
  g_held = 0;
  g_give_back();
}

void on_quit_signal(int sig) {
  if (g_signal != 0) {
    // A second request while the first is still being handled: give the
    // terminal back now and end at once.
    emergency_give_back();
    platform::raise_again(sig);
    return;
  }
  g_signal = sig;
  platform::wake_up();  // a wait for a key ends at once
}

void on_crash_signal(int sig) {
  emergency_give_back();
  platform::raise_again(sig);
}

}  // namespace

HeldTerminal::HeldTerminal(GiveBack give_back) {
  if (!platform::standard_streams_are_terminal())
    throw std::runtime_error(
        "prumo: o modo interativo precisa de um terminal; use --keys ARQ para ler as teclas de um "
        "arquivo");
  if (!platform::open_wake_up()) throw std::runtime_error("prumo: nao foi possivel preparar o terminal");
  platform::save_terminal_modes();
  g_give_back = give_back;
  g_signal = 0;
}

HeldTerminal::~HeldTerminal() {
  if (released_) return;
  unhold();
  platform::restore_terminal_modes();
  release();
}

void HeldTerminal::catch_signals() {
  platform::install_signal_handlers(on_quit_signal, on_crash_signal);
  handlers_ = true;
}

void HeldTerminal::hold() { g_held = 1; }

void HeldTerminal::unhold() { g_held = 0; }

void HeldTerminal::release() {
  if (released_) return;
  released_ = true;
  unhold();
  if (handlers_) platform::remove_signal_handlers();
  handlers_ = false;
  platform::close_wake_up();
}

int HeldTerminal::signal_received() { return static_cast<int>(g_signal); }

}  // namespace frontends
