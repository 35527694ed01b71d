// The outputs the options ask for, each a row of output_table(), opened
// once before the run (the memorial part, which the memorial and the SVG
// drawings need, loaded only for them).
#pragma once

#include <memory>
#include <ostream>
#include <vector>

#include "console/console.h"
#include "frontends/front_end.h"
#include "outputs/output_file.h"
#include "program/options.h"

namespace program {

class Outputs {
 public:
  // False, with a message on standard error, when the transcript, the key
  // record, the checks file or the memorial cannot be opened, or an output was asked for
  // that this build does not have; the files are then left as they were
  // (abandon). The outputs' own messages during the run, each of which tells
  // of an output lost, go to `messages`.
  bool open(const Options& opt, std::ostream& messages);
  // The run starts: the record and the checks file are emptied.
  void start();
  // The run does not start after all: every file is left as it was before
  // (one this run created removed, the memorial not written).
  void abandon();

  // Adds the outputs to the console's observers, with the front end's
  // observer before them or after them as the front end asks.
  void attach(console::Console& con, frontends::FrontEnd& front);

  // True when an output was lost during the run (told on `messages`).
  bool lost() const { return losses_ && losses_->any(); }

 private:
  bool open_any(const Options& opt);

  std::unique_ptr<outputs::LossReport> losses_;
  // The files opened for the outputs (the transcript, the record, the checks
  // file): emptied when the run starts, left as they were when it does not.
  std::vector<std::unique_ptr<outputs::OutputFileStream>> files_;
  // In the order they hear of an event, the table's.
  std::vector<std::unique_ptr<console::Observer>> observers_;
};

}  // namespace program
