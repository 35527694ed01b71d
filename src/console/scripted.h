// Scripted mode: keystrokes from a key file, screens written as text.
//
// In a key file a line feed is Enter (a carriage return right before it is
// dropped), a blank is the space bar, byte 8 or 127 is Backspace, byte 27 is
// Esc, and every other byte is that key.
#pragma once

#include <ostream>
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
};

// Writes the whole screen at every space-bar pause and at the end (and, with
// dump_inputs, whenever an input line is about to be read):
// "=== screen K text" or "=== screen K graphics", then the 25 rows.
class ScreenDumper : public Observer {
 public:
  ScreenDumper(std::ostream& out, bool dump_inputs) : out_(out), dump_inputs_(dump_inputs) {}
  void notify(Event event, const Console& console) override;

 private:
  std::ostream& out_;
  bool dump_inputs_;
  int count_ = 0;
};

// The header line and the 25 rows of one dump.
std::string screen_dump(const Console& console, int k);

}  // namespace console
