// The table of outputs.
#include "program/output_table.h"

#include <algorithm>
#include <array>

#include "outputs/checks_text.h"
#include "outputs/key_record.h"
#include "outputs/png/png_writer.h"
#include "outputs/screen_dump.h"
#include "program/build.h"
#include "program/options.h"

namespace program {

namespace {

using Observer = std::unique_ptr<console::Observer>;

// Holds one constant row for each output and answers from it which row an option names, what the
// paths are by default, what --help says and what a web session offers. A row's position ties
// these together: output_row() returns it, and default_output_paths() fills its vector in the same
// order. The `open` functions build the observers and count on an OutputOpening already filled in
// as the row's kind and needs require.
constexpr OutputRow kOutputs[] = {
    {"--printer", "ARQ", "arquivo da impressora (padrao prumo-impressao.txt)", FileKind::kSpool, Needs::kCore,
     nullptr, "prumo-impressao.txt", {"impressao.txt", "prumo-impressao.txt", "text/plain"}, nullptr},
    {"--png", "DIR", "grava cada tela grafica como DIR/prumo-K.png", FileKind::kFolder, Needs::kPng,
     "a pasta das figuras PNG", nullptr, {"figuras", "prumo-desenho.png", "image/png", true},
     [](OutputOpening& o) -> Observer {
       // With PNG off the exporter is not used, so it need not be linked; open_any() refuses --png
       // before it would get this nullptr.
       if constexpr (build::kPng) return std::make_unique<outputs::PngExporter>(o.path, o.messages);
       else return nullptr;
     }},
    {"--transcript", "ARQ", "acrescenta a ARQ cada tela mostrada", FileKind::kAppended, Needs::kCore,
     "o arquivo de transcricao", nullptr, {"transcricao.txt", "prumo-transcricao.txt", "text/plain; charset=utf-8"},
     [](OutputOpening& o) -> Observer {
       // `file` is set only for kAppended and kReplaced rows; with another kind this would
       // dereference null.
       return std::make_unique<outputs::ScreenDumper>(*o.file, o.options.dump_inputs);
     }},
    {"--record", "ARQ", "grava em ARQ as teclas da sessao (para --keys)", FileKind::kReplaced, Needs::kCore,
     "o registro de teclas (--record)", nullptr, {"teclas.txt", "prumo-teclas.txt", "text/plain"},
     [](OutputOpening& o) -> Observer { return std::make_unique<outputs::KeyRecorder>(*o.file); }},
    // A web session's memorial is put in place at every pause, so that the
    // page offers the session so far.
    {"--pdf", "ARQ", "grava no fim o memorial de calculo da sessao em ARQ", FileKind::kWhole, Needs::kMemorial,
     "o arquivo do memorial", nullptr,
     {"memorial.pdf", "prumo-memorial.pdf", "application/pdf", false, false, "%%EOF"},
     [](OutputOpening& o) -> Observer {
       // `memorial` is set only for Needs::kMemorial rows, whose part open_any() loads first.
       // `why` carries back the reason it prints when no observer comes.
       return o.memorial->pdf_memorial(o.path, build::kVersion, o.options.heading,
                                       o.options.front_end == FrontEndKind::kWebSession, o.messages, o.why);
     }},
    {"--svg", "DIR", "grava cada tela grafica como DIR/prumo-K.svg", FileKind::kFolder, Needs::kMemorial,
     "a pasta dos desenhos SVG", nullptr, {"desenhos", "prumo-desenho.svg", "image/svg+xml", true},
     [](OutputOpening& o) -> Observer { return o.memorial->svg_exporter(o.path, o.messages); }},
    {"--verificacoes", "ARQ", "grava em ARQ as verificacoes independentes de cada calculo", FileKind::kReplaced,
     Needs::kCore, "o arquivo de verificacoes", nullptr, {},
     [](OutputOpening& o) -> Observer { return std::make_unique<outputs::ChecksFile>(*o.file); }},
};

// The width of an option with its value in --help, before the text.
constexpr std::size_t kUsageColumn = 18;

}  // namespace

// The rows live as long as the program, so the span may be kept.
std::span<const OutputRow> output_table() { return kOutputs; }

std::size_t output_row(std::string_view option) {
  // Exact names only: "--png" gives 1, and an unknown name gives the table's size, which callers
  // must test before indexing.
  std::size_t k = 0;
  while (k < std::size(kOutputs) && kOutputs[k].option != option) ++k;
  return k;
}

std::vector<std::string> default_output_paths() {
  std::vector<std::string> paths;
  // A null default becomes the empty path that marks an output as off; a std::string cannot be
  // made from a null pointer.
  for (const OutputRow& r : kOutputs) paths.emplace_back(r.default_path ? r.default_path : "");
  return paths;
}

std::string outputs_usage() {
  std::string text;
  for (const OutputRow& r : kOutputs) {
    std::string head = std::string(r.option) + " " + r.value;
    // Pads and does not cut: "--pdf ARQ" grows from 9 to 18 characters, "--verificacoes ARQ" fills
    // the 18 exactly, and a longer head would push its text to the right.
    head.resize(std::max(head.size(), kUsageColumn), ' ');
    text += "  " + head + " " + r.help + "\n";
  }
  return text;
}

// Whether this build has the part an output needs.
static bool built(Needs needs) {
  // A new part needs its case here, or its outputs count as not built.
  switch (needs) {
    case Needs::kCore: return true;
    case Needs::kPng: return build::kPng;
    case Needs::kMemorial: return build::kMemorial;
  }
  return false;
}

// The session's downloads: those of the outputs this build has (a session
// asked for an output the build lacks would refuse to start).
std::vector<frontends::web::SessionOutput> session_outputs() {
  std::vector<frontends::web::SessionOutput> outputs;
  // One pass for the files and one for the folders: with every part built, --printer,
  // --transcript, --record and --pdf, then --png and --svg. --verificacoes has an empty download
  // and is left out.
  for (const bool folders : {false, true})
    for (const OutputRow& r : kOutputs)
      if (r.download.download && r.download.last_in_folder == folders && built(r.needs)) {
        frontends::web::SessionOutput o;
        // Copies the Download part of the object whole, so a field added to Download follows
        // without a change here.
        static_cast<frontends::web::Download&>(o) = r.download;
        o.option = r.option;
        outputs.push_back(o);
      }
  return outputs;
}

std::string options_needing(Needs needs) {
  std::string names;
  for (const OutputRow& r : kOutputs)
    if (r.needs == needs) names += std::string(names.empty() ? "" : ", ") + r.option;
  return names;
}

}  // namespace program
