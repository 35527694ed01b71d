// Result screens of the lower tank.
#include "modules/tanque/report.h"

#include <string>

#include "modules/engineering/sketch_labels.h"

namespace tanque {

using console::Console;
// The labels of the sketch do not end their lines, so that no label can
// scroll the picture.
using engineering::label_in_place;

void show_table(Console& con, const Results& r) {
  // The three columns of every line of the table.
  const Real c1 = 1, c2 = 15, c3 = 30;
  con.tab(c1);
  con.write_text("POS");
  con.tab(c2);
  con.write_text("ARMACAO");
  con.tab(c3);
  con.write_text("DISTRIBUICAO");
  con.new_line();
  con.line();
  for (std::size_t i = 0; i < r.positions.size(); ++i) {
    const Position& p = r.positions[i];
    con.tab(c1);
    // The index counts from 0 and the labels from 1: positions[0], the bottom across L, prints as
    // n1 and positions[5] as n6.
    con.write_text("n" + std::to_string(i + 1));
    con.tab(c2);
    con.write_text(p.area.area_text);
    con.tab(c3);
    con.write_text(p.bar.distribution());
    con.new_line();
  }
  con.pause();
}

// Takes no results: every coordinate is fixed, so the picture is the same for any tank and is not
// to scale. Shapes are placed in pixels and labels in text rows and columns, so moving a figure
// means changing both.
void show_sketch(Console& con) {
  con.select_graphics_screen();
  // section across the width
  con.draw_polyline({{50, 25}, {50, 75}, {200, 75}, {200, 25}, {170, 25}, {170, 50}, {150, 60},
                     {100, 60}, {80, 50}, {80, 25}, {50, 25}});
  // The boxes are the bars inside the concrete outline: x 60 to 70 lies within the left wall,
  // which spans 50 to 80, and y 65 to 70 within the bottom, 60 to 75.
  con.draw_box(60, 27, 70, 70);
  con.draw_box(60, 65, 190, 70);
  con.draw_box(180, 27, 190, 70);
  label_in_place(con, 2, 16, "P1");
  label_in_place(con, 7, 16, "N1");
  label_in_place(con, 6, 12, "N3");
  label_in_place(con, 6, 19, "N3");
  // section along the length
  con.draw_polyline({{250, 25}, {250, 75}, {550, 75}, {550, 25}, {520, 25}, {520, 50}, {500, 60},
                     {300, 60}, {280, 50}, {280, 25}, {250, 25}});
  con.draw_box(260, 27, 270, 70);
  con.draw_box(260, 65, 540, 70);
  con.draw_box(530, 27, 540, 70);
  label_in_place(con, 2, 50, "P2");
  label_in_place(con, 7, 50, "N2");
  label_in_place(con, 6, 37, "N4");
  label_in_place(con, 6, 62, "N4");
  // plan
  con.draw_polyline({{150, 100}, {150, 175}, {450, 175}, {450, 100}, {150, 100}});
  // The inner faces, with the corners cut by the haunches; the last point repeats the first to
  // close the line.
  con.draw_polyline({{200, 115}, {180, 125}, {180, 150}, {200, 160}, {400, 160}, {420, 150},
                     {420, 125}, {400, 115}, {200, 115}});
  con.draw_box(160, 105, 440, 110);
  con.draw_box(160, 165, 440, 170);
  con.draw_box(160, 105, 170, 170);
  con.draw_box(430, 105, 440, 170);
  label_in_place(con, 18, 37, "Q3");
  label_in_place(con, 16, 37, "N6");
  label_in_place(con, 20, 37, "N6");
  label_in_place(con, 18, 25, "N5");
  label_in_place(con, 18, 49, "N5");
  // corner bars
  con.draw_polyline({{500, 135}, {550, 135}, {570, 125}, {570, 100}});
  con.draw_polyline({{500, 150}, {600, 150}, {600, 100}});
  con.draw_polyline({{520, 145}, {540, 145}, {590, 120}, {590, 110}});
  label_in_place(con, 14, 60, "adicional");
  label_in_place(con, 15, 60, "de cantos");
  // ground level and drain level
  con.draw_line(10, 25, 40, 25);
  label_in_place(con, 2, 1, "NT");
  con.fill_box(0, 50, 50, 55);
  label_in_place(con, 6, 2, "ND");
  con.pause();
}

// The sketch leaves the graphics screen selected, so the text screen has to be selected before
// anything is cleared or written.
void show_summary(Console& con, const Answers& in, const Results& r) {
  con.select_text_screen();
  con.clear_screen();
  con.write_text("fck=");
  con.write_text(in.fck_text);
  con.write_text("kg/cm2   aco CA");
  con.write_number(in.material.grade);
  con.write_text(in.material.type);
  con.new_line();
  con.write_text("medidas do tanque (m)......comp.");
  con.write_text(in.C_text);
  con.write_text("    larg.");
  con.write_text(in.L_text);
  con.write_text("    prof.");
  con.write_text(in.Prof_text);
  con.new_line();
  con.write_text("espessura das laje e cobrimento dos ferros (cm) ");
  con.write_text(in.EL_text);
  con.write_text(" e ");
  con.write_text(in.CF_text);
  con.new_line();
  con.write_text("profundidade do dreno (ND)");
  // Already cut down to hundredths by calculate: 2.347 shows as 2.34, and a negative depth of
  // -0.123 as -0.13. The flotation check starts from the same cut value but takes a negative one
  // as 0.
  con.write_text(r.nd_text);
  con.write_text(" (m) ");
  con.new_line();
  con.pause();
}

}  // namespace tanque
