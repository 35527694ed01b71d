// Screens of the continuous footing. Pixels from 0 (x right, y down); text
// rows and columns from 1, computed from reals by the whole-number conversion.
#include "modules/sapil/report.h"

#include "console/numtext.h"

namespace sapil {

using console::floor;
using console::hundredths_cut;
using console::string_form;

void draw_diagram(console::Console& con, const Footing& f, const Maxima& mx) {
  const Real kM = 90 / mx.vmax;  // pixels per tm or per t
  const Real kx = 600 / f.L;     // pixels per m
  con.select_graphics_screen();
  con.set_cursor(2, 10);
  con.line("grafico dos momentos (tm) e cortantes (t) na sapata");

  // Positive moments below the axis, positive shears above it.
  for_each_station(f, [&](Real x) {
    const SectionForces sf = section_forces(f, x);
    con.draw_point(kx * x, 100 + kM * sf.M);
    con.draw_point(kx * x, 100 - kM * sf.V);
  });
  con.draw_line(0, 100, 600, 100);

  // Dotted grid every 10 units on both sides; v = 0 lies on the axis.
  for (Real v = 0; v <= mx.vmax; v += 10) {
    for (Real px = 0; px <= 600; px += 10) {
      con.draw_point(px, 100 + kM * v);
      con.draw_point(px, 100 - kM * v);
    }
  }
  // Scale labels. The new line after a label on row 24 scrolls the screen,
  // drawing included, up by one row.
  const Ext label_col = Ext(590) / 8;
  for (Real v = 0; v <= mx.vmax; v += 10) {
    const Ext value = floor(100 * v + 0.5) / 100;
    con.set_cursor((100 + kM * v) / 8, label_col);
    con.write_text("-");
    con.write_number(value);
    con.new_line();
    con.set_cursor((100 - kM * v) / 8, label_col);
    con.write_text("+");
    con.write_number(value);
    con.new_line();
  }
  con.set_cursor(Ext(100) / 8, label_col);
  con.line(" 0.0");

  // Each spacing under the middle of its segment, each load above its column.
  for (int i = 1; i <= f.n; ++i) {
    con.set_cursor(Ext(110) / 8, kx * (f.s[i - 1] + f.s[i]) / 2 / 8 + 1);
    if (!(f.a[i] == 0)) {
      con.write_number(f.a[i]);
      con.write_text("m");
    } else {
      con.line(" ");
    }
    con.set_cursor(Ext(90) / 8, kx * f.s[i] / 8 + 1);
    if (!(f.P[i] == 0)) {
      con.write_number(f.P[i]);
      con.line("t");
    } else {
      con.line(" ");
    }
  }
}

void show_result(console::Console& con, const Result& r) {
  const Footing& f = *r.footing;
  const Dimensions& dim = *r.dim;
  const Reinforcement& re = *r.reinf;
  const engineering::Material& m = *r.material;
  const Sketch k = sketch_points(dim.bs, dim.hs, dim.hd, re.hv, r.lv, r.cf);
  const auto& X = k.X;
  const auto& z = k.z;

  con.select_graphics_screen();
  // Outline of the inverted T.
  for (int p = 1; p <= 7; ++p) con.draw_line(X[p], z[p], X[p + 1], z[p + 1]);
  con.draw_line(X[8], z[8], X[1], z[1]);
  // Stirrup and slab bar.
  con.draw_box(X[9], z[9], X[11], z[11]);
  con.draw_line(X[13], z[13], X[14], z[14]);
  con.draw_line_to(X[15], z[15]);
  con.draw_line_to(X[16], z[16]);
  // Bars: beam corners, slab distribution, sides, beam middles.
  for (int p = 17; p <= 24; ++p) con.draw_circle(X[p], z[p], 2);
  for (int p = 27; p <= 30; ++p) con.draw_circle(X[p], z[p], 1);
  for (int p = 25; p <= 26; ++p) con.draw_circle(X[p], z[p], 1);
  for (int p = 31; p <= 34; ++p) con.draw_circle(X[p], z[p], 2);

  con.set_cursor(1, 1);
  con.line(r.name);
  con.set_cursor(1, 45);
  con.write_text("tensao no solo adm");
  con.write_number(r.sadm);
  con.line("  t/m2");
  con.set_cursor(3, 45);
  con.write_text("hv=");
  con.write_text(re.hv_text);
  con.write_text(" cm    qv=");
  con.write_number(hundredths_cut(f.qv));
  con.line(" t/m");
  con.set_cursor(5, 45);
  con.write_text("hs=");
  con.write_text(dim.hs_text);
  con.line(" cm");
  con.set_cursor(7, 45);
  con.write_text("hd=");
  con.write_text(dim.hd_text);
  con.line(" cm");
  con.set_cursor(9, 45);
  con.write_text("cob.ferros=");
  con.line(dim.cf_text);
  con.set_cursor(11, 45);
  con.write_text("arm.sap=");
  con.write_text(re.slab_bar);
  con.write_text(" c/ ");
  con.line(re.slab_spacing_text);
  con.set_cursor(13, 45);
  con.write_text("arm.viga= 2x ");
  con.write_text(re.count_text);
  con.write_text(" fo.");
  con.line(re.beam_bar);
  con.set_cursor(15, 45);
  con.write_text("estr.=");
  con.write_text(re.stirrup_bar);
  con.write_text(" c/ ");
  con.line(re.stirrup_spacing_text);
  con.set_cursor(17, 45);
  con.line("fo.de distr.= 5/16 c/ 20");
  con.set_cursor(23, 1);
  con.write_text("aco CA");
  con.write_number(m.grade);
  con.write_text(m.type);
  con.write_text("  ");
  con.write_text(" fck=");
  con.write_number(m.fck);
  con.line(" kg/cm2");
  con.set_cursor(19, 45);
  con.write_text("bs=");
  con.write_text(dim.bs_text);
  con.line(" cm");
  con.set_cursor(21, 45);
  con.write_text("lv=");
  con.write_text(dim.lv_text);
  con.line(" cm");
  con.set_cursor(23, 45);
  con.write_text("LV=");
  con.write_text(string_form(hundredths_cut(f.front)));
  con.write_text("+");
  con.write_text(string_form(f.span));
  con.write_text("+");
  con.write_text(string_form(hundredths_cut(f.rear)));
  con.write_text("=");
  con.write_number(hundredths_cut(f.L));
  con.line(" m");

  // Labels of the dimensions; "hs" and "hv" stand left of the typed width.
  con.set_cursor(Ext(170) / 8, Ext(200) / 8);
  con.line("bs");
  con.set_cursor((160 - k.ky * k.h) / 8 + 1, Ext(200) / 8);
  con.line("lv");
  con.set_cursor((160 - k.ky * dim.hd / 2) / 8, (200 - k.kx * dim.bs / 2 - 10) / 8);
  con.line("hd");
  con.set_cursor((160 - k.ky * dim.hs) / 8, (200 - k.kx * r.lv / 2 - 10) / 8);
  con.line("hs");
  con.set_cursor((160 - k.ky * k.h) / 8 + 1, (200 - k.kx * r.lv / 2 - 20) / 8);
  con.line("hv");
}

}  // namespace sapil
