// Scripted mode: keys from a byte string, screens written as text.
#include "console/scripted.h"

namespace console {

int ScriptKeys::read_key() {
  for (;;) {
    if (pos_ >= bytes_.size()) throw KeysExhausted{};
    const unsigned char b = static_cast<unsigned char>(bytes_[pos_++]);
    // In CR LF the CR is skipped and the pair gives one Enter; a CR before any other byte, or last
    // of all, comes back as 13.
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

std::string screen_dump(const Console& con, int k) {
  return "=== screen " + std::to_string(k) +
         (con.mode() == ScreenMode::kGraphics ? " graphics\n" : " text\n") + screen_text(con);
}

void ScreenDumper::notify(Event event, const Console& con) {
  if (event == Event::kInput && !dump_inputs_) return;
  // The count rises only past the check above, so skipped input events leave no gap and the first
  // screen written is number 1.
  out_ << screen_dump(con, ++count_);
  out_.flush();
}

}  // namespace console
