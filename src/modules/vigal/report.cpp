// The lever beam report and sketch. Every item is written on its own, so that
// an item that would cross column 80 starts on the next row.
#include "modules/vigal/report.h"

#include <string>

#include "console/numtext.h"
#include "modules/engineering/sketch_labels.h"

namespace vigal {

namespace {

using console::centimetre_cut;
using console::Console;
using console::hundredths_cut;

const std::string kPhi(1, static_cast<char>(console::kDiameterSign));

// A report row: the label and its value in the print form.
void number_row(Console& con, std::string_view label, Ext value) {
  con.write_text(label);
  con.write_number(value);
  con.new_line();
}

// Writes the items one after another, then a new line.
void items(Console& con, std::initializer_list<std::string_view> texts) {
  for (std::string_view t : texts) con.write_text(t);
  con.new_line();
}

}  // namespace

void write_report(Console& con, const Answers& in, const Statics& s, const Reinforcement& r) {
  con.clear_screen();
  con.new_line();
  items(con, {"viga alavanca...", in.name});
  con.new_line();
  con.new_line();
  number_row(con, "carga da coluna  (t)...................", in.P);
  number_row(con, "largura sapata   (m)...................", hundredths_cut(s.Bf));
  number_row(con, "altura da sapata (cm)..................", centimetre_cut(s.Hs));
  items(con, {"largura da viga  (cm)..................", in.A_text});
  number_row(con, "altura da  viga  (cm)..................", centimetre_cut(s.Hv));
  number_row(con, "momento na sapata (tm).................", hundredths_cut(s.Ms));
  number_row(con, "momento na viga   (tm).................", hundredths_cut(s.Mv));
  number_row(con, "corte na viga     (t)..................", hundredths_cut(s.Vv));
  con.new_line();
  con.new_line();
  items(con, {"armacao principal na sapata ", r.slab_area, " cm2 ", "ferro ", r.slab_bar, " c/ ",
              r.slab_spacing});
  items(con, {"armad.de distribuicao.............. ferro  1/4  c/ ", r.slab_spacing});
  items(con, {"armad.viga alav..(superior) ", r.top_area, " cm2 ", r.top_count, " ferros ",
              r.top_bar});
  items(con, {"armad.viga alav..(inferior) ", r.bottom_area, " cm2 ", r.bottom_count,
              " ferros ", r.bottom_bar});
  items(con, {"armad.viga alav..(ciz.base) ", r.edge_area, " cm2   ferro ", r.edge_bar, " c/ ",
              r.edge_spacing, " (4 tramos)"});
  items(con, {"armad.viga alav..(ciz.viga) ", r.span_area, " cm2   ferro ", r.span_bar, " c/ ",
              r.span_spacing, " (2 tramos)"});
  items(con, {"armad.viga de pele..(meio)  ", " 2 ferros de 3/8"});
}

void draw_sketch(Console& con, const Answers& in, const engineering::Material& m, const Statics& s,
                 const Reinforcement& r) {
  con.clear_screen();
  con.select_graphics_screen();

  // Header, written first: the lines that start at y = 0 cross it.
  con.set_cursor(1, 15);
  con.write_text(in.name);
  con.write_text("     fck");
  con.write_number(m.fck);
  con.write_text("(kg/cm2)   aco CA");
  con.write_number(m.grade);
  con.write_text(m.type);
  con.new_line();

  // Plan (bottom half): the edge footing with its slab bars, the beam
  // between the two columns, and the dimension lines.
  con.draw_box(50, 100, 200, 130);
  con.draw_box(50, 145, 200, 175);
  con.draw_box(60, 105, 180, 130);
  con.draw_box(60, 145, 180, 170);
  con.draw_box(50, 130, 550, 145);  // the lever beam
  con.fill_box(50, 130, 100, 145);  // the edge column
  con.fill_box(520, 130, 550, 145);  // the interior column
  for (int x = 60; x <= 180; x += 20) con.draw_line(x, 105, x, 130);
  for (int x = 60; x <= 180; x += 20) con.draw_line(x, 145, x, 170);
  con.draw_line(470, 130, 470, 110);  // around the interior column
  con.draw_line_to(600, 110);
  con.draw_line_to(600, 165);
  con.draw_line_to(470, 165);
  con.draw_line_to(470, 145);
  for (int y = 110; y <= 120; y += 10) con.draw_line(60, y, 180, y);
  for (int y = 155; y <= 165; y += 10) con.draw_line(60, y, 180, y);
  con.draw_line(60, 185, 180, 185);
  con.draw_line(160, 165, 160, 185);
  con.draw_circle(60, 185, 2);
  con.draw_circle(180, 185, 2);
  con.draw_circle(160, 185, 3);
  con.draw_line(20, 105, 20, 170);
  con.draw_line(60, 120, 20, 120);
  con.draw_circle(20, 105, 2);
  con.draw_circle(20, 170, 2);
  con.draw_circle(20, 120, 3);

  // Elevation (top half): the outlines of the footing, the beam and the
  // columns, the bars, and the dimension line of the stirrup zones.
  con.draw_line(50, 0, 50, 75);
  con.draw_line_to(600, 75);
  con.draw_line_to(600, 65);
  con.draw_line_to(550, 40);
  con.draw_line_to(550, 0);
  con.draw_line(520, 0, 520, 25);
  con.draw_line_to(100, 25);
  con.draw_line(200, 25, 200, 75);
  con.draw_line(200, 60, 50, 60);
  con.draw_line(50, 40, 200, 40);
  con.draw_line(100, 0, 100, 25);
  con.draw_line(470, 75, 470, 65);
  con.draw_line_to(520, 40);
  con.draw_line_to(520, 0);
  con.draw_line(60, 35, 60, 30);  // the top bars with their hooks
  con.draw_line_to(540, 30);
  con.draw_line_to(540, 35);
  con.draw_line(60, 45, 60, 67);  // the bottom bars
  con.draw_line_to(540, 67);
  con.draw_line_to(540, 45);
  for (int x = 60; x <= 180; x += 20) con.draw_circle(x, 70, 2);  // slab bars in section
  con.draw_line(55, 50, 55, 73);
  con.draw_line_to(185, 73);
  con.draw_line_to(185, 62);
  con.draw_line(370, 30, 370, 67);
  con.draw_line(370, 75, 370, 85);
  con.draw_line(175, 30, 175, 67);
  con.draw_line(175, 75, 175, 85);
  con.draw_line(60, 85, 540, 85);
  con.draw_line(70, 50, 530, 50);
  con.draw_circle(60, 85, 2);
  con.draw_circle(370, 85, 3);
  con.draw_circle(540, 85, 2);
  con.draw_circle(175, 85, 3);
  con.draw_circle(200, 85, 2);

  // Labels, written last: each blanks the cells it covers, and each ends
  // its line.
  using engineering::label_line;
  const std::string Bf = console::print_form(hundredths_cut(s.Bf));
  const std::string Hv = console::print_form(centimetre_cut(s.Hv));
  const std::string Hs = console::print_form(centimetre_cut(s.Hs));
  const std::string hs = console::print_form(centimetre_cut(s.hs));
  label_line(con, 14, 33, {"estribos na viga "});
  label_line(con, 5, 35, {r.top_count, " ", kPhi, " ", r.top_bar});
  label_line(con, 7, 35, {"2 ", kPhi, " 3/8"});
  label_line(con, 9, 35, {r.bottom_count, " ", kPhi, " ", r.bottom_bar});
  label_line(con, 11, 10, {kPhi, " ", r.edge_bar, "c/", r.edge_spacing});
  label_line(con, 12, 10, {"(4 tramos)"});
  label_line(con, 11, 30, {kPhi, " ", r.span_bar, "c/", r.span_spacing});
  label_line(con, 12, 30, {"(2 tramos)"});
  label_line(con, 21, 28, {"base", Bf, "x", Bf});
  label_line(con, 6, 1, {"Hv", Hv});
  label_line(con, 7, 1, {"Hs", Hs});
  label_line(con, 9, 26, {"hs", hs});
  label_line(con, 17, 1, {"1/4"});
  label_line(con, 18, 1, {"c/", r.slab_spacing});
  label_line(con, 23, 11, {r.slab_bar, "c/", r.slab_spacing});
}

}  // namespace vigal
