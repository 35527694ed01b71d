// The table of front ends. The ones that need a library are reached only
// when this build has them (program/build.h): the code that opens them is
// compiled in every build and dropped from those without.
#include "program/front_ends.h"

#include <iostream>
#include <iterator>

#include "frontends/interactive.h"
#include "frontends/scripted/scripted.h"
#include "frontends/web/web_server.h"
#include "frontends/web/web_session.h"
#include "frontends/window/window_part.h"
#include "platform/files.h"
#include "platform/parts.h"
#include "platform/signals.h"
#include "program/build.h"
#include "shell/menu.h"

namespace program {

namespace {

using Opened = std::unique_ptr<frontends::FrontEnd>;

// The keys of the key file, the screens on standard output, the ATENCAO
// rows of the checks on standard error.
// The key file is read as its keys are needed.
Opened open_scripted(const Options& opt, std::string& error) {
  auto file = std::make_unique<platform::InputFile>();
  std::string why;
  if (!file->open(opt.keys, why)) {
    error = "prumo: nao foi possivel ler o arquivo de teclas " + opt.keys + ": " + why;
    return nullptr;
  }
  return std::make_unique<frontends::ScriptedFrontEnd>(std::move(file), opt.keys, std::cout, opt.dump_inputs,
                                                     std::cerr);
}

Opened open_terminal(const Options&, std::string& error) {
  if constexpr (build::kTerminal) {
    try {
      return frontends::open_interactive();
    } catch (const std::exception& e) {
      error = e.what();
    }
  }
  return nullptr;
}

// The window, from its part, loaded only now.
Opened open_window(const Options&, std::string& error) {
  std::string why;
  auto* open = platform::part_function<PrumoWindowOpen>(kPrumoWindowPart, kPrumoWindowEntry, why);
  if (!open) {
    error = window_unavailable(why);
    return nullptr;
  }
  return Opened(open(&error));
}

// A session of the web server: keys from standard input, the screens as
// frames on standard output (nothing else may be written there).
Opened open_session(const Options&, std::string&) {
  if constexpr (build::kWeb) {
    // The server may go away at any time: writing to it is then an error
    // that ends the run, not a signal.
    platform::ignore_broken_pipe();
    return Opened(new frontends::web::SessionFrontEnd(0, 1));
  }
  return nullptr;
}

int serve(const Options& opt) {
  if constexpr (build::kWeb) return frontends::web::server_main(opt.server);
  return shell::kExitCannotStart;
}

constexpr const char* kNoWeb = "prumo: o servidor web nao esta disponivel nesta compilacao";

// In the order of FrontEndKind.
constexpr FrontEndRow kFrontEnds[] = {
    {.kind = FrontEndKind::kScripted, .built = true, .open = open_scripted,
     .opened_first = true,
     .notes_quit_requests = true},
    {.kind = FrontEndKind::kTerminal,
     .built = build::kTerminal,
     .missing = "prumo: esta versao nao tem o terminal interativo; use --keys ARQ",
     .open = open_terminal,
     .holds_messages = true},
    {.kind = FrontEndKind::kWindow,
     .built = build::kWindow,
     .missing = "prumo: a janela nao esta disponivel nesta compilacao",
     .open = open_window},
    {.kind = FrontEndKind::kWebSession,
     .built = build::kWeb,
     .missing = kNoWeb,
     .open = open_session,
     .notes_quit_requests = true},
    {.kind = FrontEndKind::kWebServer, .built = build::kWeb, .missing = kNoWeb, .serve = serve},
};

constexpr bool in_order() {
  for (std::size_t k = 0; k < std::size(kFrontEnds); ++k)
    if (kFrontEnds[k].kind != static_cast<FrontEndKind>(k)) return false;
  return std::size(kFrontEnds) == static_cast<std::size_t>(FrontEndKind::kWebServer) + 1;
}
static_assert(in_order());

}  // namespace

std::string window_unavailable(const std::string& why) {
  if (why.find("libSDL2") != std::string::npos)
    return "prumo: a janela (--janela) precisa da biblioteca SDL2: instale o pacote libsdl2-2.0-0 "
           "(" + why + ")";
  return "prumo: a janela nao esta disponivel: " + why;
}

const FrontEndRow& front_end(FrontEndKind kind) { return kFrontEnds[static_cast<std::size_t>(kind)]; }

}  // namespace program
