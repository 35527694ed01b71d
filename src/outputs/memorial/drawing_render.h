// One renderer of the graphics screen's primitives through cairo, for the
// PDF memorial and the SVG files. Only the cairo library of the program
// includes this header.
//
// The caller sets cairo's transformation so that user units are frame-buffer
// pixels (x to the right, y down, 640x200): a pixel (x, y) covers the square
// from (x, y) to (x + 1, y + 1) before the transformation stretches it.
#pragma once

#include <cairo.h>

#include "console/drawing.h"
#include "outputs/session_log.h"

namespace outputs {

struct RenderStyle {
  double ink[3] = {1, 1, 1};    // lit pixels
  double paper[3] = {0, 0, 0};  // dark pixels, also behind a text cell
  // Strokes one pixel wide in frame-buffer units, stretched with the pixels
  // (as the screen shows them); otherwise `pen` wide in device units.
  bool pixel_pen = true;
  double pen = 1;
  // Text cells drawn as the 8x8 character set's pixels, or (when false) as
  // real text in the monospaced font, one character to a cell.
  bool glyph_pixels = true;
};

// Paints the whole screen: paper, then every primitive in order, clipped to
// the screen. `cells` gives the text written as real text when the style
// does not draw glyph pixels.
void render_drawing(cairo_t* cr, const console::Drawing& drawing, const outputs::Cells& cells,
                    const RenderStyle& style);

}  // namespace outputs
