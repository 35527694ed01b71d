// The screen dump: the whole 80x25 screen as text, the form of scripted mode's
// standard output and of the transcript (--transcript).
#pragma once

#include <ostream>
#include <string>

#include "console/console.h"

namespace outputs {

// Writes the whole screen at every space-bar pause and at the end (and, with
// dump_inputs, whenever an input line is about to be read):
// "=== screen K text" or "=== screen K graphics", then the 25 rows.
class ScreenDumper : public console::Observer {
 public:
  ScreenDumper(std::ostream& out, bool dump_inputs) : out_(out), dump_inputs_(dump_inputs) {}
  void notify(console::Event event, const console::Console& console) override;

 private:
  std::ostream& out_;
  bool dump_inputs_;
  int count_ = 0;
};

// The header line and the 25 rows of one dump.
std::string screen_dump(const console::Console& console, int k);

}  // namespace outputs
