// Scripted mode: keys from a byte string.
#include "frontends/scripted/scripted.h"

#include "outputs/verifications.h"

namespace console {

int ScriptKeys::read_key() {
  for (;;) {
    if (pos_ >= bytes_.size()) throw KeysExhausted{};
    const int key = reader_.feed(static_cast<unsigned char>(bytes_[pos_++]));
    if (key != kNoKey) return key;
  }
}

void ScriptedScreens::verification(const Console&, const Verification& check) {
  if (!attention(check)) return;
  messages_ << attention_row(check) << "\n";
  if (!check.remedy.empty()) messages_ << remedy_row(check) << "\n";
  messages_.flush();
}

void ScriptedScreens::answer_read(const Console&, const Reading& reading) {
  if (!reading.warning.empty()) messages_ << reading.warning << std::endl;
}

}  // namespace console
