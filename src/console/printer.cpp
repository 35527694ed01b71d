// The 80-position line printer and its spool file.
#include "console/printer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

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

void Printer::write_number(Ext x) { write_text(print_form(x)); }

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
  if (!pending_.empty() && fd_ >= 0) {
    const ssize_t n = ::write(fd_, pending_.data(), pending_.size());
    (void)n;  // nothing can be reported once the program is ending
  }
  if (fd_ >= 0) ::close(fd_);
}

__attribute__((noinline)) void SpoolFile::send(std::string_view bytes) {
  if (fd_ < 0) {
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd_ < 0) fatal(kPrinterTimeout, __builtin_return_address(0));
  }
  pending_.append(bytes);
}

__attribute__((noinline)) void SpoolFile::end_of_line() {
  std::size_t done = 0;
  while (done < pending_.size()) {
    const ssize_t n = ::write(fd_, pending_.data() + done, pending_.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      pending_.erase(0, done);
      fatal(n < 0 && errno == ENOSPC ? kPrinterOutOfPaper : kPrinterError,
            __builtin_return_address(0));
    }
    done += static_cast<std::size_t>(n);
  }
  pending_.clear();
}

}  // namespace console
