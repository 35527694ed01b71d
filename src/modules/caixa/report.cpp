// Result screens of the elevated tank.
#include "modules/caixa/report.h"

#include "console/numtext.h"
#include "modules/engineering/sketch_labels.h"

namespace caixa {

using console::Console;
using console::hundredths_cut;

namespace {

// One table row: position label, area, bar and spacing, moment about the
// tension steel in tm (cut to hundredths) and cut length. `r` counts the rows.
void table_row(Console& con, const Results& res, Real& r) {
  r += 1;
  const std::size_t i = static_cast<std::size_t>(console::whole(r) - 1);
  const Position& p = res.positions[i];
  con.tab(15);
  con.write_text("n");
  con.write_number(r);
  con.write_text(" ");
  con.tab(25);
  con.write_text(p.area.area_text);
  con.tab(40);
  con.write_text(p.bar.distribution());
  con.tab(54);
  con.write_number(floor(p.section.Md / 1.4) / 100);
  con.tab(65);
  con.write_number(res.cut_length[i]);
  con.new_line();
}

// A weight line: the 29-character label, the value rounded to hundredths, the unit.
void weight_line(Console& con, const char* label, Real value, const char* unit) {
  con.write_text(label);
  con.write_number(floor(100 * value + 0.5) / 100);
  con.write_text(unit);
  con.new_line();
}

// The labels of the sketch do not end their lines: on row 24 the new line
// would scroll the whole picture up by one text row.
using engineering::label_in_place;

}  // namespace

void show_table(Console& con, const Results& res) {
  con.tab(15);
  con.write_text("posicao");
  con.tab(25);
  con.write_text("armadura(cm2)");
  con.tab(40);
  con.write_text("distrib");
  con.tab(54);
  con.write_text("mom.(tm)");
  con.tab(65);
  con.write_text("comp.(cm)");
  con.new_line();

  Real r = 0;  // the row number, 1 to 7 once written
  con.write_text("portico 1");
  table_row(con, res, r);
  table_row(con, res, r);
  con.line();
  con.line("portico 2");
  table_row(con, res, r);
  table_row(con, res, r);
  con.line();
  con.line("quadro");
  table_row(con, res, r);
  table_row(con, res, r);
  table_row(con, res, r);
  con.line();

  weight_line(con, "peso caixa vazia             ", res.Gv, " t");
  weight_line(con, "peso caixa cheia             ", res.Gc, " t");
  weight_line(con, "peso parede 1                ", res.Pw1, " t/m");
  weight_line(con, "peso parede 2                ", res.Pw2, " t/m");
  weight_line(con, "carga p/ coluna              ", res.Pc, " t");
  con.pause();
}

void show_sketch(Console& con) {
  con.select_graphics_screen();
  // portico 1: section across the width, with its column heads
  con.draw_polyline({{20, 25}, {20, 75}, {150, 75}, {150, 25}, {120, 25}, {120, 55}, {110, 60},
                     {60, 60}, {50, 55}, {50, 25}, {20, 25}});
  con.draw_box(30, 30, 40, 70);
  con.draw_box(30, 65, 140, 70);
  con.draw_box(130, 30, 140, 70);
  con.draw_box(20, 75, 30, 80);
  con.draw_box(140, 75, 150, 80);
  // portico 2: section along the length
  con.draw_polyline({{170, 25}, {170, 75}, {350, 75}, {350, 25}, {320, 25}, {320, 55}, {310, 60},
                     {210, 60}, {200, 55}, {200, 25}, {170, 25}});
  con.draw_box(180, 30, 190, 70);
  con.draw_box(180, 65, 340, 70);
  con.draw_box(330, 30, 340, 70);
  con.draw_box(170, 75, 180, 80);
  con.draw_box(340, 75, 350, 80);
  // plan of the ring
  con.draw_box(400, 10, 580, 75);
  con.draw_polyline({{430, 30}, {440, 25}, {540, 25}, {550, 30}, {550, 55}, {540, 60}, {440, 60},
                     {430, 55}, {430, 30}});
  con.draw_box(410, 15, 570, 20);
  con.draw_box(410, 15, 420, 70);
  con.draw_box(410, 65, 570, 70);
  con.draw_box(560, 15, 570, 70);
  label_in_place(con, 5, 11, "P1");
  label_in_place(con, 5, 32, "P2");
  label_in_place(con, 5, 61, "Q");
  // bars of portico 1: corner bar n1 over the bottom, span bar n2 under it
  con.draw_polyline({{40, 90}, {50, 90}, {50, 135}, {40, 135}, {40, 130}, {140, 130}, {140, 135},
                     {130, 135}, {130, 90}, {140, 90}});
  con.draw_polyline({{50, 145}, {40, 145}, {40, 190}, {140, 190}, {140, 145}, {130, 145}});
  label_in_place(con, 21, 11, "n2");
  label_in_place(con, 14, 11, "n1");
  // bars of portico 2
  con.draw_polyline({{180, 90}, {190, 90}, {190, 135}, {180, 135}, {180, 130}, {340, 130},
                     {340, 135}, {330, 135}, {330, 90}, {340, 90}});
  con.draw_polyline({{190, 145}, {180, 145}, {180, 190}, {340, 190}, {340, 145}, {330, 145}});
  label_in_place(con, 14, 31, "n3");
  label_in_place(con, 21, 31, "n4");
  // bars of the ring: corner pieces n5, the ring n6 and n7 along the walls
  con.draw_box(410, 115, 420, 120);
  con.draw_box(560, 115, 570, 120);
  con.draw_box(410, 165, 420, 170);
  con.draw_box(560, 165, 570, 170);
  con.draw_box(420, 120, 560, 165);
  con.draw_polyline({{410, 110}, {410, 105}, {570, 105}, {570, 110}});
  con.draw_polyline({{580, 115}, {590, 115}, {590, 170}, {580, 170}});
  con.draw_polyline({{570, 175}, {570, 180}, {410, 180}, {410, 175}});
  con.draw_polyline({{400, 170}, {390, 170}, {390, 115}, {400, 115}});
  label_in_place(con, 18, 60, "n5");
  label_in_place(con, 18, 46, "n6");
  label_in_place(con, 24, 60, "n7");
  label_in_place(con, 11, 60, "n7");
  label_in_place(con, 17, 76, "n6");
  con.pause();
}

void show_wall_beams(Console& con, const Results& res) {
  con.select_text_screen();
  con.write_text("asl(arm.+ e - parede lateral)");
  con.write_number(hundredths_cut(res.asl));
  con.write_text(" cm2");
  con.new_line();
  con.write_text("asc(arm.+ e - parede comprim.)");
  con.write_number(hundredths_cut(res.asc));
  con.write_text(" cm2");
  con.new_line();
  con.pause();
}

}  // namespace caixa
