// The main menu and dispatch: the program's only loop.
#include "shell/menu.h"

#include "shell/modules.h"

namespace shell {

using console::Real;

void contact_lines(console::Console& con, int blank_after_each) {
  for (const char* contact : {"www.prumo.example.org", "contato@prumo.example.org"}) {
    con.line(contact);
    for (int k = 0; k < blank_after_each; ++k) con.line();
  }
}

std::string_view fatal_explanation(const console::Fatal& f) {
  switch (f.code) {
    case console::kInvalidOperation:
      if (f.off_screen)
        return "relatorio impossivel: texto fora da tela; tecle espaco para voltar ao menu";
      return "calculo impossivel: raiz de numero negativo; tecle espaco para voltar ao menu";
    case console::kOverflow:
      return "calculo impossivel: numero grande demais; tecle espaco para voltar ao menu";
    case console::kDivisionByZero:
      return "calculo impossivel: divisao por zero; tecle espaco para voltar ao menu";
    case console::kPrinterTimeout:
      return "impressora indisponivel: o arquivo nao abre; tecle espaco para voltar ao menu";
    case console::kPrinterOutOfPaper:
      return "impressora sem papel: disco cheio; tecle espaco para voltar ao menu";
    case console::kPrinterError:
      return "falha da impressora ao gravar o arquivo; tecle espaco para voltar ao menu";
    default:
      return "erro fatal; tecle espaco para voltar ao menu";
  }
}

namespace {

void show_menu(console::Console& con) {
  con.key_line_off();
  con.select_text_screen();
  con.line("PRUMO........estruturas de concreto");
  con.line();
  contact_lines(con);
  con.line();
  for (const Module& m : modules()) con.line(m.menu_row);
  con.line("(7)...........fim de calculo.....");
  con.line("....entre com item desejado......");
}

// A module ended by a fatal error: its "Error" line, on the next row what
// it means and what to do, and the space bar before the menu comes back.
// The module kept its state in its own run, so nothing of it is left; the
// menu redraws the text screen.
void after_fatal(console::Console& con, const console::Fatal& f, const FatalHook& at_fatal) {
  con.end_printed_line();
  con.write_fatal(f);
  con.new_line();
  con.write_text(fatal_explanation(f));
  if (at_fatal) at_fatal(f);
  con.pause();
}

// Shows the menu and runs the chosen modules until choice 7 (or the end of
// the retaining wall module, which ends the program); counts the modules
// that a fatal error ended in `fatal_errors`.
void run(console::Console& con, const FatalHook& at_fatal, int& fatal_errors) {
  for (;;) {
    // Every module keeps its state in its own run, so drawing the menu and
    // starting a module always begin from zeros and empty texts.
    show_menu(con);
    Real choice;
    con.input({choice});
    if (choice < 1 || choice > 7) {
      con.clear_screen();
      continue;
    }
    if (choice == 7) return;
    // Exact comparisons of the real value; a fraction within 1 to 7 falls
    // through to the lever beam, the first module.
    const Module* chosen = &modules().front();
    for (const Module& m : modules())
      if (choice == m.number) chosen = &m;
    con.module_started(chosen->title);
    try {
      chosen->run(con);
    } catch (const console::Fatal& f) {
      ++fatal_errors;
      after_fatal(con, f, at_fatal);
      continue;
    }
    if (chosen->ends_program) return;
  }
}

}  // namespace

int run_program(console::Console& con, const FatalHook& at_fatal) {
  int fatal_errors = 0;
  int status = kExitNormal;
  try {
    run(con, at_fatal, fatal_errors);
  } catch (const console::KeysExhausted&) {
    status = kExitNoKeys;
  } catch (const console::UserQuit&) {
    status = kExitInterrupted;
  }
  con.end();
  if (status != kExitInterrupted && fatal_errors > 0) return kExitFatal;
  return status;
}

}  // namespace shell
