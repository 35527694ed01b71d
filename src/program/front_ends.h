// The front ends this program knows, whether this build has each, and how
// each is opened.
#pragma once

#include <memory>
#include <string>

#include "frontends/front_end.h"
#include "program/options.h"

namespace program {

struct FrontEndRow {
  FrontEndKind kind;
  bool built = false;
  const char* missing = "";  // what a build without it says when it is asked for
  // Opens the front end for a run; nullptr, with `error` set to the message
  // for the user, when it cannot be opened.
  std::unique_ptr<frontends::FrontEnd> (*open)(const Options& opt, std::string& error) = nullptr;
  // Opened before the outputs: a key file that cannot be read is told before
  // any output file is made. The others are opened once the outputs are, so
  // that a screen is taken over only when nothing is left to fail first.
  bool opened_first = false;
  // The outputs' messages are held until the screen has been given back (a
  // message written on the terminal's screen would garble it).
  bool holds_messages = false;
  // A front end with no signal handlers of its own (the key file, a web
  // session): the requests to end are noted for the run (platform/signals.h)
  // so that it ends through the ordinary clean-up, its outputs completed,
  // and then by the signal.
  bool notes_quit_requests = false;
  // A front end that runs the program on its own, with no console here
  // (the web server: a process for each session); nullptr for the others.
  int (*serve)(const Options& opt) = nullptr;
};

const FrontEndRow& front_end(FrontEndKind kind);

// The one line --janela says when the window part cannot be loaded for the
// reason `why` (the loader's): a missing SDL2 named with the package that
// brings it, since the package only recommends it.
std::string window_unavailable(const std::string& why);

}  // namespace program
