// The elevated tank's dialogue: heading, material data, dimensions, the thickness
// estimate, thickness and cover.
#include "modules/caixa/dialogue.h"

#include <string>
#include <utility>

#include "console/numtext.h"
#include "modules/engineering/answer_checks.h"
#include "modules/engineering/plate_loads.h"
#include "shell/material.h"
#include "shell/menu.h"

namespace caixa {

// Heading, material data, dimensions, the thickness estimate, thickness and cover.
Answers dialogue(console::Console& con) {
  Answers in;
  con.line("reservatorio elevado");
  con.line();
  shell::contact_lines(con);
  shell::material_dialog_until_valid(con, in.material);
  engineering::derive_constants(in.material);

  con.line("dimensoes em (m)   Altura , Largura , Comprimento ");
  con.ask_checked(
      "forneca na forma (A , L , C)",
      [&] {
        for (auto [name, value] : {std::pair{"A", in.A}, {"L", in.L}, {"C", in.C}})
          if (std::string m = engineering::refusal_unless_positive(name, value); !m.empty()) return m;
        return std::string();
      },
      in.A, in.L, in.C);

  const engineering::ThicknessEstimate t = engineering::thickness_estimate(in.A, in.L);
  con.write_text("espessura estimada da laje");
  // whole centimetres, to the nearest
  con.write_number(floor(100 * t.estimate + 0.5));
  con.new_line();

  con.line("espessura desejada da laje (EL) e cobrim/ dos ferros (CF) em (cm)");
  con.ask_checked(
      "forneca na forma (EL , CF)",
      [&] { return engineering::refusal_of_thickness_and_cover(in.EL, in.CF); }, in.EL, in.CF);
  return in;
}

}  // namespace caixa
