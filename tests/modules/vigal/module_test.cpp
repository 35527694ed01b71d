// The lever beam module through the console: the dialogue with its refusals,
// the report rows and the sketch, in screens and in pixels.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "console/console.h"
#include "frontends/scripted/scripted.h"
#include "modules/vigal/calculation.h"
#include "modules/vigal/dialogue.h"
#include "shell/menu.h"
#include "support/at_pause.h"
#include "support/cases.h"
#include "support/run_keys.h"

namespace vigal {
namespace {

using namespace support::worked_lever;
using support::with_line;
using support::with_lines_before;

// The worked example from its case file (fck 200, CA-50 "a", V1, 60 t,
// 40 x 30 cm, 5 m, 20 t/m2): from the menu to the report and the sketch,
// each left with the space bar.
const std::string kKeys = support::case_file(kCase);
// The example with line N answered `answer` instead.
std::string example_run(Line n, const std::string& answer) { return with_line(kKeys, n, answer); }

TEST(VigalDialogue, OpeningLinesAndQuestionsOfTheWorkedExample) {
  const auto r = support::run_keys(kKeys, true);
  // the 9th dump is taken just before the soil pressure is typed
  const char* rows[] = {
      "..........Viga Alavanca.......(viala)",
      "",
      "www.prumo.example.org",
      "contato@prumo.example.org",
      "",
      "",
      "forneca os parametros a seguir solicitados",
      "",
      "forneca a resistencia caracteristica do concreto (fck em kg/cm2)",
      "(60 , 90 , 120 , 150 , 180 , 210 , 240 , 270 , 310 , ou outra xxx)? 200",
      "",
      "forneca o padrao de aco a usar",
      "(24 , 32 , 40 , 50 , 60)? 50",
      "",
      "forneca o tipo de aco",
      "aco mole (A) ou aco duro (B)? a",
      "nome da viga alavanca ? V1",
      "carga da coluna (t)? 60",
      "dimensoes da coluna em (cm) A(// a divisa) e B(_I_ a divisa)",
      "forneca na forma (A , B) em cm? 40,30",
      "distancia entre centros de colunas alavancadas em (m)? 5",
      "taxa admissivel do solo (t/m2)?",
  };
  for (int row = 1; row <= 22; ++row)
    EXPECT_EQ(support::dump_row(r.out, 9, row), rows[row - 1]) << "row " << row;
  EXPECT_EQ(r.status, 0);
}

// The material data and the data questions on a console of their own, from
// a run's keys (its menu choice left out).
struct Dialogue {
  explicit Dialogue(const std::string& keys)
      : source(keys.substr(keys.find('\n') + 1)), con(source) {
    material_data(con, m);
    in = data_questions(con);
  }
  frontends::ScriptKeys source;
  console::Console con;
  engineering::Material m;
  Answers in;
};

// Each refused answer: its message on the next row, then the same question
// again; the example's answers are then all kept.
TEST(VigalDialogue, RefusedAnswersAreAskedAgain) {
  const struct {
    const char* what;
    std::string keys;
    std::string shown;  // consecutive rows of the screen
  } cases[] = {
      {"zero load", with_lines_before(kKeys, kLoad, "0\n"),
       "carga da coluna (t)? 0\n"
       "carga 0 t invalida: deve ser maior que zero\n"
       "carga da coluna (t)? 60\n"},
      {"zero side A", with_lines_before(kKeys, kSides, "0,30\n"),
       "forneca na forma (A , B) em cm? 0,30\n"
       "lado A 0 cm invalido: deve ser maior que zero\n"
       "forneca na forma (A , B) em cm? 40,30\n"},
      {"negative side B", with_lines_before(kKeys, kSides, "40,-30\n"),
       "lado B -30 cm invalido: nao pode ser negativo\n"
       "forneca na forma (A , B) em cm? 40,30\n"},
      {"zero distance", with_lines_before(kKeys, kDistance, "0\n"),
       "distancia 0 m invalida: deve ser maior que zero\n"
       "distancia entre centros de colunas alavancadas em (m)? 5\n"},
      {"zero soil pressure", with_lines_before(kKeys, kSoil, "0\n"),
       "taxa admissivel do solo (t/m2)? 0\n"
       "taxa do solo 0 t/m2 invalida: deve ser maior que zero\n"
       "taxa admissivel do solo (t/m2)? 20\n"},
      // Bf = 1.73 m is known only after the soil pressure: the sides are
      // asked again after it
      {"column deeper than the footing",
       with_lines_before(with_line(kKeys, kSides, "40,200"), kEnd, "40,30\n"),
       "taxa admissivel do solo (t/m2)? 20\n"
       "lado B 200 cm invalido: passa da sapata (Bf = 1.73 m)\n"
       "forneca na forma (A , B) em cm? 40,30\n"},
      {"column as deep as the footing",
       with_lines_before(with_line(kKeys, kSides, "40,173"), kEnd, "40,30\n"),
       "lado B 173 cm invalido: passa da sapata (Bf = 1.73 m)\n"
       "forneca na forma (A , B) em cm? 40,30\n"},
      // Bf / 2 + e = 0.865 + 0.715 m
      {"interior column over the footing",
       with_lines_before(with_line(kKeys, kDistance, "1.5"), kEnd, "5\n"),
       "taxa admissivel do solo (t/m2)? 20\n"
       "distancia 1.5 m invalida: nao passa de Bf/2+e = 1.58 m\n"
       "distancia entre centros de colunas alavancadas em (m)? 5\n"},
      {"refused twice, then kept", with_lines_before(kKeys, kLoad, "-1\nx\n"),
       "carga -1 t invalida: deve ser maior que zero\n"
       "carga da coluna (t)? x\n"
       "carga 0 t invalida: deve ser maior que zero\n"
       "carga da coluna (t)? 60\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Dialogue d(c.keys);
    const std::string screen = console::screen_text(d.con);
    EXPECT_NE(screen.find(c.shown), std::string::npos) << screen;
    EXPECT_EQ(d.m.fck.f(), 200.0f);
    EXPECT_EQ(d.m.grade.f(), 50.0f);
    EXPECT_EQ(d.m.type, "a");
    EXPECT_EQ(d.in.name, "V1");
    EXPECT_EQ(d.in.P.f(), 60.0f);
    EXPECT_EQ(d.in.A_text, " 40");
    EXPECT_EQ(d.in.A.f(), 0.4f);
    EXPECT_EQ(d.in.B.f(), 0.3f);
    EXPECT_EQ(d.in.L.f(), 5.0f);
    EXPECT_EQ(d.in.sadm.f(), 20.0f);
  }
}

TEST(VigalDialogue, DistanceJustBeyondTheFootingIsKept) {
  const Dialogue d(with_line(kKeys, kDistance, "1.6"));
  EXPECT_EQ(d.in.L.f(), 1.6f);
  EXPECT_GT(lever_statics(d.m, d.in).Mv.f(), 0.0f);
}

TEST(VigalReport, TypedLoadShowsItsStoredDigits) {
  const auto r = support::run_keys(example_run(kLoad, "60.3"));
  EXPECT_EQ(support::dump_row(r.out, 1, 5),
            "carga da coluna  (t)................... 60.29999923706055");
}

// 33.3 t on 20 t/m2: B0 = 1.29035, Bf = 1.29, stored as 1.2899999..., which
// the hundredths cut shows as 1.28 in the report and in the sketch.
TEST(VigalReport, FootingSideJustBelowAWholeCentimetre) {
  const auto r = support::run_keys(example_run(kLoad, "33.3"));
  EXPECT_EQ(support::dump_row(r.out, 1, 6), "largura sapata   (m)................... 1.28");
  EXPECT_EQ(support::dump_row(r.out, 2, 21), std::string(27, ' ') + "base 1.28 x 1.28");
}

// A long lever: the span stirrups are raised to 3.16 cm2/m (hand calculation
// in calculation_test.cpp).
TEST(VigalReport, SpanStirrupsAtTheFloor) {
  const auto r = support::run_keys(example_run(kDistance, "12"));
  EXPECT_EQ(support::dump_row(r.out, 1, 20),
            "armad.viga alav..(ciz.viga)  3.16 cm2   ferro 1/4 c/  20 (2 tramos)");
  // labels 5 and 7: the edge stirrups (33.04 cm2/m, 1/2 at 15.37 cm) and the span stirrups
  EXPECT_EQ(support::dump_row(r.out, 2, 11),
            "         \u03c6 1/2c/ 15          \u03c6 1/4c/ 20");
}

// The header starts at column 15. With the example's values a name of 31
// characters still fits on row 1; with 32 the steel type no longer fits after
// " 50 " (which ends in column 80) and goes to row 2.
TEST(VigalSketch, LongNameWrapsTheHeader) {
  const struct {
    std::string name;
    std::string row1_end, row2;
  } cases[] = {
      {std::string(31, 'N'), "aco CA 50 a", ""},
      {std::string(32, 'N'), "aco CA 50", "a"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name.size());
    const auto r = support::run_keys(example_run(kName, c.name));
    const std::string row1 = support::dump_row(r.out, 2, 1);
    EXPECT_EQ(row1, std::string(14, ' ') + c.name + "     fck 200 (kg/cm2)   " + c.row1_end);
    EXPECT_EQ(support::dump_row(r.out, 2, 2), c.row2);
  }
}

// Keeps the frame buffer as it stands at the K-th space-bar pause.
TEST(VigalSketch, PixelsOfTheDrawing) {
  frontends::ScriptKeys keys(kKeys);
  console::Console con(keys);
  support::AtPause at(2);
  con.add_observer(&at);
  ASSERT_EQ(shell::run_program(con), 0);
  ASSERT_TRUE(at.pixels);
  EXPECT_EQ(at.mode, console::ScreenMode::kGraphics);
  const console::FrameBuffer& fb = *at.pixels;

  // The columns in plan are filled boxes, the beam between them an outline.
  int edge = 0, interior = 0;
  for (int x = 50; x <= 100; ++x)
    for (int y = 130; y <= 145; ++y) edge += fb.at(x, y);
  for (int x = 520; x <= 550; ++x)
    for (int y = 130; y <= 145; ++y) interior += fb.at(x, y);
  EXPECT_EQ(edge, 51 * 16);
  EXPECT_EQ(interior, 31 * 16);
  const struct {
    int x, y;
    bool on;
    const char* why;
  } pixels[] = {
      {49, 137, false, "left of the edge column"},
      {101, 137, false, "inside the beam, next to the edge column"},
      {300, 130, true, "beam edge"},
      {300, 145, true, "beam edge"},
      {519, 137, false, "inside the beam, next to the interior column"},
      {551, 137, false, "right of the interior column"},
      // dimension circles: radius 2 is 2 across and 1 down, radius 3 is 3 and 1
      {58, 185, true, "circle (60, 185) r 2, left"},
      {57, 185, false, "outside circle (60, 185) r 2"},
      {60, 184, true, "circle (60, 185) r 2, top"},
      {60, 183, false, "above circle (60, 185) r 2"},
      {17, 120, true, "circle (20, 120) r 3, left"},
      {16, 120, false, "outside circle (20, 120) r 3"},
      {20, 104, true, "circle (20, 105) r 2, top"},
      // the bottom bars at y = 67, blanked by the labels "hs 11 " and " 4 ..."
      {244, 67, false, "under the last cell of the label hs 11"},
      {250, 67, true, "between the two labels"},
      {275, 67, false, "under the first cell of the label of the bottom bars"},
      {450, 67, true, "bottom bars"},
      {50, 3, true, "edge column in elevation, over row 1"},
  };
  for (const auto& p : pixels) EXPECT_EQ(fb.at(p.x, p.y), p.on) << p.why;
}

}  // namespace
}  // namespace vigal
