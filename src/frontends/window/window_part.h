// The desktop window as the program uses it: the part prumo-janela.so,
// loaded only for --janela, and its one entry point. Nothing here needs the
// windowing library, so the executable itself never links it.
#pragma once

#include <string>

#include "console/console.h"
#include "frontends/front_end.h"

namespace frontends {

// A screen front end in a desktop window: the console's keys and screen.
// The "Error" lines of the run's fatal errors are written again on standard
// output once the window is closed; any failure is told then too. The
// window is closed when the front end is deleted.
class WindowFrontEnd : public console::KeySource, public console::Observer, public FrontEnd {
 public:
  console::KeySource& keys() override { return *this; }
  console::Observer& observer() override { return *this; }

  bool repeats_error_lines() const override { return true; }
  void set_attention_note(std::string_view note) override { attention_note(std::string(note)); }
  virtual void attention_note(const std::string& note) = 0;
  Ending ended_by(std::exception_ptr e, std::string& internal) override {
    return internal_failure(e, internal);
  }
};

}  // namespace frontends

// The part's entry point: opens the window on the desktop and hands it over
// (the caller deletes it); nullptr, with `error` set to the message for the
// user, when there is no desktop to open it on.
#ifdef _WIN32
// Linked into prumo.exe and exported from it (see outputs/memorial/memorial_part.h).
extern "C" __declspec(dllexport) frontends::WindowFrontEnd* prumo_window_open(std::string* error);
#else
extern "C" frontends::WindowFrontEnd* prumo_window_open(std::string* error);
#endif
using PrumoWindowOpen = decltype(prumo_window_open);
inline constexpr const char* kPrumoWindowPart = "janela";
inline constexpr const char* kPrumoWindowEntry = "prumo_window_open";
