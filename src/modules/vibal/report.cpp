// The balcony beam report and plan sketch.
#include "modules/vibal/report.h"

#include <cmath>
#include <string>

#include "console/numtext.h"
#include "modules/vibal/calculation.h"

namespace vibal {

namespace {

using console::fixed_field;

// The screen, and the printer as well when the results are to be printed:
// a row written through it reaches both with the same columns.
class Rows {
 public:
  Rows(console::Console& con, bool screen, bool printer)
      : con_(con), screen_(screen), printer_(printer) {}
  Rows& text(const std::string& t) {
    if (screen_) con_.write_text(t);
    if (printer_) con_.printer_text(t);
    return *this;
  }
  Rows& number(Ext x) {
    if (screen_) con_.write_number(x);
    if (printer_) con_.printer_number(x);
    return *this;
  }
  Rows& tab(int n) {
    if (screen_) con_.tab(n);
    if (printer_) con_.printer_tab(n);
    return *this;
  }
  Rows& end() {
    if (screen_) con_.new_line();
    if (printer_) con_.printer_new_line();
    return *this;
  }

 private:
  console::Console& con_;
  bool screen_, printer_;
};

void node_heading(Rows& out) {
  out.text("no").tab(12).text("rotX(crad)").tab(24).text("rotY(crad)").tab(36).text("desZ(cm)");
  out.tab(48).text("corX(m)").tab(60).text("corY(m)").tab(70).text("carga(t)").end();
}

void node_row(Rows& out, const Model& m, const std::vector<Real>& D, std::int32_t i) {
  // Rotations in centiradians, as the displacement is in centimetres: 100
  // times their value in radians.
  out.number(i);
  out.tab(12).text(fixed_field(Ext(100) * D[m.ID[i][1]]));
  out.tab(24).text(fixed_field(Ext(100) * D[m.ID[i][2]]));
  out.tab(36).text(fixed_field(Ext(100) * D[m.ID[i][3]]));
  out.tab(48).number(m.x[i]);
  out.tab(60).number(m.y[i]);
  out.tab(70).text(fixed_field(m.P[i])).end();
}

void member_heading(Rows& out) {
  out.text("barra").tab(12).text("torsor(tm)").tab(24).text("fletor(tm)").tab(36).text("corte(t)");
  out.end();
}

void member_rows(Rows& out, std::int32_t j, const EndForces& f) {
  out.number(j).tab(12).text(fixed_field(f.Ta)).tab(24).text(fixed_field(f.Ma));
  out.tab(36).text(fixed_field(f.Va)).end();
  out.number(j).tab(12).text(fixed_field(f.Tb)).tab(24).text(fixed_field(f.Mb));
  out.tab(36).text(fixed_field(f.Vb)).end();
}

// A label's whole row or column, or 0 when it lies off the grid of
// `cells` places (and could not even be converted).
int grid_place(Real at, int cells) {
  if (!(at >= 0.5 && at <= cells + 0.5)) return 0;
  const int w = console::whole(at);
  return w <= cells ? w : 0;
}

}  // namespace

void write_node_table(console::Console& con, const Model& m, const std::vector<Real>& D) {
  Rows both(con, true, m.printer);
  Rows screen(con, true, false);
  Rows printer(con, false, m.printer);

  both.text("viga balcao.....").text(m.name).end();
  both.end();
  both.text("deslocamento dos nos em (crad e cm)").end();
  both.end();
  node_heading(printer);
  printer.end();
  node_heading(screen);
  // Without the printer its rows are not built at all: their number text
  // would go nowhere.
  for (std::int32_t i = 1; i <= m.N; ++i) {
    node_row(screen, m, D, i);
    if (m.printer) node_row(printer, m, D, i);
  }
  both.end();
  con.pause();
}

void write_member_table(console::Console& con, const Model& m, const std::vector<Real>& D) {
  Rows screen(con, true, false);
  Rows printer(con, false, m.printer);

  con.line("esforcos nas barras em (t e tm)");
  con.line();
  member_heading(screen);
  member_heading(printer);
  printer.end();
  for (std::int32_t j = 1; j <= m.N - 1; ++j) {
    const EndForces f = member_end_forces(m, j, D);
    member_rows(screen, j, f);
    if (m.printer) member_rows(printer, j, f);
  }
  con.pause();
}

namespace {

const Real kPlanV = Ext(180) / 8;  // pixels per metre down the screen (plan y)
const Real kPlanH = kPlanV * 1.8;  // pixels per metre across (plan x): pixels are 2.4 times taller

// A pixel coordinate the screen routines convert without overflow.
bool pixel_fits(Ext p) {
  if (!(p.v >= -32768.5L && p.v <= 32767.5L)) return false;
  const long double r = console::nearest_whole(p.v);  // halves to even, as the conversion rounds
  return r >= -32768 && r <= 32767;
}

}  // namespace

bool plan_holds(Real x, Real y) { return pixel_fits(kPlanH * x) && pixel_fits(kPlanV * y); }

void draw_plan(console::Console& con, const Model& m) {
  const Real v = kPlanV;
  const Real h = kPlanH;
  const Real top = h * m.xmax;  // length of the dotted top line
  const Real cell = 0.125;      // text cells per pixel

  con.clear_screen();
  con.select_graphics_screen();
  for (Real px = 1; px <= top; px = px + 10) con.draw_point(px, 1);

  con.draw_point(h * m.x[1], v * m.y[1]);
  for (std::int32_t i = 2; i <= m.N; ++i) con.draw_line_to(h * m.x[i], v * m.y[i]);

  // Node numbers at their text cells; an exact 0 goes to the first row or
  // column, and a number whose cell lies off the grid is not written.
  for (std::int32_t i = 1; i <= m.N; ++i) {
    Real row = (v * m.y[i]) * cell;
    Real col = (h * m.x[i]) * cell;
    if (row == 0) row = 1;
    if (col == 0) col = 1;
    const int r = grid_place(row, console::kRows);
    const int c = grid_place(col, console::kCols);
    if (r == 0 || c == 0) continue;
    con.set_cursor(r, c);
    con.write_number(i);
    con.new_line();
  }

  con.set_cursor(22, 10);
  con.write_text("secao ");
  con.write_text(m.B_text);
  con.write_text(" x ");
  con.write_text(m.H_text);
  con.write_text("  cm");
  con.new_line();
  con.pause();
}

}  // namespace vibal
