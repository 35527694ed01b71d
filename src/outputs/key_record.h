// The keys of a session written as a key file: replayed with --keys it gives
// the same screens. Each key is written as its key-file byte
// (console::key_file_byte): Enter a line feed, Backspace (and the Left
// arrow, which edits the same way) byte 8, Esc byte 27; every other key its
// byte.
#pragma once

#include <ostream>

#include "console/charset.h"
#include "console/console.h"

namespace outputs {

class KeyRecorder : public console::Observer {
 public:
  explicit KeyRecorder(std::ostream& out) : out_(out) {}
  void notify(console::Event event, const console::Console& console) override;
  void key_read(int key) override;

 private:
  std::ostream& out_;
};

}  // namespace outputs
