// The monospaced font of the memorial's text and of the drawings' labels
// set as text: DejaVu Sans Mono, normal or bold. Only the cairo library of
// the program includes this header.
#pragma once

#include <cairo.h>

namespace outputs {

// Makes the font, normal or bold, the current font face of `cr`.
void select_mono_font(cairo_t* cr, bool bold);

}  // namespace outputs
