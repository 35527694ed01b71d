// A run of the program on one front end.
#include "program/run.h"

#include <exception>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/fatal.h"
#include "console/printer.h"
#include "modules/engineering/stated_material.h"
#include "outputs/checks_text.h"
#include "platform/signals.h"
#include "program/build.h"
#include "program/desktop_start.h"
#include "program/outputs.h"
#include "shell/menu.h"

namespace program {

namespace {

// Where all the checks are to be found, said under the ATENCAO rows: the
// memorial where one is written or can be, else the file of the checks (a
// build without the memorial refuses --pdf).
std::string_view attention_note(const Options& opt) {
  if (!opt.output("--pdf").empty()) return outputs::kAttentionNote;
  if (build::kMemorial) return outputs::kNoMemorialNote;
  return opt.output("--verificacoes").empty() ? outputs::kNoChecksFileNote : outputs::kChecksFileNote;
}

// The fatal-error line as the screen shows it, without its trailing blank.
std::string error_line(const console::Fatal& f) {
  std::string line = console::fatal_line(f);
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

int run_console(const FrontEndRow& row, const Options& opt, console::SpoolFile& spool, int& signal,
                Program program, const std::vector<std::string>& kept) {
  // The outputs' messages, held until the end when the front end asks.
  std::ostringstream held;
  std::ostream& messages = row.holds_messages ? static_cast<std::ostream&>(held) : std::cerr;
  Outputs outputs;
  std::unique_ptr<frontends::FrontEnd> front;
  const auto open_front = [&] {
    std::string error;
    front = row.open(opt, error);
    if (!front) std::cerr << error << "\n";
    return front != nullptr;
  };
  if (row.opened_first && !open_front()) return shell::kExitCannotStart;
  if (!outputs.open(opt, messages)) return shell::kExitCannotStart;
  if (!front && !open_front()) {
    outputs.abandon();
    return shell::kExitCannotStart;
  }
  outputs.start();
  // Under the ATENCAO rows, where all the checks are to be found.
  front->set_attention_note(attention_note(opt));
  console::Console con(front->keys());
  front->attach(con);
  outputs.attach(con, *front);
  con.set_printer_port(&spool);

  int status = shell::kExitFatal;
  std::string error_lines, internal;
  const auto at_fatal = [&](const console::Fatal& f) {
    if (front->repeats_error_lines()) error_lines += error_line(f) + "\n";
  };
  try {
    status = program(con, at_fatal);
    // The session has ended from the menu and its outputs are written: the
    // front end says where the kept files are, while it is still on screen.
    if (status != shell::kExitInterrupted) {
      const std::vector<frontends::KeptFile> files = kept_files(kept, opt);
      if (!files.empty()) front->tell_kept(files);
    }
  } catch (...) {
    const auto ending = front->ended_by(std::current_exception(), internal);
    status = ending == frontends::FrontEnd::Ending::kInterrupted ? shell::kExitInterrupted
                                                                  : shell::kExitFatal;
  }
  // An output lost says more than anything but an interruption.
  if (outputs.lost() && status != shell::kExitInterrupted) status = shell::kExitOutputLost;
  front->restore();
  signal = front->signal_received();
  if (signal == 0) signal = platform::quit_requested();
  front.reset();

  std::cerr << held.str();
  if (!error_lines.empty()) std::cout << error_lines << std::flush;
  if (!internal.empty()) std::cerr << "prumo: erro interno: " << internal << "\n";
  return status;
}

}  // namespace

int run(const FrontEndRow& row, const Options& opt, int& signal, Program program,
        const std::vector<std::string>& kept) {
  signal = 0;
  engineering::set_stated_material(opt.balcony_material);
  if (row.serve) return row.serve(opt);
  if (row.notes_quit_requests) platform::note_quit_requests();
  int status = 0;
  {
    console::SpoolFile spool(opt.output("--printer"));
    status = run_console(row, opt, spool, signal, program, kept);
  }
  platform::stop_noting_quit_requests();
  return status;
}

}  // namespace program
