// The outputs the options ask for, opened once before the run: the
// transcript, the PNG pictures, the key record, the checks file, the memorial
// and the SVG drawings (these two through the memorial part, loaded only for
// them).
#pragma once

#include <fstream>
#include <memory>
#include <ostream>

#include "console/console.h"
#include "frontends/front_end.h"
#include "program/options.h"

namespace program {

class Outputs {
 public:
  // False, with a message on standard error, when the transcript, the key
  // record, the checks file or the memorial cannot be opened, or an output was asked for
  // that this build does not have. The outputs' own messages during the
  // run go to `messages`.
  bool open(const Options& opt, std::ostream& messages);

  // Adds the outputs to the console's observers, with the front end's
  // observer before them or after them as the front end asks.
  void attach(console::Console& con, frontends::FrontEnd& front);

 private:
  std::ofstream transcript_file_, record_file_, verifications_file_;
  // In the order they hear of an event.
  std::unique_ptr<console::Observer> record_, pdf_, svg_, transcript_, png_, verifications_;
};

}  // namespace program
