/*
 * Copies a console's pixels, mode and text at one chosen pause, and counts graphics pauses
 * throughout the run.
 */
#include "support/at_pause.h"

namespace support {

void AtPause::notify(console::Event event, const console::Console& con) {
  if (event != console::Event::kPause) return;
  if (con.mode() == console::ScreenMode::kGraphics) ++graphics_pauses;
  if (++seen_ != k_) return;
  pixels = con.pixels();
  mode = con.mode();
  text = console::screen_text(con);
}

}  // namespace support
