// The keys of a session as a key file.
#include "outputs/key_record.h"

namespace console {

char key_file_byte(int key) {
  switch (key) {
    case kKeyEnter: return '\n';
    case kKeyBackspace:
    case kKeyLeft: return 8;
    default: return static_cast<char>(key & 0xFF);
  }
}

void KeyRecorder::key_read(int key) {
  out_.put(key_file_byte(key));
  // Each answer reaches the file as soon as it is given, so a run that is
  // cut short keeps every line typed.
  if (key == kKeyEnter) out_.flush();
}

void KeyRecorder::notify(Event, const Console&) { out_.flush(); }

}  // namespace console
