// The window test's eyes and hands on the X display: takes a screenshot of a
// window and compares it with what the window must show, or asks the window
// to close as a desktop does.
//
//   window_check graphics WINDOW PICTURE.png   the graphics screen against a
//                                              --png picture (640x480)
//   window_check text WINDOW TRANSCRIPT K      the text screen against dump K
//                                              of a transcript
//   window_check strip WINDOW LINES            the strip under the screen
//                                              against the lines of text in
//                                              the file LINES (none: empty)
//   window_check shot WINDOW OUT.png           the screenshot as a PNG file
//   window_check close WINDOW                  the desktop's close request
//
// WINDOW is the X window id (as xdotool prints it). A comparison finds the
// 640x200 screen in the screenshot as the region of its black and white
// pixels, checks that it is a 4:3 rectangle centred in the window with the
// strip under it, and then compares every window pixel of it with the screen
// pixels it shows (see compare()). The strip's text is every pixel of it
// that is not the border's colour, compared with the lines drawn in the 8x8
// font at the screen's scale. Exit status 0 when it matches, 1 when not (with
// the count of wrong pixels), 3 on a usage or display error.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/framebuffer.h"
#include "console/picture_geometry.h"
#include "frontends/window/window.h"
#include "support/png_reader.h"

namespace {

struct Shot {
  int width = 0, height = 0;
  std::vector<unsigned> rgb;  // 0xRRGGBB, row by row
  unsigned at(int x, int y) const { return rgb[static_cast<std::size_t>(y) * width + x]; }
};

int fail(const std::string& why) {
  std::cerr << "window_check: " << why << "\n";
  return 3;
}

// The contents of the window, read from the X server.
bool grab(Display* d, Window w, Shot& s) {
  XWindowAttributes a;
  if (!XGetWindowAttributes(d, w, &a)) return false;
  XImage* img = XGetImage(d, w, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
  if (!img) return false;
  s.width = a.width;
  s.height = a.height;
  s.rgb.resize(static_cast<std::size_t>(s.width) * s.height);
  const auto channel = [](unsigned long pixel, unsigned long mask) -> unsigned {
    if (mask == 0) return 0;
    int shift = 0;
    while (!((mask >> shift) & 1)) ++shift;
    const unsigned long max = mask >> shift;
    return static_cast<unsigned>(((pixel & mask) >> shift) * 255 / max);
  };
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x < s.width; ++x) {
      const unsigned long p = XGetPixel(img, x, y);
      s.rgb[static_cast<std::size_t>(y) * s.width + x] =
          channel(p, img->red_mask) << 16 | channel(p, img->green_mask) << 8 |
          channel(p, img->blue_mask);
    }
  XDestroyImage(img);
  return true;
}


// Where the screen is in the screenshot: the screen is white on black, the
// border round it has another colour, so the screen is the bounding box of
// the black and white pixels. Returns the exit status: 0 when found in its
// place (4:3, centred with the strip under it).
int find_screen(const Shot& s, const std::string& what, int& x0, int& y0, int& w, int& h) {
  if (s.width < 2 || s.height < 2) return fail("screenshot too small");
  const auto screen_colour = [](unsigned c) { return c == 0x000000 || c == 0xFFFFFF; };
  x0 = s.width, y0 = s.height;
  int x1 = -1, y1 = -1;
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x < s.width; ++x)
      if (screen_colour(s.at(x, y))) {
        x0 = std::min(x0, x), y0 = std::min(y0, y);
        x1 = std::max(x1, x), y1 = std::max(y1, y);
      }
  if (x1 < 0) return std::cout << what << ": the window shows nothing\n", 1;
  w = x1 - x0 + 1, h = y1 - y0 + 1;
  std::cout << what << ": window " << s.width << "x" << s.height << ", screen " << w << "x" << h
            << " at " << x0 << "," << y0 << "\n";
  // The screen must keep its proportions, centred in the window together
  // with the strip under it.
  if (w * 3 != h * 4) return std::cout << what << ": the screen is not 4:3\n", 1;
  const int strip = h * frontends::kStripHeight / console::kPictureHeight;
  if (std::abs((s.width - w) - 2 * x0) > 1 || std::abs((s.height - h - strip) - 2 * y0) > 1)
    return std::cout << what << ": the screen is not centred\n", 1;
  return 0;
}

