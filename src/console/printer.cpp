// The 80-position line printer and its spool file.
#include "console/printer.h"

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
