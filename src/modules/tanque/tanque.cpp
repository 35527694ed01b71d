// The lower open tank: dialogue, calculation, result screens.
#include "modules/tanque/tanque.h"

#include "modules/tanque/calculation.h"
#include "modules/tanque/checks.h"
#include "modules/tanque/dialogue.h"
#include "modules/tanque/report.h"

namespace tanque {

void run(console::Console& con) {
  con.clear_screen();
  con.key_line_off();
  // All answers are complete and checked before calculate runs, which divides by C and L.
  const Answers in = dialogue(con);
  const Results res = calculate(in);
  // The order matters: the table continues below the dialogue on the same screen, the sketch
  // switches to graphics, and the summary switches back to text.
  show_table(con, res);
  show_sketch(con);
  show_summary(con, in, res);
  verify(con, in, res);  // the independent checks, to the observers
  con.clear_screen();
}

}  // namespace tanque
