// The balcony beam module: a beam whose axis is a polyline in plan, built in
// at both ends and loaded at its interior nodes, solved as a plane grid. Its
// steps in order: opening dialogue, degrees of freedom and members, section,
// loads, the waiting screen, the stiffness analysis, the two result tables
// and the plan sketch. The dialogue is in dialogue.cpp, the model in
// model.cpp, the analysis in calculation.cpp and the screens in report.cpp.
#include "modules/vibal/vibal.h"

#include "modules/vibal/checks.h"
#include "modules/vibal/dialogue.h"
#include "modules/vibal/calculation.h"
#include "modules/vibal/model.h"
#include "modules/vibal/report.h"

namespace vibal {

void run(console::Console& con) {
  con.clear_screen();
  con.key_line_off();
  con.select_text_screen();

  Model m;
  Equations eq;
  opening_dialogue(con, m, eq);  // the tables and the equation numbers too
  build_members(m);
  section_dialogue(con, m);
  load_dialogue(con, m);

  con.clear_screen();
  con.line("...........................................");
  con.line("dados completos: calma,estou pensando ");
  con.line("...........................................");
  con.line();

  analyse(m, eq);

  write_node_table(con, m, eq.D);
  write_member_table(con, m, eq.D);
  draw_plan(con, m);
  verify(con, m, eq.D);  // the independent check, to the observers
  con.select_text_screen();
}

}  // namespace vibal
