// The retaining wall result screen.
// Rows and columns count from 1; pixels from 0, x to the right, y down.
#include "modules/murol/report.h"

#include <cstdint>
#include <initializer_list>
#include <utility>

#include "console/numtext.h"
#include "modules/engineering/sketch_labels.h"

namespace murol {

namespace {

// Every label of the wall drawing ends its line.
using engineering::label_line;

using Point = console::Console::Point;

void circles(console::Console& con, double r, std::initializer_list<Point> centres) {
  for (const Point& c : centres) con.draw_circle(c.x, c.y, r);
}

// One row: its items written one after another from column `col`, then new line.
void row_of(console::Console& con, int row, int col, std::initializer_list<std::string> items) {
  con.set_cursor(row, col);
  for (const std::string& item : items) con.write_text(item);
  con.new_line();
}

const std::string kGammaSign(1, static_cast<char>(231));
const std::string kPhiSign(1, static_cast<char>(237));
const std::string kSigmaSign(1, static_cast<char>(229));
constexpr int kLegendColumn = 45;
constexpr std::uint16_t kDotted = 10;  // lights the 13th and 15th pixel of every 16

}  // namespace

std::string value_text(Real v) { return console::string_form(console::hundredths_cut(v)); }

Legend legend_texts(const Answers& in, const Results& res) {
  Legend l;
  l.Hm = value_text(in.H);
  l.i = value_text(in.i);
  l.SC = value_text(in.SC);
  l.gamma_s = value_text(in.gamma);
  l.phi_s = value_text(in.phi);
  l.PC = value_text(res.base.PC);
  l.D = value_text(res.base.D);
  l.L1 = value_text(res.base.L1);
  l.L2 = value_text(res.thrust.t);
  l.L3 = value_text(res.base.L3);
  l.n1 = value_text(res.steel.n1);
  l.n2 = value_text(res.steel.n2);
  l.n3 = value_text(res.steel.n3);
  l.ST = value_text(res.base.ST);
  l.SE = value_text(res.base.SE);
  l.sigma1 = value_text(res.base.sigma1);
  l.sigma2 = value_text(res.base.sigma2);
  l.ciz_muro = value_text(res.steel.tau_w);
  l.ciz_base = value_text(res.steel.tau_b);
  l.Mom = value_text(res.thrust.M);
  l.Cor = value_text(res.thrust.Cor);
  return l;
}

void draw_wall(console::Console& con) {
  // outline: top of the stem, back face, heel, base, toe, front face
  con.draw_polyline({{125, 50}, {150, 50}, {150, 137.5}, {250, 150}, {250, 162.5}, {75, 162.5},
                     {75, 150}, {100, 137.5}, {125, 50}});
  // bar along the back face of the stem, bent into the base
  con.draw_polyline({{145, 52.5}, {145, 157.5}, {110, 157.5}, {110, 140}, {145, 140}, {235, 150},
                     {235, 157.5}, {220, 157.5}});
  // bar along the front face of the stem
  con.draw_line(130, 52.5, 100, 157.5);
  // bar along the bottom of the base, bent up into the stem
  con.draw_polyline({{245, 155}, {245, 160}, {85, 160}, {85, 160}, {85, 150}, {120, 130}});
  // backfill surface, sloping up
  con.draw_line(150, 50, 300, 25);
  // ground in front of the wall
  con.draw_line(100, 137.5, 60, 137.5);
  // a box of no height: a dotted line at the top of the heel
  con.draw_styled_box(150, 137.5, 300, 137.5, kDotted);
  label_line(con, 17, 10, {"NT"});
  circles(con, 2, {{50, 50}, {50, 137.5}, {50, 162.5}});
  label_line(con, 12, 6, {"HM"});
  label_line(con, 19, 6, {"PC"});
  circles(con, 2, {{280, 150}, {280, 162.5}});
  label_line(con, 20, 37, {"D"});
  circles(con, 1, {{250, 173}, {150, 173}, {100, 173}, {75, 173}});
  label_line(con, 22, 25, {"L3"});
  label_line(con, 22, 16, {"L2"});
  label_line(con, 22, 11, {"L1"});
  circles(con, 2, {{125, 35}, {150, 35}});
  label_line(con, 4, 18, {"D"});
  // a dotted line at the level of the top of the stem
  con.draw_styled_box(150, 50, 300, 50, kDotted);
  label_line(con, 6, 35, {"i"});
  label_line(con, 10, 12, {"n1"});
  label_line(con, 10, 22, {"n2"});
  label_line(con, 20, 22, {"n3"});
  label_line(con, 23, 13, {"solo compactado"});
}

void show_results(console::Console& con, const Legend& l) {
  con.select_graphics_screen();
  draw_wall(con);
  const int c = kLegendColumn;
  row_of(con, 3, c, {"Hm", l.Hm, " m"});
  row_of(con, 4, c, {"i ", l.i, " graus"});
  row_of(con, 5, c, {"SC ", l.SC, " t/m2"});
  row_of(con, 6, c, {kGammaSign, "s=", l.gamma_s, " t/m3"});
  row_of(con, 7, c, {kPhiSign, "s=", l.phi_s, " graus"});
  row_of(con, 8, c, {"PC ", l.PC, " m"});
  row_of(con, 9, c, {"D ", l.D, " m"});
  row_of(con, 10, c, {"L1 ", l.L1, " m"});
  row_of(con, 11, c, {"L2 ", l.L2, " m"});
  row_of(con, 12, c, {"L3 ", l.L3, " m"});
  row_of(con, 13, c, {"n1 ", l.n1, " cm2/m"});
  row_of(con, 14, c, {"n2 ", l.n2, " cm2/m"});
  row_of(con, 15, c, {"n3 ", l.n3, " cm2/m"});
  row_of(con, 16, c, {"arm dist 5/16 c/ 20"});
  row_of(con, 17, c, {"ST=", l.ST});
  row_of(con, 18, c, {"SE=", l.SE});
  row_of(con, 19, c, {kSigmaSign, "1=", l.sigma1, " t/m2"});
  row_of(con, 20, c, {kSigmaSign, "2=", l.sigma2, " t/m2"});
  row_of(con, 21, c, {"ciz.muro ", l.ciz_muro, " kg/cm2"});
  row_of(con, 22, c, {"ciz.base ", l.ciz_base, " kg/cm2"});
  // the texts inside the drawing
  row_of(con, 5, 26, {"SC"});
  row_of(con, 16, 20, {"Mom=", l.Mom, " tm/m"});
  row_of(con, 17, 20, {"Cor=", l.Cor, " t/m"});
}

std::string search_failure_text(Real sadm) {
  return "taxa admissivel = " + console::typed_text(sadm) +
         " t/m2 nao atendida nem alargando a base";
}

}  // namespace murol
