// Scripted mode: keys from a byte string.
#include "frontends/scripted/scripted.h"

namespace console {

int ScriptKeys::read_key() {
  for (;;) {
    if (pos_ >= bytes_.size()) throw KeysExhausted{};
    const unsigned char b = static_cast<unsigned char>(bytes_[pos_++]);
    if (b == '\r' && pos_ < bytes_.size() && bytes_[pos_] == '\n') continue;
    switch (b) {
      case '\n': return kKeyEnter;
      case 8:
      case 127: return kKeyBackspace;
      case 27: return kKeyEsc;
      default: return b;
    }
  }
}

}  // namespace console
