/*
 * Plays a key string through the whole program with memory in place of the terminal and the
 * printer, and picks single rows out of the resulting dump text.
 */
#include "support/run_keys.h"

#include <sstream>

#include "console/console.h"
#include "frontends/scripted/scripted.h"
#include "outputs/screen_dump.h"
#include "shell/menu.h"

namespace support {

namespace {
class MemoryPort : public console::PrinterPort {
 public:
  explicit MemoryPort(std::string& sink) : sink_(sink) {}
  void send(std::string_view bytes) override { sink_.append(bytes); }

 private:
  std::string& sink_;
};
}  // namespace

ScriptResult run_keys(const std::string& keys, bool dump_inputs,
                      const std::vector<console::Observer*>& observers) {
  ScriptResult result;
  std::ostringstream out;
  frontends::ScriptKeys source(keys);
  console::Console con(source);
  outputs::ScreenDumper dumper(out, dump_inputs);
  // The port appends straight into result.printed, so `result` has to be declared before it and
  // outlive the run.
  MemoryPort port(result.printed);
  con.add_observer(&dumper);
  for (console::Observer* o : observers) con.add_observer(o);
  con.set_printer_port(&port);
  result.status = shell::run_program(con);
  result.out = out.str();
  return result;
}

std::string dump_row(const std::string& out, int k, int row) {
  std::istringstream in(out);
  std::string line;
  int seen = 0;
  while (std::getline(in, line)) {
    // rfind with position 0 matches only at the start of a line; `seen` grows only on such heading
    // lines, and row 1 is the line right after the k-th one.
    if (line.rfind("=== screen ", 0) == 0 && ++seen == k) {
      for (int r = 1; r <= row && std::getline(in, line); ++r)
        if (r == row) return line;
      return {};
    }
  }
  return {};
}

}  // namespace support
