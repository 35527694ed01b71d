// The retaining wall run through the menu: rejected answers asked again, the
// search that cannot meet the soil pressure, the legend texts and the drawing.
#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "frontends/scripted/scripted.h"
#include "modules/murol/calculation.h"
#include "modules/murol/report.h"
#include "shell/menu.h"
#include "support/at_pause.h"
#include "support/run_keys.h"

namespace {

bool has(const std::string& out, const std::string& block) {
  return out.find(block) != std::string::npos;
}

TEST(MurolRun, RejectedSoilAnswersAreAskedAgainKeepingTheEarlierOnes) {
  const auto r = support::run_keys(
      "6\n0\n95\n30\n-1.7\n1.7\n0\n15\n0\n1\n31\n-90\n0\n0.5\n3\n150\n50\na\n ", true);
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(has(r.out,
                  "1.angulo de atrito interno do solo (em graus)? 0\n"
                  "angulo de atrito = 0 nao aceito: deve estar entre 0 e 90 graus\n"
                  "1.angulo de atrito interno do solo (em graus)? 95\n"
                  "angulo de atrito = 95 nao aceito: deve estar entre 0 e 90 graus\n"
                  "1.angulo de atrito interno do solo (em graus)? 30\n"
                  "2.peso especifico do solo (em t/m3)? -1.7\n"
                  "peso especifico = -1.7 nao aceito: deve ser maior que zero\n"
                  "2.peso especifico do solo (em t/m3)? 1.7\n"
                  "3.taxa admissivel do solo a compressao (t/m2)? 0\n"
                  "taxa admissivel = 0 nao aceito: deve ser maior que zero\n"
                  "3.taxa admissivel do solo a compressao (t/m2)? 15\n"
                  "4.altura do muro (em metros)? 0\n"
                  "altura = 0 nao aceito: deve ser maior que zero\n"
                  "4.altura do muro (em metros)? 1\n"));
  // i above phi, then a slope at -90 degrees; the surcharge is asked once.
  EXPECT_TRUE(has(r.out,
                  "5.inclinacao do talude do aterro (em graus)? 31\n"
                  "inclinacao = 31 nao aceito: passa do atrito (30 graus)\n"
                  "5.inclinacao do talude do aterro (em graus)? -90\n"
                  "inclinacao = -90 nao aceito: deve passar de -90 graus\n"
                  "5.inclinacao do talude do aterro (em graus)? 0\n"
                  "6.sobre carga no aterro  (em t/m2)? 0.5\n"
                  "altura = 1 nao aceito: muro baixo demais (espessura ate 0.10 m)\n"
                  "4.altura do muro (em metros)? 3\n"
                  "7.dados de concreto e aco\n"
                  "fck (kg/cm2)? 150\n"));
  // Every other answer was kept: the result is that of the first worked wall.
  EXPECT_TRUE(has(r.out, "n2  7.44 cm2/m\n"));
  EXPECT_TRUE(has(r.out, "Cor= 3.06 t/m"));
}

TEST(MurolRun, RejectedMaterialAnswers) {
  const auto r =
      support::run_keys("6\n30\n1.7\n15\n3\n0\n0.5\n0\n150\n0\n50\na\n ", true);
  EXPECT_EQ(r.status, 0);
  // Each refused at its own question (a capital type: tests/shell/material_test.cpp).
  EXPECT_TRUE(has(r.out,
                  "7.dados de concreto e aco\n"
                  "fck (kg/cm2)? 0\n"
                  "fck = 0 nao aceito: deve ser maior que zero\n"
                  "fck (kg/cm2)? 150\n"
                  "aco (50/60)? 0\n"
                  "aco = 0 nao aceito: deve ser maior que zero\n"
                  "aco (50/60)? 50\n"
                  "tipo (A/B)?\n"));
  EXPECT_TRUE(has(r.out, "n2  7.44 cm2/m\n"));
}

TEST(MurolRun, SoilPressureThatCannotBeMetEndsTheProgramAfterAPause) {
  // sadm = 1 with the first wall's other data: no base is wide enough.
  const auto r = support::run_keys("6\n30\n1.7\n1\n3\n0\n0.5\n150\n50\na\n 7\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(has(r.out, "=== screen 1 text\n"));
  EXPECT_TRUE(has(r.out,
                  "tipo (A/B)? a\n"
                  "\n"
                  "          AGUARDE EM CALCULO\n"
                  "\n"
                  "\n"
                  "taxa admissivel = 1 t/m2 nao atendida nem alargando a base\n"));
  // After the pause the program has ended: a cleared text screen, no menu.
  EXPECT_TRUE(has(r.out, "=== screen 2 text\n"));
  EXPECT_FALSE(has(r.out, "=== screen 3"));
  EXPECT_FALSE(has(r.out, "graphics"));
  EXPECT_EQ(support::dump_row(r.out, 2, 1), "");
}

TEST(MurolRun, WorkedWallEndsTheProgramAfterItsPause) {
  // The keys after the space bar would pick the menu's choice 7: they are
  // never read, because the program ends on the text screen.
  const auto r = support::run_keys("6\n30\n1.7\n15\n3\n0\n0.5\n150\n50\na\n 7\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(has(r.out, "=== screen 1 graphics\n"));
  EXPECT_TRUE(has(r.out, "=== screen 2 text\n"));
  EXPECT_FALSE(has(r.out, "PRUMO"));
  EXPECT_FALSE(has(r.out, "=== screen 3"));
}

TEST(MurolLegend, ValuesBelowATenthAreInExponentForm) {
  // The very low wall (phi 30, gamma 1.7, sadm 15, H 1, i 0, SC 0), which the
  // dialogue refuses: its stem and toe are cut below 0.1 m.
  murol::Answers in;
  in.phi = 30;
  in.gamma = 1.7;
  in.sadm = 15;
  in.H = 1;
  in.material.fck = 150;
  in.material.grade = 50;
  in.material.type = "a";
  engineering::derive_constants(in.material);
  const murol::Legend l = murol::legend_texts(in, murol::calculate(in));
  EXPECT_EQ(l.PC, " 5E-002");
  EXPECT_EQ(l.L1, " 9E-002");
  EXPECT_EQ(l.L2, " 6E-002");
  EXPECT_EQ(l.Hm, " 1");
  EXPECT_EQ(l.i, " 0");
  EXPECT_EQ(l.D, " .11");
}

TEST(MurolLegend, ValueTextIsTheCutNotTheRounding) {
  struct Case {
    float stored;
    const char* text;
  };
  // stored singles just below or above their decimals; the cut keeps what lies below
  const Case cases[] = {
      {0.21f, " .2"}, {0.12f, " .11"}, {1.8f, " 1.79"}, {1.7f, " 1.7"},
      {7.45f, " 7.44"}, {6.0f, " 6"}, {-1.5f, "-1.5"}, {0.05f, " 5E-002"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    EXPECT_EQ(murol::value_text(console::Real::from_float(c.stored)), c.text);
  }
}

// Keeps the picture of the graphics screen at its pause.
console::FrameBuffer picture_of(const std::string& keys) {
  frontends::ScriptKeys source(keys);
  console::Console con(source);
  support::AtPause grab(1);
  con.add_observer(&grab);
  EXPECT_EQ(shell::run_program(con), 0);
  EXPECT_EQ(grab.graphics_pauses, 1);
  EXPECT_EQ(grab.mode, console::ScreenMode::kGraphics);
  return grab.pixels.value_or(console::FrameBuffer());
}

TEST(MurolDrawing, OutlineCornerAndDottedHeelLine) {
  const console::FrameBuffer p = picture_of("6\n30\n1.7\n15\n3\n0\n0.5\n150\n50\na\n ");
  // Back bottom corner of the outline: the heel end comes down from (250, 150)
  // to (250, 162.5), which converts to y = 162 (halves go to the even pixel).
  EXPECT_TRUE(p.at(250, 150));
  EXPECT_TRUE(p.at(250, 162));
  EXPECT_TRUE(p.at(249, 162));
  EXPECT_FALSE(p.at(251, 162));
  EXPECT_FALSE(p.at(250, 163));
  // The dotted line at the top of the heel, y = 138, from x = 150: pattern 10
  // lights the 13th and 15th pixel of every 16.
  for (int x = 160; x < 300; ++x) {
    const int n = (x - 150) % 16;
    SCOPED_TRACE(x);
    EXPECT_EQ(p.at(x, 138), n == 12 || n == 14);
  }
  // Its end pixels: x = 300 is the 151st pixel, a dark one of the pattern.
  EXPECT_FALSE(p.at(300, 138));
}

TEST(MurolDrawing, SameDrawingForEveryWall) {
  const console::FrameBuffer a = picture_of("6\n30\n1.7\n15\n3\n0\n0.5\n150\n50\na\n ");
  const console::FrameBuffer b = picture_of("6\n33\n1.9\n10\n5\n10\n1\n200\n60\nb\n ");
  // Left of the legend, outside the cells of the moment and thrust (rows 16
  // and 17 from column 20), only the drawing stands: it must not change.
  int differ = 0;
  for (int y = 0; y < console::kHeight; ++y)
    for (int x = 0; x < 44 * 8; ++x) {
      const bool inner_texts = y >= 15 * 8 && y < 17 * 8 && x >= 19 * 8;
      if (!inner_texts && a.at(x, y) != b.at(x, y)) ++differ;
    }
  EXPECT_EQ(differ, 0);
  EXPECT_GT(a.lit(), 0);
}

}  // namespace
