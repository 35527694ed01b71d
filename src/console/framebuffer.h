// The 640x200 one-bit graphics screen and its drawing primitives.
// Pixels count from 0: x = 0..639 left to right, y = 0..199 top to bottom.
// Primitives take whole pixel coordinates; anything off the screen is clipped.
#pragma once

#include <array>
#include <cstdint>

namespace console {

constexpr int kWidth = 640;
constexpr int kHeight = 200;

class FrameBuffer {
 public:
  void clear() { bytes_.fill(0); }
  bool at(int x, int y) const {
    return on_screen(x, y) && ((bytes_[byte(x, y)] >> (7 - (x & 7))) & 1) != 0;
  }
  void set(int x, int y, bool on = true) {
    if (!on_screen(x, y)) return;
    const auto bit = static_cast<std::uint8_t>(0x80 >> (x & 7));
    std::uint8_t& b = bytes_[byte(x, y)];
    b = static_cast<std::uint8_t>(on ? b | bit : b & ~bit);
  }
  // The eight pixels x8 .. x8 + 7 of row y, x8 a multiple of 8, bit 7 the
  // leftmost (a row of a glyph).
  void set_eight(int x8, int y, std::uint8_t pixels) {
    if (on_screen(x8, y)) bytes_[byte(x8, y)] = pixels;
  }
  int lit() const;

  // Bresenham line drawn from the end with the smaller x, both ends lit. The
  // 16-bit pattern is applied from that end, bit 15 deciding the first pixel.
  void line(int x1, int y1, int x2, int y2, std::uint16_t pattern = 0xFFFF);
  // The four sides, each with its own pattern start.
  void box(int x1, int y1, int x2, int y2, std::uint16_t pattern = 0xFFFF);
  void fill(int x1, int y1, int x2, int y2);
  // Midpoint ellipse with radii rx, ry (a radius of 0 is drawn as 1).
  void ellipse(int cx, int cy, int rx, int ry);
  // Moves rows of pixels y = dy..ylimit-1 up by dy and clears the rows freed.
  void scroll_up(int dy, int ylimit);

  static bool on_screen(int x, int y) { return x >= 0 && x < kWidth && y >= 0 && y < kHeight; }

 private:
  static constexpr int kRowBytes = kWidth / 8;
  static int byte(int x, int y) { return y * kRowBytes + x / 8; }
  std::array<std::uint8_t, kRowBytes * kHeight> bytes_{};  // rows from the top, bit 7 leftmost
};

// The 8x8 glyph of a code-page-437 character: 8 rows from the top, bit 7 of
// each byte being the leftmost pixel.
const std::array<std::uint8_t, 8>& glyph(unsigned char c);

}  // namespace console
