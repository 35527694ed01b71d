// The outputs.
#include "program/outputs.h"

#include <iostream>
#include <string>

#include "outputs/output_file.h"
#include "outputs/memorial/memorial_part.h"
#include "platform/files.h"
#include "platform/parts.h"
#include "program/build.h"
#include "program/output_table.h"

namespace program {

// Opens the outputs asked for, keeps their files and observers for the run and joins them to the
// console. open() makes the loss report first, because the files and observers are given it, then
// lets open_any() go through the table; one failure abandons all that earlier rows opened. After a
// success comes start() when the run goes ahead, or abandon() when it does not.
bool Outputs::open(const Options& opt, std::ostream& messages) {
  losses_ = std::make_unique<outputs::LossReport>(messages);
  if (!open_any(opt)) {
    abandon();
    return false;
  }
  return true;
}

bool Outputs::open_any(const Options& opt) {
  using Mode = platform::OutputFile::Mode;
  const outputs::MemorialFactories* memorial = nullptr;
  for (const OutputRow& row : output_table()) {
    const std::string& path = opt.output(row.option);
    // Skips the printer's row, which has no `open`, and the outputs that are off.
    if (!row.open || path.empty()) continue;
    // The part the output needs: in this build, and loaded.
    if (row.needs == Needs::kPng && !build::kPng) {
      std::cerr << "prumo: esta versao foi compilada sem figuras PNG (" << options_needing(Needs::kPng) << ")\n";
      return false;
    }
    // Loaded at the first row that needs it and kept for the next, so --pdf and --svg together
    // load it once.
    if (row.needs == Needs::kMemorial && !memorial) {
      if (!build::kMemorial) {
        std::cerr << "prumo: esta versao foi compilada sem memorial PDF e figuras SVG ("
                  << options_needing(Needs::kMemorial) << ")\n";
        return false;
      }
      // cairo and its libraries are loaded only now, with the memorial part.
      std::string why;
      auto* factories =
          platform::part_function<PrumoMemorialFactories>(kPrumoMemorialPart, kPrumoMemorialEntry, why);
      if (!factories) {
        std::cerr << "prumo: o memorial PDF e as figuras SVG nao estao disponiveis: " << why << "\n";
        return false;
      }
      memorial = factories();
    }
    OutputOpening opening{path, opt, *losses_, nullptr, memorial, {}};
    if (row.kind == FileKind::kAppended || row.kind == FileKind::kReplaced) {
      const Mode mode = row.kind == FileKind::kAppended ? Mode::kAppend : Mode::kReplace;
      auto file = std::make_unique<outputs::OutputFileStream>(row.file_name, *losses_);
      if (!file->open(path, mode, opening.why)) {
        std::cerr << "prumo: nao foi possivel abrir " << row.file_name << " " << path << ": " << opening.why << "\n";
        return false;
      }
      // The bare pointer stays good after the move: only ownership passes to files_, which is also
      // where abandon() finds the file if the observer below fails.
      opening.file = file.get();
      files_.push_back(std::move(file));
    }
    std::unique_ptr<console::Observer> observer = row.open(opening);
    if (!observer) {
      std::cerr << "prumo: nao foi possivel abrir " << row.file_name << " " << path << ": " << opening.why << "\n";
      return false;
    }
    observers_.push_back(std::move(observer));
  }
  return true;
}

void Outputs::start() {
  for (auto& f : files_) f->start();
}

// Works on a half-opened set too, since the lists hold just what was opened before the failure.
void Outputs::abandon() {
  for (auto& f : files_) f->abandon();
  // A memorial that has seen no run is not written: its temporary file goes.
  observers_.clear();
}

// The console gets bare pointers, so this object and the front end must outlive its use of them.
// The front end's observer is added once, on one side or the other.
void Outputs::attach(console::Console& con, frontends::FrontEnd& front) {
  const bool after = front.observer_turn() == frontends::FrontEnd::Turn::kAfterOutputs;
  if (!after) con.add_observer(&front.observer());
  for (const auto& o : observers_) con.add_observer(o.get());
  if (after) con.add_observer(&front.observer());
}

}  // namespace program
