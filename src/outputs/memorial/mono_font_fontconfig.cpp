// The monospaced font found by name, through fontconfig, among the system's
// fonts (Debian's fonts-dejavu-core).
#include "outputs/memorial/mono_font.h"

namespace outputs {

void select_mono_font(cairo_t* cr, bool bold) {
  cairo_select_font_face(cr, "DejaVu Sans Mono", CAIRO_FONT_SLANT_NORMAL,
                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
}

}  // namespace outputs
