// Drawing primitives of the 640x200 graphics screen. Pixels from 0, y down.
#include "console/framebuffer.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace console {

// Rasterises lines, boxes, filled boxes and ellipses in integer arithmetic, and scrolls and counts
// the pixels of the one-bit screen. The shapes all end in set(), which drops pixels off the
// screen, so they may lie partly or wholly outside it. scroll_up works on whole byte rows without
// that check: it needs dy of at least 1 and ylimit of at most kHeight.
void FrameBuffer::line(int x1, int y1, int x2, int y2, std::uint16_t pattern) {
  // Drawn from the end with the smaller x, so that the pattern starts there.
  if (x2 < x1 || (x2 == x1 && y2 < y1)) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
  const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  int err = dx - dy;
  int x = x1, y = y1;
  for (int n = 0;; ++n) {
    // The pattern repeats every 16 pixels: pixel 0 tests bit 15, pixel 15 bit 0, pixel 16 bit 15
    // again.
    if ((pattern >> (15 - (n & 15))) & 1) set(x, y);
    if (x == x2 && y == y2) break;
    // Both tests use the error from before this step, so x and y can move together. From (0, 0) to
    // (4, 2), err starts at 2: the first step reaches (1, 0), the second (2, 1).
    const int e2 = 2 * err;
    if (e2 > -dy) {
      err -= dy;
      x += sx;
    }
    if (e2 < dx) {
      err += dx;
      y += sy;
    }
  }
}

void FrameBuffer::box(int x1, int y1, int x2, int y2, std::uint16_t pattern) {
  line(x1, y1, x2, y1, pattern);
  line(x2, y1, x2, y2, pattern);
  line(x1, y2, x2, y2, pattern);
  line(x1, y1, x1, y2, pattern);
}

void FrameBuffer::fill(int x1, int y1, int x2, int y2) {
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  // Limiting the loops keeps a huge box from costing time outside the screen.
  for (int y = std::max(y1, 0); y <= std::min(y2, kHeight - 1); ++y)
    for (int x = std::max(x1, 0); x <= std::min(x2, kWidth - 1); ++x) set(x, y);
}

void FrameBuffer::ellipse(int cx, int cy, int rx, int ry) {
  auto plot4 = [&](int x, int y) {
    set(cx + x, cy + y);
    set(cx - x, cy + y);
    set(cx + x, cy - y);
    set(cx - x, cy - y);
  };
  // Midpoint method: region 1 where the slope is below 1, then region 2.
  const long long rx2 = 1LL * rx * rx, ry2 = 1LL * ry * ry;
  long long x = 0, y = ry;
  long long px = 0, py = 2 * rx2 * y;
  long long p = ry2 - rx2 * ry + rx2 / 4;
  plot4(0, ry);
  while (px < py) {
    ++x;
    px += 2 * ry2;
    if (p < 0) {
      p += ry2 + px;
    } else {
      --y;
      py -= 2 * rx2;
      p += ry2 + px - py;
    }
    plot4(static_cast<int>(x), static_cast<int>(y));
  }
  // Region 2 restarts the decision value at the midpoint (x + 1/2, y - 1); (2x + 1)^2 / 4 is (x +
  // 1/2)^2 in integers.
  p = ry2 * (2 * x + 1) * (2 * x + 1) / 4 + rx2 * (y - 1) * (y - 1) - rx2 * ry2;
  while (y > 0) {
    --y;
    py -= 2 * rx2;
    if (p > 0) {
      p += rx2 - py;
    } else {
      ++x;
      px += 2 * ry2;
      p += rx2 - py + px;
    }
    plot4(static_cast<int>(x), static_cast<int>(y));
  }
}

void FrameBuffer::scroll_up(int dy, int ylimit) {
  // Top row first, so each row is read before it is overwritten.
  for (int y = 0; y + dy < ylimit; ++y)
    std::memcpy(&bytes_[byte(0, y)], &bytes_[byte(0, y + dy)], kRowBytes);
  // With dy above ylimit nothing was copied, and the lower bound of 0 clears all rows above
  // ylimit.
  for (int y = std::max(ylimit - dy, 0); y < ylimit; ++y) std::memset(&bytes_[byte(0, y)], 0, kRowBytes);
}

int FrameBuffer::lit() const {
  int n = 0;
  for (const std::uint8_t b : bytes_) n += std::popcount(b);
  return n;
}

}  // namespace console
