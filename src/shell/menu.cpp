// The main menu and dispatch: the program's only loop.
#include "shell/menu.h"

#include "modules/caixa/caixa.h"
#include "modules/murol/murol.h"
#include "modules/sapil/sapil.h"
#include "modules/tanque/tanque.h"
#include "modules/vibal/vibal.h"
#include "modules/vigal/vigal.h"

namespace shell {

using console::Real;

void contact_lines(console::Console& con, int blank_after_each) {
  for (const char* contact : {"www.prumo.example.org", "contato@prumo.example.org"}) {
    con.line(contact);
    for (int k = 0; k < blank_after_each; ++k) con.line();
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
  con.line("(1).VIGAL......viga alavanca");
  con.line("(2).VIBAL......viga balcao");
  con.line("(3).SAPIL......sapata sob pilares");
  con.line("(4).CAIXA......reser.sup.(aberto)");
  con.line("(5).TANQUE.....reser.inf.(aberto)");
  con.line("(6).MUROL......muro em 'L'.(flexivel)");
  con.line("(7)...........fim de calculo.....");
  con.line("....entre com item desejado......");
}

}  // namespace

void run(console::Console& con) {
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
    // Exact comparisons of the real value; a fraction within 1 to 7 falls
    // through to the lever beam.
    if (choice == 2) {
      con.module_started("VIBAL viga balcao");
      vibal::run(con);
    } else if (choice == 3) {
      con.module_started("SAPIL sapata sob pilares");
      sapil::run(con);
    } else if (choice == 4) {
      con.module_started("CAIXA reservatorio superior");
      caixa::run(con);
    } else if (choice == 5) {
      con.module_started("TANQUE reservatorio inferior");
      tanque::run(con);
    } else if (choice == 6) {
      con.module_started("MUROL muro em L");
      murol::run(con);
      return;  // the retaining wall ends the program
    } else if (choice == 7) {
      return;
    } else {
      con.module_started("VIGAL viga alavanca");
      vigal::run(con);
    }
  }
}

int run_program(console::Console& con) {
  try {
    run(con);
  } catch (const console::Fatal& f) {
    con.write_fatal(f);
    con.end();
    return kExitFatal;
  } catch (const console::KeysExhausted&) {
    con.end();
    return kExitNoKeys;
  } catch (const console::UserQuit&) {
    con.end();
    return kExitInterrupted;
  }
  con.end();
  return kExitNormal;
}

}  // namespace shell
