// The lever beam dialogue. Each refused answer gets a one-line message that
// names the value and the rule, and its question comes again; nothing typed
// before is lost.
#include "modules/vigal/dialogue.h"

#include <charconv>
#include <functional>
#include <string>

#include "console/numtext.h"
#include "shell/material.h"

namespace vigal {

namespace {

using console::Console;
using Check = std::function<std::string()>;

using console::typed_text;

// A length in metres to the centimetre below, as the report shows it; a
// length too long for a message row in that form (beyond 16 characters, far
// past any footing) in the typed form of the same cut value.
std::string metres(Ext x) {
  const Ext cut = console::hundredths_cut(x);
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<double>(cut.v),
                               std::chars_format::fixed, 2);
  std::string text(buf, r.ptr);
  if (text.size() > 16) text = typed_text(Real(cut));
  return text;
}

// Asks again, after its message, a question whose answer broke a rule that
// only showed up later.
template <class... T>
void ask_again(Console& con, std::string_view question, const Check& check, T&... vars) {
  con.message(check());
  con.ask_checked(question, check, vars...);
}

constexpr const char* kSidesQuestion = "forneca na forma (A , B) em cm";
constexpr const char* kDistanceQuestion = "distancia entre centros de colunas alavancadas em (m)";

}  // namespace

void material_data(Console& con, engineering::Material& m) {
  shell::material_dialog_until_valid(con, m);
  engineering::derive_constants(m);
}

Answers data_questions(Console& con) {
  Answers in;
  con.ask("nome da viga alavanca ", in.name);
  con.ask_checked(
      "carga da coluna (t)",
      [&]() -> std::string {
        if (in.P > 0) return {};
        return "carga " + typed_text(in.P) + " t invalida: deve ser maior que zero";
      },
      in.P);

  // The sides are typed in cm; the footing they must fit is known only
  // after the soil pressure (Bf stays 0 until then).
  Real A, B, Bf;
  const Check sides = [&]() -> std::string {
    if (!(A > 0)) return "lado A " + typed_text(A) + " cm invalido: deve ser maior que zero";
    // the beam's width divides the heights: in metres, as kept, it must not
    // round to zero
    if (!(Real(A / 100) > 0)) return "lado A " + typed_text(A) + " cm invalido: em metros fica zero";
    if (B < 0) return "lado B " + typed_text(B) + " cm invalido: nao pode ser negativo";
    if (Bf > 0 && !(Real(B / 100) < Bf))
      return "lado B " + typed_text(B) + " cm invalido: passa da sapata (Bf = " + metres(Bf) + " m)";
    return {};
  };
  auto keep_sides = [&] {
    in.A_text = console::string_form(A);
    in.A = A / 100;
    in.B = B / 100;
  };
  con.line("dimensoes da coluna em (cm) A(// a divisa) e B(_I_ a divisa)");
  con.ask_checked(kSidesQuestion, sides, A, B);
  keep_sides();

  // The beam moment is positive only when the interior column stands beyond
  // the footing: lever arm L - e longer than Bf / 2.
  const Check distance = [&]() -> std::string {
    if (!(in.L > 0)) return "distancia " + typed_text(in.L) + " m invalida: deve ser maior que zero";
    if (Bf > 0) {
      const Real e = (Bf - in.B) / 2;
      const Real a = in.L - e;
      if (!(a > Bf / 2))
        return "distancia " + typed_text(in.L) + " m invalida: nao passa de Bf/2+e = " + metres(Bf / 2 + e) +
               " m";
    }
    return {};
  };
  con.ask_checked(kDistanceQuestion, distance, in.L);

  con.ask_checked(
      "taxa admissivel do solo (t/m2)",
      [&]() -> std::string {
        if (!(in.sadm > 0))
          return "taxa do solo " + typed_text(in.sadm) + " t/m2 invalida: deve ser maior que zero";
        // the footing width, to the centimetre, divides the statics
        if (!(edge_footing(in.P, in.sadm).Bf > 0))
          return "taxa do solo " + typed_text(in.sadm) + " t/m2 invalida: a sapata fica com Bf = 0 m";
        return {};
      },
      in.sadm);

  // Now the footing is known: the column must be shallower than it, and the
  // interior column beyond it.
  Bf = edge_footing(in.P, in.sadm).Bf;
  if (!sides().empty()) {
    ask_again(con, kSidesQuestion, sides, A, B);
    keep_sides();
  }
  if (!distance().empty()) ask_again(con, kDistanceQuestion, distance, in.L);
  return in;
}

}  // namespace vigal
