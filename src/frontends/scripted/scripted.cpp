// Scripted mode: keys from a byte string.
#include "frontends/scripted/scripted.h"

#include "outputs/checks_text.h"
#include "platform/signals.h"

namespace frontends {

namespace {

// The bytes read from a key file at a time.
constexpr std::size_t kReadSize = 64 * 1024;

// A key that the input line ignores: a control byte that is not one of the
// editing keys.
bool ignored_byte(unsigned char b) { return b < 32 && b != '\n' && b != '\r' && b != 8 && b != 27; }

}  // namespace

ScriptKeys::ScriptKeys(std::unique_ptr<platform::InputFile> file, std::string name, std::ostream& messages)
    : bytes_(kReadSize, '\0'), file_(std::move(file)), name_(std::move(name)), messages_(&messages) {}

// Overwrites the block from its start, so it may run only once every byte in it has been taken.
// False means no file or nothing read; read_key tells a failed read from a plain end by the file's
// error text.
bool ScriptKeys::refill() {
  if (!file_) return false;
  pos_ = 0;
  end_ = file_->read_some(bytes_.data(), bytes_.size());
  return end_ > 0;
}

// Dropping the file makes the end lasting: a later read_key finds no bytes and nothing to refill
// from, and throws KeysExhausted again without repeating the message.
void ScriptKeys::end_of_keys(const std::string& why) {
  if (!why.empty() && messages_ != nullptr) *messages_ << "prumo: " << why << std::endl;
  file_.reset();
  bytes_.clear();
  pos_ = end_ = 0;
  throw console::KeysExhausted{};
}

int ScriptKeys::read_key() {
  for (;;) {
    if (platform::quit_requested() != 0) throw console::UserQuit{};
    if (pos_ >= end_ && !refill()) {
      // A request to quit can arrive during the read, after the check above; it must win over the
      // end of the keys.
      if (platform::quit_requested() != 0) throw console::UserQuit{};
      end_of_keys(file_ && !file_->error().empty()
                      ? "erro ao ler o arquivo de teclas " + name_ + ": " + file_->error()
                      : "");
    }
    const auto byte = static_cast<unsigned char>(bytes_[pos_++]);
    // Any other byte restarts the count: bytes 1, 2, 'A', 3 give 1, 2, 0, 1.
    ignored_in_row_ = ignored_byte(byte) ? ignored_in_row_ + 1 : 0;
    if (ignored_in_row_ > kMostIgnoredInRow)
      end_of_keys("o arquivo de teclas " + name_ + " tem mais de " + std::to_string(kMostIgnoredInRow) +
                  " bytes de controle seguidos, teclas que nenhuma pergunta aceita; as teclas terminam aqui");
    const int key = reader_.feed(byte);
    // A byte that completes no key goes round again, past the quit check.
    if (key != console::kNoKey) return key;
  }
}

// Checks that need no attention leave no trace here.
void ScriptedScreens::verification(const console::Console&, const console::Verification& check) {
  if (!outputs::attention(check)) return;
  messages_ << outputs::attention_row(check) << "\n";
  if (!check.remedy.empty()) messages_ << outputs::remedy_row(check) << "\n";
  messages_.flush();
}

void ScriptedScreens::answer_read(const console::Console&, const console::Reading& reading) {
  if (!reading.warning.empty()) messages_ << reading.warning << std::endl;
}

}  // namespace frontends
