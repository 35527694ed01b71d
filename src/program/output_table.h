// The one table of the program's outputs: a row per output, from which the
// command line reads its option, --help writes its line, the outputs are
// opened and attached to the console, and the web server learns what a
// session writes and offers for download. An output is added with its
// exporter and one row in output_table.cpp.
#pragma once

#include <cstddef>
#include <memory>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "frontends/web/web_server.h"
#include "outputs/memorial/memorial_part.h"

namespace program {

struct Options;

// How an output's path is written.
enum class FileKind {
  kSpool,     // the printer's file, appended to by the printer itself when a module prints
  kAppended,  // a file kept from run to run, appended to
  kReplaced,  // a file made anew when the run starts
  kWhole,     // a file written whole under a temporary name, then put in place
  kFolder,    // a folder, one file in it for each graphics-screen pause
};

// The part of the build an output needs: none, the PNG encoder, or the
// memorial part (cairo, loaded only for the outputs that need it).
enum class Needs { kCore, kPng, kMemorial };

// What an output's opening has to work with.
struct OutputOpening {
  const std::string& path;
  const Options& options;
  std::ostream& messages;  // the outputs' own messages during the run
  // kAppended and kReplaced: the file, opened; otherwise none.
  std::ostream* file = nullptr;
  // Needs::kMemorial: the part's factories; otherwise none.
  const outputs::MemorialFactories* memorial = nullptr;
  std::string why;  // when the opening gives no observer: the reason
};

// An output's observer of the console for a run, or none (then `why` says
// why it could not be opened). Every output but the printer's has one.
using OpenOutput = std::unique_ptr<console::Observer> (*)(OutputOpening& opening);

struct OutputRow {
  const char* option;  // followed by the path
  const char* value;   // the path's name in --help: ARQ or DIR
  const char* help;    // what --help says it does
  FileKind kind;
  Needs needs;
  // The output's name in the message when it cannot be opened ("o arquivo
  // de transcricao"); none for the printer's file, which its printer opens
  // (the only row with no `open`).
  const char* file_name;
  const char* default_path;  // the path when the option is not given; none: the output is off
  // What a web session of the server writes and offers; the session's
  // program is given `option` with its path in the session's folder. A
  // download with no name: the web session has none.
  frontends::web::Download download;
  OpenOutput open;  // none for the printer's file
};

// The rows, in the order of --help, which is the order the outputs hear of
// an event.
std::span<const OutputRow> output_table();

// The row of `option` (output_table().size() when there is none).
std::size_t output_row(std::string_view option);

// The paths of a run with no option given: each row's default.
std::vector<std::string> default_output_paths();

// The lines of --help for the outputs, one a row ("  --pdf ARQ          grava ...").
std::string outputs_usage();

// What the web server's sessions write and offer, in the order they are
// offered: the files first, then the folders of drawings, each as the table
// orders them.
std::vector<frontends::web::SessionOutput> session_outputs();

// The table's options that need `needs`, as messages name them ("--pdf, --svg").
std::string options_needing(Needs needs);

}  // namespace program
