// The continuous footing module: its sequence of steps. The dialogue is in
// dialogue.cpp, the calculation in calculation.cpp, the screens in report.cpp.
#include "modules/sapil/sapil.h"

#include <string>

#include "modules/sapil/calculation.h"
#include "modules/sapil/checks.h"
#include "modules/sapil/dialogue.h"
#include "modules/sapil/report.h"
#include "shell/material.h"

namespace sapil {

namespace {

using console::Console;

// One design from the material data dialog to the result screen. False when
// no bar fits: the message and its pause have been shown, and the caller
// starts again from the material data dialog with the state reset.
bool design(Console& con, const std::string& name) {
  engineering::Material m;
  shell::material_dialog_until_valid(con, m);
  engineering::derive_constants(m);

  const Real sadm = ask_soil_pressure(con);

  Footing f;
  Maxima mx;
  ask_columns(con, f, mx);

  const Real bs = slab_width(f.Ptot / sadm, f.L);
  Real lv, cf;
  ask_beam_width(con, bs, lv, cf);

  const Real hv = deflection_height(f.Lmax, f.qv, lv);
  draw_diagram(con, f, mx);
  const Dimensions dim = footing_dimensions(f.Ptot, sadm, f.L, lv, cf, hv);
  con.pause();  // the diagram stays on the screen

  con.clear_screen();
  const Reinforcement re = reinforce(m, mx, dim, lv, cf);
  if (!re.solved) {
    con.clear_screen();
    con.line("sem solucao....alterar parametros de calculo...espaco p/ continuar");
    con.pause();
    con.select_text_screen();
    return false;
  }

  show_result(con, Result{name, sadm, lv, cf, &f, &dim, &re, &m});
  // The independent checks go to the observers while the result waits.
  verify(con, Design{&m, sadm, lv, cf, &f, &mx, &dim, &re});
  con.pause();
  con.select_text_screen();
  con.clear_screen();
  return true;
}

}  // namespace

void run(Console& con) {
  con.clear_screen();
  std::string name;
  opening_dialogue(con, name);
  // A design that finds no bar starts again from the material data with
  // every quantity reset; the name is not asked again and stays empty.
  while (!design(con, name)) name.clear();
}

}  // namespace sapil
