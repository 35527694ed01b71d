// The graphics screen's primitives as vector art through cairo.
// User units are frame-buffer pixels: x to the right, y down, 640x200.
#include "outputs/memorial/drawing_render.h"

#include <cmath>
#include <numbers>
#include <string>
#include <utility>

#include "console/charset.h"
#include "console/framebuffer.h"
#include "outputs/memorial/mono_font.h"

namespace outputs {

namespace {

void set_colour(cairo_t* cr, const double (&c)[3]) { cairo_set_source_rgb(cr, c[0], c[1], c[2]); }

void stroke(cairo_t* cr, const RenderStyle& style) {
  set_colour(cr, style.ink);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  if (style.pixel_pen) {
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
  } else {
    // The path keeps its device coordinates; only the pen changes space.
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_line_width(cr, style.pen);
    cairo_stroke(cr);
    cairo_restore(cr);
  }
}

// A line as the frame buffer draws it: from the end with the smaller x, one
// pixel for every step along the longer axis, pixel n lit when bit 15 - n%16
// of the style is set. Every run of lit pixels is one stroke from half a step
// before its first pixel's centre to half a step after its last.
void add_line(cairo_t* cr, const console::Primitive& p) {
  int x1 = p.x1, y1 = p.y1, x2 = p.x2, y2 = p.y2;
  if (x2 < x1 || (x2 == x1 && y2 < y1)) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  const int steps = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
  if (steps == 0) {
    if (p.pattern & 0x8000) cairo_rectangle(cr, x1, y1, 1, 1);
    return;
  }
  const double sx = double(x2 - x1) / steps, sy = double(y2 - y1) / steps;
  const double cx = x1 + 0.5, cy = y1 + 0.5;
  auto lit = [&](int n) { return (p.pattern >> (15 - (n & 15))) & 1; };
  for (int n = 0; n <= steps;) {
    if (!lit(n)) {
      ++n;
      continue;
    }
    int end = n;
    while (end + 1 <= steps && lit(end + 1)) ++end;
    cairo_move_to(cr, cx + sx * (n - 0.5), cy + sy * (n - 0.5));
    cairo_line_to(cr, cx + sx * (end + 0.5), cy + sy * (end + 0.5));
    n = end + 1;
  }
}

void add_ellipse(cairo_t* cr, const console::Primitive& p) {
  cairo_save(cr);
  cairo_translate(cr, p.x1 + 0.5, p.y1 + 0.5);
  cairo_scale(cr, p.x2, p.y2);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
  cairo_restore(cr);
}

void fill_rect(cairo_t* cr, double x, double y, double w, double h, const double (&c)[3]) {
  cairo_rectangle(cr, x, y, w, h);
  set_colour(cr, c);
  cairo_fill(cr);
}

void draw_glyph(cairo_t* cr, const console::Primitive& p, const RenderStyle& style) {
  fill_rect(cr, p.x1, p.y1, 8, 8, style.paper);
  if (!style.glyph_pixels) return;
  const auto& g = console::glyph(p.glyph);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8;) {
      if (!((g[y] >> (7 - x)) & 1)) {
        ++x;
        continue;
      }
      int end = x;
      while (end + 1 < 8 && ((g[y] >> (7 - (end + 1))) & 1)) ++end;
      cairo_rectangle(cr, p.x1 + x, p.y1 + y, end - x + 1, 1);
      x = end + 1;
    }
  set_colour(cr, style.ink);
  cairo_fill(cr);
}

void draw(cairo_t* cr, const console::Primitive& p, const RenderStyle& style) {
  switch (p.kind) {
    case console::Primitive::Kind::kLine:
      add_line(cr, p);
      if (p.x1 == p.x2 && p.y1 == p.y2) {
        set_colour(cr, style.ink);
        cairo_fill(cr);
      } else {
        stroke(cr, style);
      }
      break;
    case console::Primitive::Kind::kEllipse:
      add_ellipse(cr, p);
      stroke(cr, style);
      break;
    case console::Primitive::Kind::kFill:
      fill_rect(cr, std::min(p.x1, p.x2), std::min(p.y1, p.y2), std::abs(p.x2 - p.x1) + 1,
                std::abs(p.y2 - p.y1) + 1, style.ink);
      break;
    case console::Primitive::Kind::kPoint: fill_rect(cr, p.x1, p.y1, 1, 1, style.ink); break;
    case console::Primitive::Kind::kGlyph: draw_glyph(cr, p, style); break;
  }
}

// The screen's text as real text: every run of characters of a row (single
// blanks inside a run kept) at its cells, in the monospaced font sized so
// that one character fills the width of one cell.
void draw_text(cairo_t* cr, const outputs::Cells& cells, const RenderStyle& style) {
  cairo_save(cr);
  select_mono_font(cr, false);
  // The cell is 8 pixels wide and 8 tall, and pixels are taller than wide:
  // the font is sized in device units so that its letters keep their shape.
  double cell_w = 8, cell_h = 8;
  cairo_user_to_device_distance(cr, &cell_w, &cell_h);
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  cairo_identity_matrix(cr);
  cairo_set_font_size(cr, 1);
  cairo_font_extents_t fe;
  cairo_font_extents(cr, &fe);
  cairo_text_extents_t te;
  cairo_text_extents(cr, "M", &te);
  cairo_set_font_size(cr, cell_w / te.x_advance);
  cairo_font_extents(cr, &fe);
  set_colour(cr, style.ink);
  for (int r = 0; r < console::kRows; ++r) {
    for (int c = 0; c < console::kCols;) {
      const auto blank = [&](int k) { return k >= console::kCols || cells[r][k] == ' ' || cells[r][k] == 0; };
      if (blank(c)) {
        ++c;
        continue;
      }
      int end = c;
      while (!blank(end + 1) || (!blank(end + 2) && end + 2 < console::kCols)) ++end;
      std::string text;
      for (int k = c; k <= end; ++k) text += console::cp437_to_utf8(cells[r][k]);
      double x = 8.0 * c, y = 8.0 * r;
      cairo_matrix_transform_point(&m, &x, &y);
      // The letters centred on the cell's height.
      const double baseline = y + cell_h / 2 + (fe.ascent - fe.descent) / 2;
      cairo_move_to(cr, x, baseline);
      cairo_show_text(cr, text.c_str());
      c = end + 1;
    }
  }
  cairo_restore(cr);
}

}  // namespace

void render_drawing(cairo_t* cr, const console::Drawing& drawing, const outputs::Cells& cells,
                    const RenderStyle& style) {
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, console::kWidth, console::kHeight);
  cairo_clip(cr);
  fill_rect(cr, 0, 0, console::kWidth, console::kHeight, style.paper);
  for (const console::Primitive& p : drawing.items()) {
    const bool clipped = p.clip_top > 0 || p.clip_bottom < console::kHeight;
    if (clipped) {
      cairo_save(cr);
      cairo_rectangle(cr, 0, p.clip_top, console::kWidth, p.clip_bottom - p.clip_top);
      cairo_clip(cr);
    }
    draw(cr, p, style);
    if (clipped) cairo_restore(cr);
  }
  if (!style.glyph_pixels) draw_text(cr, cells, style);
  cairo_restore(cr);
}

}  // namespace outputs
