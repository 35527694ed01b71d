// The outputs.
#include "program/outputs.h"

#include <cerrno>
#include <cstring>
#include <iostream>
#include <string>

#include "outputs/key_record.h"
#include "outputs/memorial/memorial_part.h"
#include "outputs/png/png_writer.h"
#include "outputs/screen_dump.h"
#include "outputs/verifications.h"
#include "platform/files.h"
#include "platform/parts.h"
#include "program/build.h"

namespace program {

bool Outputs::open(const Options& opt, std::ostream& messages) {
  if (!opt.transcript.empty()) {
    transcript_file_.open(platform::file_path(opt.transcript), std::ios::app | std::ios::binary);
    if (!transcript_file_) {
      std::cerr << "prumo: nao foi possivel abrir o arquivo de transcricao " << opt.transcript << ": "
                << std::strerror(errno) << "\n";
      return false;
    }
    transcript_ = std::make_unique<console::ScreenDumper>(transcript_file_, opt.dump_inputs);
  }
  if (!opt.png_dir.empty()) {
    if constexpr (build::kPng) {
      png_.reset(new console::PngExporter(opt.png_dir, messages));
    } else {
      std::cerr << "prumo: esta versao foi compilada sem figuras PNG (--png)\n";
      return false;
    }
  }
  if (!opt.record.empty()) {
    record_file_.open(platform::file_path(opt.record), std::ios::trunc | std::ios::binary);
    if (!record_file_) {
      std::cerr << "prumo: nao foi possivel abrir o arquivo de teclas " << opt.record << ": "
                << std::strerror(errno) << "\n";
      return false;
    }
    record_ = std::make_unique<console::KeyRecorder>(record_file_);
  }
  if (!opt.verifications.empty()) {
    verifications_file_.open(platform::file_path(opt.verifications), std::ios::trunc | std::ios::binary);
    if (!verifications_file_) {
      std::cerr << "prumo: nao foi possivel abrir o arquivo de verificacoes " << opt.verifications
                << ": " << std::strerror(errno) << "\n";
      return false;
    }
    verifications_ = std::make_unique<console::VerificationFile>(verifications_file_);
  }
  if (!opt.pdf.empty() || !opt.svg_dir.empty()) {
    if (!build::kMemorial) {
      std::cerr << "prumo: esta versao foi compilada sem memorial PDF e figuras SVG (--pdf, --svg)\n";
      return false;
    }
    // cairo and its libraries are loaded only now, with the memorial part.
    std::string why;
    auto* factories =
        console::part_function<PrumoMemorialFactories>(kPrumoMemorialPart, kPrumoMemorialEntry, why);
    if (!factories) {
      std::cerr << "prumo: o memorial PDF e as figuras SVG nao estao disponiveis: " << why << "\n";
      return false;
    }
    const console::MemorialFactories& make = *factories();
    if (!opt.pdf.empty()) {
      pdf_ = make.pdf_memorial(opt.pdf, build::kVersion, messages, why);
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

void Outputs::attach(console::Console& con, frontends::FrontEnd& front) {
  const bool after = front.observer_turn() == frontends::FrontEnd::Turn::kAfterOutputs;
  if (!after) con.add_observer(&front.observer());
  for (console::Observer* o :
       {record_.get(), pdf_.get(), svg_.get(), transcript_.get(), png_.get(), verifications_.get()})
    if (o) con.add_observer(o);
  if (after) con.add_observer(&front.observer());
}

}  // namespace program
