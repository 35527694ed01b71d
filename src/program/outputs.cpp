// The outputs.
#include "program/outputs.h"

#include <iostream>
#include <string>

#include "outputs/key_record.h"
#include "outputs/output_file.h"
#include "outputs/memorial/memorial_part.h"
#include "outputs/png/png_writer.h"
#include "outputs/screen_dump.h"
#include "outputs/verifications.h"
#include "platform/files.h"
#include "platform/parts.h"
#include "program/build.h"

namespace program {

namespace {

// Opens one output file for the run; false, with the message on standard
// error, when it cannot be opened.
bool open_file(std::unique_ptr<outputs::OutputFileStream>& file, const std::string& path,
               platform::OutputFile::Mode mode, const char* what, outputs::LossReport& losses) {
  file = std::make_unique<outputs::OutputFileStream>(what, losses);
  std::string why;
  if (file->open(path, mode, why)) return true;
  std::cerr << "prumo: nao foi possivel abrir " << what << " " << path << ": " << why << "\n";
  file.reset();
  return false;
}

}  // namespace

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
  std::ostream& messages = *losses_;
  if (!opt.transcript.empty()) {
    if (!open_file(transcript_file_, opt.transcript, Mode::kAppend, "o arquivo de transcricao", *losses_))
      return false;
    transcript_ = std::make_unique<outputs::ScreenDumper>(*transcript_file_, opt.dump_inputs);
  }
  if (!opt.png_dir.empty()) {
    if constexpr (build::kPng) {
      png_.reset(new outputs::PngExporter(opt.png_dir, messages));
    } else {
      std::cerr << "prumo: esta versao foi compilada sem figuras PNG (--png)\n";
      return false;
    }
  }
  if (!opt.record.empty()) {
    if (!open_file(record_file_, opt.record, Mode::kReplace, "o registro de teclas (--record)", *losses_))
      return false;
    record_ = std::make_unique<outputs::KeyRecorder>(*record_file_);
  }
  if (!opt.verifications.empty()) {
    if (!open_file(verifications_file_, opt.verifications, Mode::kReplace, "o arquivo de verificacoes", *losses_))
      return false;
    verifications_ = std::make_unique<outputs::VerificationFile>(*verifications_file_);
  }
  if (!opt.pdf.empty() || !opt.svg_dir.empty()) {
    if (!build::kMemorial) {
      std::cerr << "prumo: esta versao foi compilada sem memorial PDF e figuras SVG (--pdf, --svg)\n";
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
    const outputs::MemorialFactories& make = *factories();
    if (!opt.pdf.empty()) {
      pdf_ = make.pdf_memorial(opt.pdf, build::kVersion, opt.heading,
                               opt.front_end == FrontEndKind::kWebSession, messages, why);
      if (!pdf_) {
        std::cerr << "prumo: nao foi possivel abrir o arquivo do memorial " << opt.pdf << ": " << why
                  << "\n";
        return false;
      }
    }
    if (!opt.svg_dir.empty()) svg_ = make.svg_exporter(opt.svg_dir, messages);
  }
  return true;
}

void Outputs::start() {
  for (auto* f : {transcript_file_.get(), record_file_.get(), verifications_file_.get()})
    if (f) f->start();
}

void Outputs::abandon() {
  for (auto* f : {transcript_file_.get(), record_file_.get(), verifications_file_.get()})
    if (f) f->abandon();
  // A memorial that has seen no run is not written: its temporary file goes.
  pdf_.reset();
}

void Outputs::attach(console::Console& con, frontends::FrontEnd& front) {
  const bool after = front.observer_turn() == frontends::FrontEnd::Turn::kAfterOutputs;
  if (!after) con.add_observer(&front.observer());
  for (console::Observer* o :
       {record_.get(), pdf_.get(), svg_.get(), transcript_.get(), png_.get(), verifications_.get()})
    if (o) con.add_observer(o);
  if (after) con.add_observer(&front.observer());
}

}  // namespace program
