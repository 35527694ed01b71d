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
  bool built;
  const char* missing;  // what a build without it says when it is asked for
  // Opens the front end for a run; nullptr, with `error` set to the message
  // for the user, when it cannot be opened.
  std::unique_ptr<frontends::FrontEnd> (*open)(const Options& opt, std::string& error);
  // Opened before the outputs (rather than after them, so that no message
  // of theirs garbles a screen taken over).
  bool opened_first;
  // The outputs' messages are held until the screen has been given back.
  bool holds_messages;
  // A front end that runs the program on its own, with no console here
  // (the web server: a process for each session); nullptr for the others.
  int (*serve)(const Options& opt);
};

const FrontEndRow& front_end(FrontEndKind kind);

}  // namespace program
