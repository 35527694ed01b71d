// Placeholder 8x8 font: every glyph is an empty cell until the font lands.
#include "console/framebuffer.h"

namespace console {

const std::array<std::uint8_t, 8>& glyph(unsigned char c) {
  static const std::array<std::uint8_t, 8> blank{};
  (void)c;
  return blank;
}

}  // namespace console
