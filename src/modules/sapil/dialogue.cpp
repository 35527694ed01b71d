// The continuous footing's dialogue: the opening lines and name, the columns
// with their loads and spacings, the soil, the beam's width and cover. Each
// refused answer gets a one-line message and its question comes again.
#include "modules/sapil/dialogue.h"

#include <string>

#include "console/numtext.h"
#include "shell/menu.h"

namespace sapil {

using console::Console;
using console::typed_text;

void opening_dialogue(Console& con, std::string& name) {
  con.line("..........Sapata corrida sob Pilares.............(sapil)");
  con.line();
  con.line("o comprimento final da viga contem segmentos anterior e/ou posterior aos ");
  con.line("comprimentos dados para fins de centralizacao das cargas");
  con.line();
  con.line();
  shell::contact_lines(con);
  con.line();
  con.ask("sapata sob pilares....nome", name);
  con.line();
}

// Asks the column count and each column's load and spacing, accumulates the
// sums, centres the footing and finds the largest moment and shear. A set of
// columns that leaves nothing to design is refused and asked again.
void ask_columns(Console& con, Footing& f, Maxima& mx) {
  for (;;) {
    Real N;
    con.ask_checked(
        "entre com o numero de colunas na sapata corrida",
        [&]() -> std::string {
          if (N >= 1 && N <= kMaxColumns && N == console::floor(N)) return {};
          return "numero de colunas " + typed_text(N) + " invalido: deve ser um inteiro de 1 a 10";
        },
        N);
    con.line("para as colunas informadas forneca as cargas e respectivas posicoes solicitadas");
    con.line();
    f = Footing{};
    for (int i = 1; i <= N; ++i) {
      Real P, a;
      con.ask_checked(
          "coluna " + console::print_form(i) + " carga (t)",
          [&]() -> std::string {
            if (P >= 0) return {};
            return "carga " + typed_text(P) + " t invalida: a carga nao pode ser negativa";
          },
          P);
      con.ask_checked(
          "dist.carga aplicada anteriormente em (m)",
          [&]() -> std::string {
            if (a < 0)
              return "distancia " + typed_text(a) + " m invalida: a distancia nao pode ser negativa";
            if (Ext(f.L0) + a > kMaxRun)
              return "distancia " + typed_text(a) + " m invalida: soma das distancias passa de " +
                     std::to_string(kMaxRun) + " m";
            return {};
          },
          a);
      add_column(f, P, a);
    }
    // The centring divides by the total load, and the deflection rule needs
    // a positive largest spacing.
    if (f.Ptot == 0) {
      con.message("carga total 0 t: ao menos uma coluna deve ter carga maior que zero");
      continue;
    }
    if (f.Lmax == 0) {
      con.message("distancias todas 0 m: ao menos uma distancia deve ser maior que zero");
      continue;
    }
    centre(f);
    mx = maxima(f);
    // A footing shorter than one station has no moment to design for and no
    // scale for its diagram.
    if (mx.Mmax == 0 || mx.Vmax == 0) {
      con.message("sapata de " + typed_text(f.L) +
                  " m sem esforco nas estacoes de 0.1 m: forneca de novo");
      continue;
    }
    // The diagram draws a grid line and two labels every 10 units up to the
    // largest force: beyond kMaxForce they would be thousands of labels on
    // a few rows (and far beyond it the single-precision count would stop).
    if (mx.vmax > kMaxForce) {
      con.message("esforco maximo " + typed_text(mx.vmax) + " (tm ou t) acima de " +
                  std::to_string(kMaxForce) + ": forneca de novo");
      continue;
    }
    return;
  }
}

// The allowable soil pressure, above zero.
Real ask_soil_pressure(Console& con) {
  Real sadm;
  con.ask_checked(
      "forneca a resistencia do solo admissivel..(taxa solo em t/m2)..",
      [&]() -> std::string {
        if (sadm > 0) return {};
        return "taxa do solo " + typed_text(sadm) + " t/m2 invalida: deve ser maior que zero";
      },
      sadm);
  return sadm;
}

// The beam's width and the cover of its bars: the beam must fit on the slab of
// width bs and the stirrup inside the beam; either mistake would put the
// sketch's labels off the screen and leave the section without depth.
void ask_beam_width(Console& con, Real bs, Real& lv, Real& cf) {
  con.line("largura da viga desejada (lv>=20 cm) e cobrimento dos ferros (cf)");
  con.ask_checked(
      "forneca na forma (LV , CF) em cm",
      [&]() -> std::string {
        if (!(lv > 0))
          return "lv " + typed_text(lv) + " cm invalido: a largura da viga deve ser maior que zero";
        if (lv > bs)
          return "lv " + typed_text(lv) + " cm invalido: passa da sapata (bs=" +
                 console::string_form(console::floor(bs + 0.5)) + " cm)";
        if (cf < 0) return "cf " + typed_text(cf) + " cm invalido: o cobrimento nao pode ser negativo";
        if (!(2 * cf < lv))
          return "cf " + typed_text(cf) + " cm invalido: deve ser menor que a metade de lv";
        return {};
      },
      lv, cf);
}

}  // namespace sapil
