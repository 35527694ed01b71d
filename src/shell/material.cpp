// Material data dialog, design material constants and design steel stress.
#include "shell/material.h"

#include "console/numtext.h"

namespace shell {

void material_dialog(console::Console& con, Material& m) {
  // Every design divides by fcd and fyd: a strength or a grade not above
  // zero is refused at its question.
  con.line("forneca a resistencia caracteristica do concreto (fck em kg/cm2)");
  con.ask_checked(
      "(60 , 90 , 120 , 150 , 180 , 210 , 240 , 270 , 310 , ou outra xxx)",
      [&]() -> std::string {
        if (!(m.fck > 0))
          return "fck " + console::typed_text(m.fck) + " kg/cm2 invalido: deve ser maior que zero";
        if (!concrete_design_positive(m.fck))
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
        if (!steel_design_positive(m.grade))
          return "padrao de aco " + console::typed_text(m.grade) + " invalido: fyd ou eyd fica zero";
        return {};
      },
      m.grade);
  con.line();
  con.line("forneca o tipo de aco");
  con.ask("aco mole (A) ou aco duro (B)", m.type);
}

void material_dialog_until_valid(console::Console& con, Material& m) {
  do {
    material_dialog(con, m);
  } while (m.type != "a" && m.type != "b");
}

bool concrete_design_positive(Real fck) {
  Material m;
  m.fck = fck;
  derive_constants(m);
  return m.fcd > 0;
}

bool steel_design_positive(Real grade) {
  Material m;
  m.grade = grade;
  derive_constants(m);
  return m.fyd > 0 && m.eyd > 0;
}

void derive_constants(Material& m) {
  m.fcd = m.fck / 1400;
  m.fyd = m.grade / 11.5;
  m.eyd = m.grade / 24.15;
  m.Es = 2.1;
  m.ecu = 3.5;
  if (m.type == "a") m.elim = m.eyd;
  if (m.type == "b") m.elim = 2 + m.eyd;
  m.xilim = m.ecu / (m.elim + m.ecu);
  m.zetalim = 1 - 0.4 * m.xilim;
  m.mulim = 0.68 * m.xilim - 0.272 * sq(m.xilim);
}

Real sigma_s(const Material& m, Real eps) {
  const bool a = m.type == "a", b = m.type == "b";
  if (eps <= 0.7 * m.eyd) {
    if (a || b) return m.Es * eps;
  } else if (eps <= m.eyd) {
    if (a) return m.Es * eps;
    if (b) return m.Es * eps * (1.35 - (eps / 2) / m.eyd);
  } else if (eps <= m.eyd + 2) {
    if (a) return m.fyd;
    if (b) return m.fyd * (0.85 + 0.075 * (eps - m.eyd));
  } else {
    if (a || b) return m.fyd;
  }
  return 0;  // no steel type: no stress
}

}  // namespace shell
