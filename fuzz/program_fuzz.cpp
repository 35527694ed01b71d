// Fuzzes the whole program in scripted mode: the bytes are a key file, run
// from the main menu through whatever modules they choose.
//
// Bounds: at most kMaxKeys keys, and at most kMaxWaits input lines and
// pauses; past that the run ends as if the keys had run out. A loop inside a
// calculation that never waits is caught by libFuzzer's -timeout.
//
// Checked: the program ends with status 0, 1 (a fatal error happened, its
// "Error" line shown at the pause that follows it) or 2 (keys ran out),
// never by a crash, a
// sanitizer report or an exception of its own; the cursor stays on the
// screen; every dump has 25 rows of at most 80 cells; every printed line
// holds at most 80 positions.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>

#include "console/console.h"
#include "frontends/scripted/scripted.h"
#include "outputs/screen_dump.h"
#include "shell/menu.h"

namespace {

constexpr std::size_t kMaxKeys = 20000;
constexpr int kMaxWaits = 3000;

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "program fuzz: %s\n", what);
  std::abort();
}

class Watch : public console::Observer {
 public:
  void notify(console::Event event, const console::Console& con) override {
    if (con.row() < 1 || con.row() > console::kRows || con.col() < 1 || con.col() > console::kCols)
      fail("cursor off the screen");
    const std::string dump = outputs::screen_dump(con, 1);
    int rows = -1;  // the header line
    std::size_t start = 0;
    for (std::size_t i = 0; i < dump.size(); ++i) {
      if (dump[i] != '\n') continue;
      if (rows >= 0) {
        // Cells are code-page-437 characters written as UTF-8.
        int cells = 0;
        for (std::size_t j = start; j < i; ++j)
          if ((static_cast<unsigned char>(dump[j]) & 0xC0) != 0x80) ++cells;
        if (cells > console::kCols) fail("row wider than 80 cells");
      }
      ++rows;
      start = i + 1;
    }
    if (rows != console::kRows) fail("dump without 25 rows");
    const std::string screen = console::screen_text(con);
    if (screen.rfind("Error", 0) == 0 || screen.find("\nError") != std::string::npos) error_shown = true;
    if (event != console::Event::kEnd && ++waits > kMaxWaits) throw console::KeysExhausted{};
  }
  int waits = 0;
  bool error_shown = false;
};

class Paper : public console::PrinterPort {
 public:
  void send(std::string_view bytes) override {
    for (char c : bytes) {
      if (c == '\r' || c == '\n') {
        column = 0;
      } else if (++column > console::kPrinterWidth) {
        fail("printed line longer than 80 positions");
      }
    }
  }
  int column = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > kMaxKeys) return 0;
  frontends::ScriptKeys keys(std::string(reinterpret_cast<const char*>(data), size));
  console::Console con(keys);
  Watch watch;
  Paper paper;
  std::ostream sink(nullptr);  // the dumps are made, and thrown away
  outputs::ScreenDumper dumper(sink, true);
  con.add_observer(&watch);
  con.add_observer(&dumper);
  con.set_printer_port(&paper);
  int status = -1;
  try {
    status = shell::run_program(con);
  } catch (...) {
    fail("an exception escaped the program");
  }
  if (status != 0 && status != 1 && status != 2) fail("unknown exit status");
  if (status == 1 && !watch.error_shown) fail("fatal error without its Error line");
  return 0;
}
