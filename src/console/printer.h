// The line printer: 80 print positions, lines ended by CR LF.
// The print position counts from 0 at the start of a line.
#pragma once

#include <string>
#include <string_view>

#include "console/real.h"
#include "platform/files.h"

namespace console {

constexpr int kPrinterWidth = 80;

// Where the printed bytes go. A port raises the printer's fatal errors itself.
class PrinterPort {
 public:
  virtual ~PrinterPort() = default;
  virtual void send(std::string_view bytes) = 0;
  virtual void end_of_line() {}  // a line is complete: a good moment to flush
  // Makes ready to take bytes before the first one is sent, so that a
  // printer that cannot print is known while the user can still choose not
  // to print. Empty when ready; otherwise one row of at most kPrinterWidth
  // characters that says what cannot be printed to and why.
  virtual std::string prepare() { return {}; }
};

// A spool file, opened for appending by prepare() or, at the latest, when
// the first byte is printed, and flushed at every line end. Cannot open when
// a byte is printed: fatal 24; disk full: 27; any other write failure, also
// a pipe whose reader has gone, 57 (never SIGPIPE).
class SpoolFile : public PrinterPort {
 public:
  explicit SpoolFile(std::string path) : path_(std::move(path)) {}
  ~SpoolFile() override;
  void send(std::string_view bytes) override;
  void end_of_line() override;
  // Opens the file for appending now (it is created when missing); when it
  // cannot be, the row names the file and the reason, and it is tried
  // again at the next call.
  std::string prepare() override;

 private:
  std::string path_;
  platform::AppendFile file_;
  std::string pending_;
};

class Printer {
 public:
  void set_port(PrinterPort* port) { port_ = port; }
  int position() const { return pos_; }
  void write_text(std::string_view text);
  void write_number(Ext x);
  void tab(int n);
  void new_line();

 private:
  void put(char c);
  PrinterPort* port_ = nullptr;
  int pos_ = 0;
};

}  // namespace console
