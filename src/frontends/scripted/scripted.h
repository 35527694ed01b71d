// Scripted mode: keystrokes from a key file, the screens written as text on
// standard output (outputs/screen_dump.h).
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

// The scripted front end: the keys of a key file, and the screen dumps (with
// dump_inputs, also before every input line) written to `screens`.
class ScriptedFrontEnd : public frontends::FrontEnd {
 public:
  ScriptedFrontEnd(std::string key_bytes, std::ostream& screens, bool dump_inputs)
      : keys_(std::move(key_bytes)), dumper_(screens, dump_inputs) {}
  KeySource& keys() override { return keys_; }
  Observer& observer() override { return dumper_; }
  void attach(const Console&) override {}

 private:
  ScriptKeys keys_;
  ScreenDumper dumper_;
};

}  // namespace console
