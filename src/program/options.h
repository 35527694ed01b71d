// The command line: every option of the program, the web server's included,
// read in one place, and the texts of --help, --web --help and --version.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "frontends/web/web_server.h"
#include "outputs/memorial_heading.h"
#include "program/output_table.h"
#include "modules/engineering/stated_material.h"

namespace program {

// The front ends, as the options choose them.
enum class FrontEndKind { kScripted, kTerminal, kWindow, kWebSession, kWebServer };

struct Options {
  FrontEndKind front_end = FrontEndKind::kTerminal;
  std::string keys;  // the key file; a run with one is scripted
  bool dump_inputs = false;
  // The path of each output, a row of output_table() each: its option's
  // value, or its default; empty when the output is off.
  std::vector<std::string> output_paths = default_output_paths();
  // The concrete and steel of the balcony beam's checks (--balcao-fck,
  // --balcao-aco): the module asks for none.
  engineering::StatedMaterial balcony_material;
  // Who and what the memorial is for (--obra, --cliente, --responsavel,
  // --registro), in the header of its every page.
  outputs::MemorialHeading heading;
  frontends::web::ServerOptions server;  // with --web

  // The path of the output that `option` (--pdf, ...) names; the option is
  // one of output_table()'s.
  std::string& output(std::string_view option);
  const std::string& output(std::string_view option) const;
};

// What the command line asks for: a run with `options`, or only the texts
// to write (each empty when there is none) and the exit status.
struct Command {
  bool run = false;
  Options options;
  std::string out, err;  // for standard output and standard error
  int status = 0;
};

// The texts of --help and of --web --help.
// What the program is, the paragraph --help opens with.
extern const char* const kAbout;
// The options, their outputs' lines from output_table().
std::string usage();
extern const char* const kServerUsage;

// Reads the options (argv[1] to argv[argc - 1]).
//
// With the web server built, --web anywhere on the line asks for the server,
// and every option is then one of the server's, each with its value (--help
// anywhere shows the server's options). Without the server, --web is read
// in its place like any other option and asks for the server that is not
// there. A key file chooses the scripted front end; otherwise --sessao (the
// server's sessions), then --janela, then the terminal.
Command parse(int argc, const char* const* argv, bool server_built);

// Where to listen: "PORT" (the loopback addresses) or "ADDRESS:PORT"
// ("[ADDRESS]:PORT" for an IPv6 address). Empty `error` when it was read.
frontends::web::Listen parse_listen(std::string_view text);

}  // namespace program
