// The L-shaped retaining wall: dialogue, calculation, result screen, end.
#include "modules/murol/murol.h"

#include "modules/murol/calculation.h"
#include "modules/murol/checks.h"
#include "modules/murol/dialogue.h"
#include "modules/murol/report.h"

namespace murol {

void run(console::Console& con) {
  con.clear_screen();
  con.key_line_off();
  con.select_text_screen();
  const Answers in = dialogue(con);
  con.line();
  con.line("          AGUARDE EM CALCULO           ");
  con.line();
  con.line();
  const Results res = calculate(in);
  if (!res.base.converged) {
    con.message(search_failure_text(in.sadm));
    con.pause();
    con.select_text_screen();
    return;
  }
  con.clear_screen();
  show_results(con, legend_texts(in, res));
  // The independent checks go to the observers while the drawing waits.
  verify(con, in, res);
  con.pause();
  con.select_text_screen();
}

}  // namespace murol
