// Material data dialog.
#include "shell/material.h"

#include "console/numtext.h"

namespace shell {

void material_dialog(console::Console& con, engineering::Material& m) {
  // Every design divides by fcd and fyd: a strength or a grade not above
  // zero is refused at its question.
  con.line("forneca a resistencia caracteristica do concreto (fck em kg/cm2)");
  con.ask_checked(
      "(60 , 90 , 120 , 150 , 180 , 210 , 240 , 270 , 310 , ou outra xxx)",
      [&]() -> std::string {
        if (!(m.fck > 0))
          return "fck " + console::typed_text(m.fck) + " kg/cm2 invalido: deve ser maior que zero";
        if (!engineering::concrete_design_positive(m.fck))
          return "fck " + console::typed_text(m.fck) + " kg/cm2 invalido: fcd fica zero";
        return {};
      },
      m.fck);
  con.line();
  con.line("forneca o padrao de aco a usar");
  con.ask_checked(
      "(24 , 32 , 40 , 50 , 60)",
      [&]() -> std::string {
        if (!(m.grade > 0))
          return "padrao de aco " + console::typed_text(m.grade) +
                 " invalido: deve ser maior que zero";
        if (!engineering::steel_design_positive(m.grade))
          return "padrao de aco " + console::typed_text(m.grade) + " invalido: fyd ou eyd fica zero";
        return {};
      },
      m.grade);
  con.line();
  con.line("forneca o tipo de aco");
  con.ask("aco mole (A) ou aco duro (B)", m.type);
  // Any answer but "a" or "b" asks the material data again from fck: the
  // typist is told why, outside the screen.
  if (m.type != "a" && m.type != "b") {
    console::Reading reading;
    reading.typed = m.type;
    reading.read = "tipo invalido";
    const bool upper = m.type == "A" || m.type == "B";
    reading.warning = (m.type.empty() ? std::string("em branco:") : m.type.substr(0, 30) + " foi lido como") +
                      " tipo invalido: digite " +
                      (upper ? std::string(1, static_cast<char>(m.type[0] - 'A' + 'a')) + ", minuscula"
                             : std::string("a ou b")) +
                      "; material pedido de novo";
    con.tell_reading(reading);
  }
}

void material_dialog_until_valid(console::Console& con, engineering::Material& m) {
  do {
    // A wrong type brings back all three questions, so the new fck and grade replace those already
    // accepted.
    material_dialog(con, m);
  } while (m.type != "a" && m.type != "b");
}

}  // namespace shell
