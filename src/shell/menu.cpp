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
    if (choice == 7) return;
    // Exact comparisons of the real value; a fraction within 1 to 7 falls
    // through to the lever beam, the first module.
    const Module* chosen = &modules().front();
    for (const Module& m : modules())
      if (choice == m.number) chosen = &m;
    con.module_started(chosen->title);
    chosen->run(con);
    if (chosen->ends_program) return;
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
