// The buried tank's dialogue: heading, material data, dimensions, the thickness
// estimate, thickness and cover.
#include "modules/tanque/dialogue.h"

#include <string>
#include <utility>

#include "console/numtext.h"
#include "modules/engineering/answer_checks.h"
#include "modules/engineering/plate_loads.h"
#include "shell/material.h"
#include "shell/menu.h"

namespace tanque {

using console::string_form;

// Heading, material data, dimensions, the thickness estimate, thickness and cover.
Answers dialogue(console::Console& con) {
  Answers in;
  con.line("reservatorio inferior (aberto)...TANQUE");
  con.line();
  shell::contact_lines(con);
  con.line();
  shell::material_dialog_until_valid(con, in.material);
  // Taken before derive_constants gets the material, so the summary shows fck as the material
  // dialogue left it.
  in.fck_text = string_form(in.material.fck);
  engineering::derive_constants(in.material);

  con.line("dimensoes do tanque.....Comprimento , Largura ,e, Profundidade em metros (m) ");
  con.ask_checked(
      "forneca na forma em (m) [Comp , Larg , Prof]",
      [&] {
        // The list is built anew at each call, so it holds the values just read. They are tested
        // in the order they are asked for and the first refusal is returned; an empty string means
        // that all three are positive.
        for (auto [name, value] : {std::pair{"Comp", in.C}, {"Larg", in.L}, {"Prof", in.Prof}})
          if (std::string m = engineering::refusal_unless_positive(name, value); !m.empty()) return m;
        return std::string();
      },
      in.C, in.L, in.Prof);
  in.C_text = string_form(in.C);
  in.L_text = string_form(in.L);
  in.Prof_text = string_form(in.Prof);

  // Needs the checked dimensions above. The estimate takes the depth and L but not C, and it is
  // only shown: the design uses the EL entered below.
  const engineering::ThicknessEstimate t = engineering::thickness_estimate(in.Prof, in.L);
  con.write_text("esp.laje calculada=");
  // whole centimetres, cut down
  con.write_number(console::centimetre_cut(t.estimate));
  con.write_text(" cm ");
  con.new_line();

  con.line("entre c/espessura desejada e cobrimento dos ferros em (cm) ");
  // Thickness and cover are judged together in one call, so a refusal can depend on the pair and
  // not just on each number.
  con.ask_checked(
      "forneca a espessura desejada e cobrimento dos ferros na forma (EL , CF) em cm",
      [&] { return engineering::refusal_of_thickness_and_cover(in.EL, in.CF); }, in.EL, in.CF);
  in.EL_text = string_form(in.EL);
  in.CF_text = string_form(in.CF);
  return in;
}

}  // namespace tanque
