// The graphics screen as a list of primitives, kept beside its pixels so
// that the same drawing can be written as vector art (PDF pages, SVG files).
//
// Coordinates are the frame buffer's: whole pixels from 0, x to the right, y
// down, 640x200. Every primitive is listed in the order it was drawn, with the
// band of screen rows it still shows in: scrolling the screen moves the
// primitives up and narrows their band as the pixels move and vanish.
#pragma once

#include <cstdint>
#include <vector>

namespace console {

struct Primitive {
  enum class Kind : std::uint8_t {
    kLine,     // (x1, y1) to (x2, y2) with its 16-bit style, both ends lit
    kFill,     // every pixel of the box with corners (x1, y1), (x2, y2)
    kEllipse,  // centre (x1, y1), radii x2 (across) and y2 (down)
    kPoint,    // the pixel (x1, y1)
    kGlyph,    // the 8x8 text cell whose top left pixel is (x1, y1), character
               // `glyph`: its background is cleared and the character drawn
  };
  Kind kind;
  unsigned char glyph = 0;
  std::uint16_t pattern = 0xFFFF;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  // Pixel rows where this primitive still shows: clip_top <= y < clip_bottom.
  // Coordinates above are already shifted by the scrolls since it was drawn.
  int clip_top = 0, clip_bottom = 200;
};

// The list is kept only once something asked for it (an output drawing
// vector art), so that a run without one pays no time or memory for it.
class Drawing {
 public:
  void keep() { kept_ = true; }
  bool kept() const { return kept_; }
  void clear() { items_.clear(); }
  // Adds `p` with its band narrowed to the rows it touches.
  void add(const Primitive& p);
  // As FrameBuffer::scroll_up: rows dy..ylimit-1 move up by dy, the rows
  // above dy vanish and rows from ylimit down stay where they are.
  void scroll_up(int dy, int ylimit);
  const std::vector<Primitive>& items() const { return items_; }
  bool empty() const { return items_.empty(); }

 private:
  std::vector<Primitive> items_;
  bool kept_ = false;
};

}  // namespace console
