// The elevated open tank: dialogue, calculation, result screens.
#include "modules/caixa/caixa.h"

#include "modules/caixa/calculation.h"
#include "modules/caixa/checks.h"
#include "modules/caixa/dialogue.h"
#include "modules/caixa/report.h"

namespace caixa {

void run(console::Console& con) {
  con.clear_screen();
  con.key_line_off();
  con.select_text_screen();
  const Answers in = dialogue(con);
  const Results res = calculate(in);
  // Draws on the text screen selected above; the sketch switches to graphics and the wall beams
  // switch back. Each of the three pauses before the next replaces it.
  show_table(con, res);
  show_sketch(con);
  show_wall_beams(con, res);
  verify(con, in, res);  // the independent checks, to the observers
  con.clear_screen();
}

}  // namespace caixa
