// Scripted mode: keystrokes from a key file (the screens are written by
// outputs/screen_dump.h).
//
// The bytes of a key file mean their keys as console/charset.h says: a line
// feed is Enter (a carriage return right before it makes one Enter with it),
// a blank is the space bar, byte 8 or 127 is Backspace, byte 27 is Esc, and
// every other byte is that key.
#pragma once

#include <string>

#include "console/console.h"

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

}  // namespace console
