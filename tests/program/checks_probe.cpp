// prumo-checks-probe: the program's command line, front ends and outputs
// around a fixed session in place of the menu, for the tests of how the
// independent checks and the pause are shown by each front end (tmux, the
// window under Xvfb, the page in Chromium; the web server starts this same
// program again for its sessions). The session, with the keys that answer it:
//
//   module VIGAL, "resposta? "            1 Enter
//   its report, four checks (two not met: ATENCAO, the first with what
//   would meet it; one of presentation only), then a pause
//                                         space
//   "segunda? " (the same module)         2 Enter
//   module SAPIL starts, "nome? "         S1 Enter
//   the end
#include <iostream>
#include <string>
#include <utility>

#include "console/console.h"
#include "platform/signals.h"
#include "program/front_ends.h"
#include "program/options.h"
#include "program/run.h"
#include "shell/menu.h"

namespace {

// The checks the session gives, as the tests expect them.
console::Verification check(std::string what, std::string value, std::string limit, bool ok,
                            std::string method, std::string remedy = {},
                            bool presentation = false) {
  console::Verification v{std::move(what), std::move(value), std::move(limit), ok,
                          std::move(method)};
  v.remedy = std::move(remedy);
  v.presentation = presentation;
  return v;
}
const console::Verification kChecks[] = {
    check("pressao no solo sob a sapata de divisa (t/m2)", "23.4", "<= 20", false,
          "R / Bf2 com R = P + dP, a reacao da sapata (NBR 6122)",
          "lado da sapata de divisa >= 1.85 m"),
    check("momento resistente da laje (tm/m)", "4.10", ">= 2.83", true,
          "secao retangular, dominio 2 ou 3 (NBR 6118)"),
    check("ponta L1 da legenda (m)", "0.550", "= 0.775", true,
          "a legenda mede L1 ate o meio do muro", {}, true),
    check("armadura de estribos da viga (cm2/m)", "32.3", ">= 61.0", false,
          "analogia da trelica com a parcela do concreto (NBR 6118)"),
};

void session(console::Console& con) {
  console::Real answer;
  std::string name;
  con.module_started("VIGAL viga alavanca");
  con.select_text_screen();
  con.ask("resposta", answer);
  con.line("relatorio de teste");
  con.line("pressao no solo 23.4 t/m2");
  for (const console::Verification& check : kChecks) con.verify(check);
  con.pause();
  con.clear_screen();
  con.ask("segunda", answer);
  con.module_started("SAPIL sapata sob pilares");
  con.clear_screen();
  con.ask("nome", name);
}

// The session as the program runs it: the keys running out or the user
// quitting end it as they end the menu, and the observers are told of the end.
int probe(console::Console& con, const shell::FatalHook&) {
  int status = shell::kExitNormal;
  try {
    session(con);
  } catch (const console::KeysExhausted&) {
    status = shell::kExitNoKeys;
  } catch (const console::UserQuit&) {
    status = shell::kExitInterrupted;
  }
  con.end();
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace program;
  const Command command = parse(argc, argv, front_end(FrontEndKind::kWebServer).built);
  std::cout << command.out;
  std::cerr << command.err;
  if (!command.run) return command.status;
  const FrontEndRow& row = front_end(command.options.front_end);
  if (!row.built) {
    std::cerr << row.missing << "\n";
    return shell::kExitCannotStart;
  }
  int signal = 0;
  const int status = run(row, command.options, signal, probe);
  if (signal != 0) platform::raise_again(signal);
  return status;
}
