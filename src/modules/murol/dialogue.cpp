// The retaining wall's dialogue: the soil data, the wall's height (asked again
// while the wall is too low for this design), the slope and surcharge, and the
// concrete and steel.
#include "modules/murol/dialogue.h"

#include <string>

#include "modules/engineering/material.h"

namespace murol {

namespace {

const char kHeightQuestion[] = "4.altura do muro (em metros)";

void ask_height(console::Console& con, Answers& in) {
  con.ask_checked(kHeightQuestion, [&] { return refusal_unless_positive("altura", in.H); }, in.H);
}

// fck, steel grade and type, asked again from fck until the type is "a" or "b".
void material_questions(console::Console& con, engineering::Material& m) {
  for (;;) {
    con.ask_checked("fck (kg/cm2)", [&] { return refusal_of_concrete(m.fck); }, m.fck);
    con.ask_checked("aco (50/60)", [&] { return refusal_of_steel(m.grade); }, m.grade);
    con.ask("tipo (A/B)", m.type);
    const std::string complaint = refusal_of_steel_type(m.type);
    if (complaint.empty()) return;
    con.message(complaint);
  }
}

}  // namespace

Answers dialogue(console::Console& con) {
  Answers in;
  con.line(" muro em L em concreto armado (continuo) ");
  con.line();
  con.line("forneca os dados a seguir para dimensionamento do muro");
  con.line();
  con.ask_checked("1.angulo de atrito interno do solo (em graus)",
                  [&] { return refusal_of_friction_angle(in.phi); }, in.phi);
  con.ask_checked("2.peso especifico do solo (em t/m3)",
                  [&] { return refusal_unless_positive("peso especifico", in.gamma); }, in.gamma);
  con.ask_checked("3.taxa admissivel do solo a compressao (t/m2)",
                  [&] { return refusal_unless_positive("taxa admissivel", in.sadm); }, in.sadm);
  ask_height(con, in);
  con.ask_checked("5.inclinacao do talude do aterro (em graus)",
                  [&] { return refusal_of_slope(in.i, in.phi); }, in.i);
  con.ask("6.sobre carga no aterro  (em t/m2)", in.SC);
  // The stem follows from all the soil data: only now can a wall too low for
  // this design be told, and then only the height is asked again.
  for (std::string complaint; !(complaint = refusal_of_wall_height(in)).empty();) {
    con.message(complaint);
    ask_height(con, in);
  }
  con.line("7.dados de concreto e aco");
  material_questions(con, in.material);
  engineering::derive_constants(in.material);
  return in;
}

}  // namespace murol
