// The lever beam module: a column at the property line tied by a beam to an
// interior column. Its steps in order: opening lines, material data, data
// questions, statics and heights, reinforcement, report and sketch.
// The dialogue is in dialogue.cpp, the calculation in calculation.cpp and the
// screens in report.cpp.
#include "modules/vigal/vigal.h"

#include "modules/vigal/calculation.h"
#include "modules/vigal/checks.h"
#include "modules/vigal/dialogue.h"
#include "modules/vigal/report.h"
#include "modules/engineering/material.h"
#include "shell/menu.h"

namespace vigal {

void run(console::Console& con) {
  con.key_line_off();
  con.clear_screen();
  con.line("..........Viga Alavanca.......(viala)");
  con.line();
  shell::contact_lines(con);
  con.line();
  con.line();
  con.line("forneca os parametros a seguir solicitados");
  con.line();

  engineering::Material m;
  material_data(con, m);
  const Answers in = data_questions(con);

  const Statics s = lever_statics(m, in);
  const Reinforcement r = reinforce(m, in, s);
  if (!r.solved) {
    // The bar table has no bar for one of the areas.
    con.line("sem solucao....alterar parametros de calculo...espaco p/ continuar");
    con.pause();
    return;
  }

  write_report(con, in, s, r);
  con.pause();
  draw_sketch(con, in, m, s, r);
  // The independent checks go to the observers while the sketch waits.
  verify(con, m, in, s, r);
  con.pause();
}

}  // namespace vigal
