// The 80-position line printer and its spool file.
#include "console/printer.h"

#include <string>

#include "console/fatal.h"
#include "console/numtext.h"

namespace console {

void Printer::put(char c) {
  if (port_ != nullptr) port_->send(std::string_view(&c, 1));
  if (++pos_ == kPrinterWidth) new_line();
}

void Printer::write_text(std::string_view text) {
  const int len = static_cast<int>(text.size());
  if (len > 0 && pos_ + len > kPrinterWidth && len <= kPrinterWidth) new_line();
  for (char c : text) put(c);
}

void Printer::write_number(Ext x) {
  NumberChars t;
  write_text(put_print_form(x.v, t));
}

void Printer::tab(int n) {
  const int p = (n >= 1 && n <= 256) ? (n - 1) % kPrinterWidth : 0;
  if (p < pos_) new_line();
  while (pos_ < p) put(' ');
}

void Printer::new_line() {
  if (port_ != nullptr) {
    port_->send("\r\n");
    port_->end_of_line();
  }
  pos_ = 0;
}

namespace {

// The reason a spool file cannot be opened, as the user reads it.
std::string_view reason_text(platform::OpenError why) {
  using platform::OpenError;
  switch (why) {
    case OpenError::kDenied:
      return "sem permissao de escrita";
    case OpenError::kNoFolder:
      return "pasta inexistente";
    case OpenError::kNotFolder:
      return "parte do caminho nao e pasta";
    case OpenError::kIsFolder:
      return "e uma pasta";
    case OpenError::kReadOnly:
      return "disco somente para leitura";
    case OpenError::kNoSpace:
      return "disco cheio";
    case OpenError::kTooLong:
      return "nome longo demais";
    case OpenError::kNone:
    case OpenError::kOther:
      break;
  }
  return "o sistema nao permite";
}

// "impressao em FILE nao aceita: REASON" within the printer's width: a path
// too long for the row keeps its end (the file's name), after "...". Bytes
// the screen would not show as text (control codes, those of other
// alphabets) are shown as "?".
std::string refusal_row(std::string_view path, platform::OpenError why) {
  std::string shown;
  for (char c : path) shown += c >= ' ' && c <= '~' ? c : '?';
  const std::string_view head = "impressao em ";
  const std::string tail = std::string(" nao aceita: ") + std::string(reason_text(why));
  const std::size_t room = kPrinterWidth - head.size() - tail.size();
  if (shown.size() > room) shown = "..." + shown.substr(shown.size() - (room - 3));
  return std::string(head) + shown + tail;
}

}  // namespace

std::string SpoolFile::prepare() {
  if (file_.is_open() || file_.open(path_)) return {};
  return refusal_row(path_, file_.open_error());
}

SpoolFile::~SpoolFile() {
  // Nothing can be reported once the program is ending.
  if (!pending_.empty() && file_.is_open()) (void)file_.write_all(pending_);
}

__attribute__((noinline)) void SpoolFile::send(std::string_view bytes) {
  if (!file_.is_open() && !file_.open(path_)) fatal(kPrinterTimeout, __builtin_return_address(0));
  pending_.append(bytes);
}

__attribute__((noinline)) void SpoolFile::end_of_line() {
  const platform::WriteResult r = file_.write_all(pending_);
  if (r.error != platform::WriteError::kNone) {
    pending_.erase(0, r.written);
    fatal(r.error == platform::WriteError::kDiskFull ? kPrinterOutOfPaper : kPrinterError,
          __builtin_return_address(0));
  }
  pending_.clear();
}

}  // namespace console
