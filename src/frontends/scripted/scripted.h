// Scripted mode: keystrokes from a key file, the screens written as text on
// standard output (outputs/screen_dump.h), and the rows of the independent
// checks a design does not meet and the warnings on answers read otherwise
// than they look on standard error.
//
// The bytes of a key file mean their keys as console/charset.h says: a line
// feed is Enter (a carriage return right before it makes one Enter with it),
// a blank is the space bar, byte 8 or 127 is Backspace, byte 27 is Esc, and
// every other byte is that key.
#pragma once

#include <ostream>
#include <string>

#include "console/console.h"
#include "frontends/front_end.h"
#include "outputs/screen_dump.h"

namespace console {

class ScriptKeys : public KeySource {
 public:
  explicit ScriptKeys(std::string bytes) : bytes_(std::move(bytes)) {}
  int read_key() override;  // throws KeysExhausted at the end

 private:
  std::string bytes_;
  std::size_t pos_ = 0;
  KeyFileReader reader_;
};

// The screen dumps, and on `messages`, as they come, each check that is not
// met as its ATENCAO row (outputs/verifications.h) and each answer's warning
// when it was read otherwise than it looks: the screens stay exactly those
// of the run.
class ScriptedScreens : public ScreenDumper {
 public:
  ScriptedScreens(std::ostream& screens, bool dump_inputs, std::ostream& messages)
      : ScreenDumper(screens, dump_inputs), messages_(messages) {}
  void verification(const Console& console, const Verification& check) override;
  // An answer read otherwise than it looks: its warning line on `messages`.
  void answer_read(const Console& console, const Reading& reading) override;

 private:
  std::ostream& messages_;
};

// The scripted front end: the keys of a key file, the screen dumps (with
// dump_inputs, also before every input line) written to `screens`, and the
// ATENCAO rows to `messages`.
class ScriptedFrontEnd : public frontends::FrontEnd {
 public:
  ScriptedFrontEnd(std::string key_bytes, std::ostream& screens, bool dump_inputs,
                   std::ostream& messages)
      : keys_(std::move(key_bytes)), dumper_(screens, dump_inputs, messages) {}
  KeySource& keys() override { return keys_; }
  Observer& observer() override { return dumper_; }
  void attach(const Console&) override {}

 private:
  ScriptKeys keys_;
  ScriptedScreens dumper_;
};

}  // namespace console
