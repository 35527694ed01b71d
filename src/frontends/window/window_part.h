// The desktop window as the program uses it: the part prumo-janela.so,
// loaded only for --janela, and its one entry point. Nothing here needs the
// windowing library, so the executable itself never links it.
#pragma once

#include <string>

#include "console/console.h"

namespace console {

// A screen front end in a desktop window: the console's keys and screen.
class WindowFrontEnd : public KeySource, public Observer {
 public:
  // The console whose screen is shown. Must be called before any key is read.
  virtual void attach(const Console& con) = 0;
  // After a run that ended in a fatal error: keeps showing the last screen
  // until a key is pressed or the window is closed.
  virtual void hold_until_dismissed() = 0;
};

}  // namespace console

// The part's entry point: opens the window on the desktop and hands it over
// (the caller deletes it); nullptr, with `error` set to the message for the
// user, when there is no desktop to open it on.
extern "C" console::WindowFrontEnd* prumo_window_open(std::string* error);
using PrumoWindowOpen = decltype(prumo_window_open);
inline constexpr const char* kPrumoWindowPart = "janela";
inline constexpr const char* kPrumoWindowEntry = "prumo_window_open";
