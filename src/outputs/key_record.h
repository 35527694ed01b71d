// The keys of a session written as a key file: replayed with --keys it gives
// the same screens. Enter is a line feed, Backspace (and the Left arrow,
// which edits the same way) byte 8, Esc byte 27; every other key its byte.
#pragma once

#include <ostream>

#include "console/console.h"

namespace console {

// The key-file byte of a console key.
char key_file_byte(int key);

class KeyRecorder : public Observer {
 public:
  explicit KeyRecorder(std::ostream& out) : out_(out) {}
  void notify(Event event, const Console& console) override;
  void key_read(int key) override;

 private:
  std::ostream& out_;
};

}  // namespace console
