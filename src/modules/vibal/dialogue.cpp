// The balcony beam dialogue.
#include "modules/vibal/dialogue.h"

#include <new>
#include <string>

#include "console/numtext.h"
#include "modules/vibal/report.h"
#include "shell/menu.h"

namespace vibal {

namespace {

using console::typed_text;

// Node count: a whole number from 3 (two supports and one free node) to the
// largest count whose tables memory can hold. Sizes them when accepted.
std::string accept_count(Model& m, Equations& eq) {
  const Real n = m.n;
  if (!(n >= kMinNodes && n <= kMaxNodes && console::floor(n) == Ext(n)))
    return "numero de nos = " + typed_text(n) + " nao aceito: deve ser inteiro de " +
           std::to_string(kMinNodes) + " a " + std::to_string(kMaxNodes);
  const auto N = static_cast<std::int32_t>(n.f());
  try {
    size_tables(m, N);
    number_equations(m);
    eq = size_equations(m.neq);
  } catch (const std::bad_alloc&) {
    size_tables(m, 0);
    eq = Equations();
    return "numero de nos = " + typed_text(n) + " nao aceito: falta memoria para tantos nos";
  }
  return {};
}

// Node i as the messages name it: its number and point.
std::string node_text(std::int32_t i, Real x, Real y) {
  return "no " + std::to_string(i) + " (" + typed_text(x) + " , " + typed_text(y) + ")";
}

// Node i after node i - 1: a different point, since the member between
// them needs a length.
std::string accept_node(const Model& m, std::int32_t i) {
  if (!plan_holds(m.x[i], m.y[i])) return node_off_plan(i, m.x[i], m.y[i]);
  if (i == 1 || !(m.x[i] == m.x[i - 1] && m.y[i] == m.y[i - 1])) return {};
  return node_repeated(i, m.x[i], m.y[i]);
}

}  // namespace

std::string node_off_plan(std::int32_t i, Real x, Real y) {
  return node_text(i, x, y) + " nao aceito: fora do desenho";
}

std::string node_repeated(std::int32_t i, Real x, Real y) {
  return node_text(i, x, y) + " nao aceito: igual ao no " + std::to_string(i - 1);
}

void opening_dialogue(console::Console& con, Model& m, Equations& eq) {
  con.line(".........V I G A   B A L C A O ...............");
  con.line();
  shell::contact_lines(con, 1);
  con.line();
  con.line("..............................................");
  con.line("..(unidades indicadas)..[espaco p/continuar]..");
  con.line();

  // The printer is made ready at the answer, so that one that cannot print
  // is told before the data are typed, and the question asked again.
  std::string answer;
  con.ask_checked(
      "deseja resultado impresso (S/N)",
      [&] {
        m.printer = answer == "s" || answer == "S";
        // Every answer but s or S means no printing: one that does not look
        // like a no is told so, outside the screen.
        if (!m.printer && answer != "n" && answer != "N") {
          console::Reading reading;
          reading.typed = answer;
          reading.read = "N";
          reading.warning = (answer.empty() ? std::string("resposta em branco") : answer.substr(0, 30) + " foi") +
                            std::string(answer.empty() ? " lida" : " lido") +
                            " como N, sem impressao: para imprimir, s";
          con.tell_reading(reading);
        }
        return m.printer ? con.prepare_printer() : std::string();
      },
      answer);
  con.line();
  con.ask("nome da viga balcao", m.name);
  con.line();

  con.line(".............................................");
  con.line();
  con.line("calculo estatico da viga balcao em concreto armado");
  con.line();
  con.ask_checked("informe o numero de nos (posicao das cargas verticais) impostos na viga",
                  [&] { return accept_count(m, eq); }, m.n);
  con.line();
  con.line("o sistema de coordenadas dos  'nos ' devera ser em metros");
  con.line();

  // Each node's question, its number with it, is asked whole again after a
  // refusal.
  for (std::int32_t i = 1; i <= m.N; ++i) {
    const auto question = [&] {
      con.write_text("no(");
      con.write_number(i);
      con.write_text(")");
      con.next_zone();
      con.write_text("fornecer  x , y  em (m)");
    };
    con.ask_written(question, {m.x[i], m.y[i]}, [&] { return accept_node(m, i); });
    if (m.x[i] > m.xmax) m.xmax = m.x[i];
  }
}

void section_dialogue(console::Console& con, Model& m) {
  con.line("forneca as dimensoes da viga  base B(cm) , altura H(cm)");
  con.ask_checked(
      "forneca na forma (B , H) em cm",
      [&]() -> std::string {
        if (!(m.B > 0)) return "base B = " + typed_text(m.B) + " nao aceito: deve ser maior que zero";
        if (!(m.H > 0))
          return "altura H = " + typed_text(m.H) + " nao aceito: deve ser maior que zero";
        // every member stiffness is J or I over a length: neither may round
        // to zero
        const Section s = section_of(m.B, m.H);
        if (!(s.J > 0 && s.I > 0))
          return "secao " + typed_text(m.B) + " x " + typed_text(m.H) +
                 " cm nao aceita: J ou I fica zero";
        return {};
      },
      m.B, m.H);
  section_constants(m);
}

void load_dialogue(console::Console& con, Model& m) {
  // A load typed beyond single range is refused, and its question, with
  // the node's number, asked again.
  for (std::int32_t i = 2; i <= m.N - 1; ++i) {
    const auto question = [&] {
      con.write_text("carga (em toneladas) no no'");
      con.write_number(i);
    };
    con.ask_written(question, {m.P[i]});
  }
}

}  // namespace vibal