// Compares the screenshot with the 640x200 screen `expected` (one byte per
// pixel, 1 lit). At a whole scale (640k wide) every window pixel must be
// the screen pixel it shows by nearest neighbour, white or black. Between
// whole scales the picture is the screen drawn at the next whole scale k
// above and reduced to the window by mean light: every window pixel must be
// a grey whose light is, within a quarter, the share of lit pixels under it
// (sampled 4x4 in the scale-k picture), so that a blurred, shifted or
// stretched picture fails. Returns the exit status.
int compare(const Shot& s, const std::vector<std::uint8_t>& expected, const std::string& what) {
  int x0 = 0, y0 = 0, w = 0, h = 0;
  if (const int status = find_screen(s, what, x0, y0, w, h); status != 0) return status;
  const int k = (w + console::kPictureWidth - 1) / console::kPictureWidth;
  const bool whole = w == console::kPictureWidth * k;
  const auto lit = [&](int sx, int sy) {
    return expected[static_cast<std::size_t>(sy) * console::kWidth + sx] != 0;
  };
  long wrong = 0;
  int first_x = -1, first_y = -1;
  for (int py = 0; py < h; ++py)
    for (int px = 0; px < w; ++px) {
      const unsigned got = s.at(x0 + px, y0 + py);
      bool bad = false;
      if (whole) {
        bad = got != (lit(px * console::kWidth / w, py * console::kHeight / h) ? 0xFFFFFFu : 0u);
      } else {
        int n = 0;
        for (int i = 0; i < 4; ++i)
          for (int j = 0; j < 4; ++j) {
            const int ix = static_cast<int>((px + (i + 0.5) / 4) * console::kPictureWidth * k / w);
            const int iy = static_cast<int>((py + (j + 0.5) / 4) * console::kPictureHeight * k / h);
            n += lit(ix / k, iy * console::kHeight / (console::kPictureHeight * k));
          }
        const double c = (got & 0xFF) / 255.0;
        const double light = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        bad = got != (got & 0xFF) * 0x010101u || std::abs(light - n / 16.0) > 0.25;
      }
      if (bad && wrong++ == 0) first_x = px, first_y = py;
    }
  if (wrong == 0) {
    std::cout << what << ": every pixel matches" << (whole ? "" : " (reduced from scale ")
              << (whole ? "" : std::to_string(k) + ")") << "\n";
    return 0;
  }
  std::cout << what << ": " << wrong << " window pixels wrong, the first at window pixel "
            << first_x << "," << first_y << " of the picture\n";
  return 1;
}

// Compares the strip under the screen with `lines` of text: its pixels of
// another colour than the border's must be the glyphs of the lines, each
// kStripRowHeight screen rows of the strip under the last. Returns the exit
// status.
int compare_strip(const Shot& s, const std::vector<std::string>& lines) {
  int x0 = 0, y0 = 0, w = 0, h = 0;
  if (const int status = find_screen(s, "strip", x0, y0, w, h); status != 0) return status;
  const int k = w / console::kPictureWidth;
  if (w != console::kPictureWidth * k) return std::cout << "strip: compared at whole scales only\n", 1;
  const int top = y0 + h;
  if (top + frontends::kStripHeight * k > s.height) return std::cout << "strip: no room under the screen\n", 1;
  constexpr unsigned border = 0x202020;  // the window's border round the screen
  long wrong = 0, ink = 0;
  for (int py = 0; py < frontends::kStripHeight * k; ++py)
    for (int px = 0; px < w; ++px) {
      const int sy = py / k - frontends::kStripMargin, sx = px / k;
      bool want = false;
      if (sy >= 0 && sy % frontends::kStripRowHeight < 8) {
        const std::size_t line = static_cast<std::size_t>(sy / frontends::kStripRowHeight);
        const std::size_t col = static_cast<std::size_t>(sx / 8);
        if (line < lines.size() && col < lines[line].size()) {
          const auto& g = console::glyph(static_cast<unsigned char>(lines[line][col]));
          want = (g[sy % frontends::kStripRowHeight] >> (7 - sx % 8)) & 1;
        }
      }
      const bool got = s.at(x0 + px, top + py) != border;
      ink += got;
      if (got != want) ++wrong;
    }
  if (wrong == 0) {
    std::cout << "strip: " << lines.size() << " lines, every pixel matches (" << ink << " lit)\n";
    return 0;
  }
  std::cout << "strip: " << wrong << " window pixels wrong against " << lines.size() << " lines\n";
  return 1;
}

// The code-page-437 byte of every UTF-8 character that the dumps write.
int cp437_of(const std::string& utf8) {
  for (int c = 0; c < 256; ++c)
    if (console::cp437_to_utf8(static_cast<unsigned char>(c)) == utf8) return c;
  return -1;
}

