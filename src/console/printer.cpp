// The 80-position line printer and its spool file.
#include "console/printer.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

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

// write(2) that reports a pipe without a reader as EPIPE instead of letting
// SIGPIPE end the program: the spool may be a pipe to a print command that
// has gone away, and that is a printer error like any other.
ssize_t write_no_sigpipe(int fd, const char* data, std::size_t size) {
  sigset_t pipe_only, old;
  sigemptyset(&pipe_only);
  sigaddset(&pipe_only, SIGPIPE);
  sigset_t pending;
  sigpending(&pending);
  const bool was_pending = sigismember(&pending, SIGPIPE) == 1;
  pthread_sigmask(SIG_BLOCK, &pipe_only, &old);
  const ssize_t n = ::write(fd, data, size);
  const int saved = errno;
  if (n < 0 && saved == EPIPE && !was_pending) {
    // Take back the SIGPIPE this write raised before it is unblocked.
    const timespec now{};
    while (sigtimedwait(&pipe_only, nullptr, &now) < 0 && errno == EINTR) {
    }
  }
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
  errno = saved;
  return n;
}

}  // namespace

SpoolFile::~SpoolFile() {
  if (!pending_.empty() && fd_ >= 0) {
    const ssize_t n = write_no_sigpipe(fd_, pending_.data(), pending_.size());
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
    const ssize_t n = write_no_sigpipe(fd_, pending_.data() + done, pending_.size() - done);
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
