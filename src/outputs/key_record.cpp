// The keys of a session as a key file.
#include "outputs/key_record.h"

namespace outputs {

void KeyRecorder::key_read(int key) {
  out_.put(console::key_file_byte(key));
  // Each answer reaches the file as soon as it is given, so a run that is
  // cut short keeps every line typed.
  if (key == console::kKeyEnter) out_.flush();
}

void KeyRecorder::notify(console::Event, const console::Console&) { out_.flush(); }

}  // namespace outputs