// The 640x200 text screen that dump K of a transcript shows, drawn with the
// program's font. Empty when the dump is not there.
std::vector<std::uint8_t> text_screen(const std::string& transcript, int k, std::string& why) {
  std::ifstream in(transcript, std::ios::binary);
  std::string line;
  const std::string header = "=== screen " + std::to_string(k) + " text";
  while (std::getline(in, line) && line != header) {
  }
  if (line != header) {
    why = "no dump " + header + " in " + transcript;
    return {};
  }
  std::vector<std::uint8_t> pic(static_cast<std::size_t>(console::kWidth) * console::kHeight, 0);
  for (int r = 0; r < console::kRows; ++r) {
    if (!std::getline(in, line)) {
      why = "dump " + std::to_string(k) + " ends early";
      return {};
    }
    int c = 0;
    for (std::size_t i = 0; i < line.size() && c < console::kCols; ++c) {
      std::size_t n = 1;
      const unsigned char lead = static_cast<unsigned char>(line[i]);
      if (lead >= 0xF0) n = 4;
      else if (lead >= 0xE0) n = 3;
      else if (lead >= 0xC0) n = 2;
      const int code = cp437_of(line.substr(i, n));
      i += n;
      if (code < 0) {
        why = "character not in code page 437 in dump row " + std::to_string(r + 1);
        return {};
      }
      const auto& g = console::glyph(static_cast<unsigned char>(code));
      for (int gy = 0; gy < 8; ++gy)
        for (int gx = 0; gx < 8; ++gx)
          pic[static_cast<std::size_t>(8 * r + gy) * console::kWidth + 8 * c + gx] =
              (g[gy] >> (7 - gx)) & 1;
    }
  }
  return pic;
}

// The 640x200 screen of a --png picture: picture row p shows screen row
// p * 200 / 480, so screen row y is on picture row ceil(y * 480 / 200).
std::vector<std::uint8_t> graphics_screen(const std::string& path, std::string& why) {
  const support::Picture p = support::read_png(path);
  if (!p.error.empty()) {
    why = p.error;
    return {};
  }
  if (p.width != console::kPictureWidth || p.height != console::kPictureHeight) {
    why = path + " is not 640x480";
    return {};
  }
  std::vector<std::uint8_t> pic(static_cast<std::size_t>(console::kWidth) * console::kHeight, 0);
  for (int y = 0; y < console::kHeight; ++y) {
    const int row = (y * console::kPictureHeight + console::kHeight - 1) / console::kHeight;
    for (int x = 0; x < console::kWidth; ++x)
      pic[static_cast<std::size_t>(y) * console::kWidth + x] = p.lit(x, row) ? 1 : 0;
  }
  return pic;
}

bool write_rgb_png(const std::string& path, const Shot& s) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, s.width, s.height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<png_byte> row(static_cast<std::size_t>(s.width) * 3);
  for (int y = 0; y < s.height; ++y) {
    for (int x = 0; x < s.width; ++x) {
      const unsigned c = s.at(x, y);
      row[3 * x] = c >> 16 & 0xFF, row[3 * x + 1] = c >> 8 & 0xFF, row[3 * x + 2] = c & 0xFF;
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(f) == 0;
}

// What a desktop sends when the user closes a window: WM_DELETE_WINDOW.
void close_request(Display* d, Window w) {
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = w;
  e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
  e.xclient.data.l[1] = CurrentTime;
  XSendEvent(d, w, False, NoEventMask, &e);
  XFlush(d);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return fail("usage: window_check graphics|text|strip|shot|close WINDOW ...");
  const std::string cmd = argv[1];
  Display* d = XOpenDisplay(nullptr);
  if (!d) return fail("cannot open the X display");
  const Window w = static_cast<Window>(std::strtoul(argv[2], nullptr, 0));
  if (cmd == "close") {
    close_request(d, w);
    XCloseDisplay(d);
    return 0;
  }
  Shot s;
  if (!grab(d, w, s)) return fail("cannot read window " + std::string(argv[2]));
  XCloseDisplay(d);
  std::string why;
  if (cmd == "shot" && argc == 4) return write_rgb_png(argv[3], s) ? 0 : fail("cannot write");
  if (cmd == "graphics" && argc == 4) {
    const auto expected = graphics_screen(argv[3], why);
    return expected.empty() ? fail(why) : compare(s, expected, "graphics screen");
  }
  if (cmd == "strip" && argc == 4) {
    std::ifstream in(argv[3]);
    if (!in) return fail(std::string("cannot read ") + argv[3]);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return compare_strip(s, lines);
  }
  if (cmd == "text" && argc == 5) {
    const auto expected = text_screen(argv[3], std::atoi(argv[4]), why);
    return expected.empty() ? fail(why) : compare(s, expected, "text screen");
  }
  return fail("usage: window_check graphics|text|strip|shot|close WINDOW ...");
}
