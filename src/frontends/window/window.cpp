// The interactive front end in a desktop window (the only user of SDL).
// Console rows and columns count from 1; screen pixels from 0, x to the
// right, y down; window pixels from the window's top left.
#include "frontends/window/window.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <deque>
#include <stdexcept>
#include <string>

#include "console/charset.h"
#include "outputs/checks_text.h"

namespace frontends {

using outputs::SideKind;
using outputs::SideLine;

// ---------------------------------------------------------------------------
// The picture and the keys (no windowing here)
// ---------------------------------------------------------------------------

std::vector<std::uint8_t> screen_picture(const console::Console& con) {
  std::vector<std::uint8_t> pic(static_cast<std::size_t>(console::kWidth) * console::kHeight, 0);
  const auto at = [&](int x, int y) -> std::uint8_t& {
    return pic[static_cast<std::size_t>(y) * console::kWidth + x];
  };
  if (con.mode() == console::ScreenMode::kGraphics) {
    // Text written on the graphics screen is already in the frame buffer.
    const console::FrameBuffer& fb = con.pixels();
    for (int y = 0; y < console::kHeight; ++y)
      for (int x = 0; x < console::kWidth; ++x) at(x, y) = fb.at(x, y) ? 1 : 0;
  } else {
    for (int r = 1; r <= console::kRows; ++r)
      for (int c = 1; c <= console::kCols; ++c) {
        const auto& g = console::glyph(con.cell(r, c));
        for (int gy = 0; gy < 8; ++gy)
          for (int gx = 0; gx < 8; ++gx)
            at(8 * (c - 1) + gx, 8 * (r - 1) + gy) = (g[gy] >> (7 - gx)) & 1;
      }
  }
  if (con.reading_input()) {
    // An underline cursor: the two bottom pixel rows of the cell, inverted so
    // that it shows over anything.
    const int x0 = 8 * (con.col() - 1), y0 = 8 * (con.row() - 1);
    for (int y = y0 + 6; y < y0 + 8; ++y)
      for (int x = x0; x < x0 + 8; ++x) at(x, y) ^= 1;
  }
  return pic;
}

PictureRect picture_rect(int window_width, int window_height) {
  constexpr int kWithStrip = console::kPictureHeight + kStripHeight;
  PictureRect r;
  // The widest multiple of 4 whose picture and strip fit: from the one the
  // proportion gives, with one more as the strip's height rounds to the
  // nearest row, down to the first that fits.
  const int w = std::min(window_width, window_height * console::kPictureWidth / kWithStrip + 4) / 4 * 4;
  r.width = std::max(console::kPictureWidth, w);
  r.height = r.width * 3 / 4;
  while (r.width > console::kPictureWidth && r.height + r.strip_height() > window_height) {
    r.width -= 4;
    r.height = r.width * 3 / 4;
  }
  r.scale = (r.width + console::kPictureWidth - 1) / console::kPictureWidth;
  r.x = (window_width - r.width) / 2;
  r.y = (window_height - r.height - r.strip_height()) / 2;
  return r;
}

namespace {

// The colours, 0xRRGGBB: white on black, as the picture files; a dark grey
// border round the screen; the strip's text on the border, the ATENCAO rows
// amber and the rest grey (neither white nor black, the screen's own).
constexpr std::uint32_t kLit = 0xFFFFFF, kDark = 0x000000, kBorder = 0x202020;
constexpr std::uint32_t kAttentionInk = 0xFFC040, kNoteInk = 0xB0B0B0;

// One source pixel's share of a window pixel.
struct Share {
  int source;
  float part;
};

// For each of `to` window pixels along one direction, laid over the `mid`
// pixels of the whole-scale picture (mid >= to): the source pixels under it,
// each with the share of the window pixel it covers. `source_of` gives the
// source pixel of a whole-scale pixel; consecutive ones that share a source
// are merged.
template <typename F>
std::vector<std::vector<Share>> shares(int to, int mid, F source_of) {
  std::vector<std::vector<Share>> out(static_cast<std::size_t>(to));
  for (int i = 0; i < to; ++i) {
    // Window pixel i covers [i * mid, (i + 1) * mid) in units of 1/to of a
    // whole-scale pixel.
    const long long a = static_cast<long long>(i) * mid, b = a + mid;
    for (long long j = a / to; j * to < b; ++j) {
      const long long overlap = std::min(b, (j + 1) * to) - std::max(a, j * to);
      const float part = static_cast<float>(overlap) / static_cast<float>(mid);
      const int src = source_of(static_cast<int>(j));
      auto& cells = out[static_cast<std::size_t>(i)];
      if (!cells.empty() && cells.back().source == src) cells.back().part += part;
      else cells.push_back({src, part});
    }
  }
  return out;
}

// Light (linear, 0 to 1) of an sRGB level, and back: the mean of a window
// pixel is a mean of light, so that a thin line is dimmer but not darkened
// beyond its share.
float light_of(std::uint32_t level) {
  const float c = static_cast<float>(level) / 255.0F;
  return c <= 0.04045F ? c / 12.92F : std::pow((c + 0.055F) / 1.055F, 2.4F);
}
constexpr int kLevels = 8192;  // the table from light to sRGB levels
std::uint8_t level_of(float light) {
  static const std::vector<std::uint8_t> table = [] {
    std::vector<std::uint8_t> t(kLevels + 1);
    for (int i = 0; i <= kLevels; ++i) {
      const double l = static_cast<double>(i) / kLevels;
      const double c = l <= 0.0031308 ? 12.92 * l : 1.055 * std::pow(l, 1 / 2.4) - 0.055;
      t[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(std::lround(255 * c));
    }
    return t;
  }();
  const int i = static_cast<int>(std::lround(std::clamp(light, 0.0F, 1.0F) * kLevels));
  return table[static_cast<std::size_t>(i)];
}

}  // namespace

std::vector<std::uint32_t> window_pixels(const std::vector<std::uint8_t>& screen,
                                         const std::vector<SideLine>& strip,
                                         const PictureRect& r) {
  const int k = r.scale, w = r.width, strip_h = r.strip_height();
  // The source: the screen's 200 rows, then the strip's kStripHeight rows at
  // scale 1, each pixel its colour.
  constexpr int kSourceRows = console::kHeight + kStripHeight;
  std::vector<std::uint32_t> source(static_cast<std::size_t>(kSourceRows) * console::kWidth, kBorder);
  for (std::size_t i = 0; i < static_cast<std::size_t>(console::kWidth) * console::kHeight; ++i)
    source[i] = screen[i] ? kLit : kDark;
  for (std::size_t i = 0; i < strip.size() && i < static_cast<std::size_t>(kStripRows); ++i) {
    const std::string text = strip_characters(strip[i].text);
    const bool amber = strip[i].kind == SideKind::kNotMet || strip[i].kind == SideKind::kWarning;
    const std::uint32_t ink = amber ? kAttentionInk : kNoteInk;
    const int top = console::kHeight + kStripMargin + static_cast<int>(i) * kStripRowHeight;
    for (std::size_t c = 0; c < text.size() && c < static_cast<std::size_t>(console::kCols); ++c) {
      const auto& g = console::glyph(static_cast<unsigned char>(text[c]));
      for (int gy = 0; gy < 8; ++gy)
        for (int gx = 0; gx < 8; ++gx)
          if ((g[gy] >> (7 - gx)) & 1)
            source[static_cast<std::size_t>(top + gy) * console::kWidth + 8 * static_cast<int>(c) + gx] = ink;
    }
  }
  // The whole-scale picture: screen column x on k columns; picture row p on
  // screen row p * 200 / 480k (5 screen rows on 12k); strip row q on its
  // source row q / k.
  const auto cols = shares(w, console::kPictureWidth * k, [k](int j) { return j / k; });
  const auto picture_rows =
      shares(r.height, console::kPictureHeight * k,
             [k](int j) { return j * console::kHeight / (console::kPictureHeight * k); });
  const auto strip_rows = shares(strip_h, kStripHeight * k, [k](int j) { return console::kHeight + j / k; });

  // Across first: every source row reduced to the window's columns, as light.
  std::array<float, 256> light{};
  for (std::uint32_t v = 0; v < 256; ++v) light[v] = light_of(v);
  std::vector<float> across(static_cast<std::size_t>(kSourceRows) * w * 3);
  for (int y = 0; y < kSourceRows; ++y)
    for (int x = 0; x < w; ++x) {
      float rgb[3] = {0, 0, 0};
      for (const Share& s : cols[static_cast<std::size_t>(x)]) {
        const std::uint32_t c = source[static_cast<std::size_t>(y) * console::kWidth + s.source];
        rgb[0] += s.part * light[c >> 16 & 0xFF];
        rgb[1] += s.part * light[c >> 8 & 0xFF];
        rgb[2] += s.part * light[c & 0xFF];
      }
      float* out = &across[(static_cast<std::size_t>(y) * w + x) * 3];
      out[0] = rgb[0], out[1] = rgb[1], out[2] = rgb[2];
    }
  // Then down: each window row the share-weighted sum of the rows under it.
  std::vector<std::uint32_t> out(static_cast<std::size_t>(w) * (r.height + strip_h));
  const auto row = [&](int oy, const std::vector<Share>& under) {
    for (int x = 0; x < w; ++x) {
      float rgb[3] = {0, 0, 0};
      for (const Share& s : under) {
        const float* in = &across[(static_cast<std::size_t>(s.source) * w + x) * 3];
        rgb[0] += s.part * in[0], rgb[1] += s.part * in[1], rgb[2] += s.part * in[2];
      }
      out[static_cast<std::size_t>(oy) * w + x] = std::uint32_t{level_of(rgb[0])} << 16 |
                                                  std::uint32_t{level_of(rgb[1])} << 8 |
                                                  level_of(rgb[2]);
    }
  };
  for (int y = 0; y < r.height; ++y) row(y, picture_rows[static_cast<std::size_t>(y)]);
  for (int y = 0; y < strip_h; ++y) row(r.height + y, strip_rows[static_cast<std::size_t>(y)]);
  return out;
}

std::vector<SideLine> strip_lines(const std::vector<SideLine>& attention,
                                  const std::string& warning, std::string_view note) {
  if (warning.empty()) return outputs::attention_lines(attention, kStripRows, note);
  std::vector<SideLine> lines{{warning, SideKind::kWarning}};
  for (SideLine& line : outputs::attention_lines(attention, kStripRows - 1, note))
    lines.push_back(std::move(line));
  return lines;
}

std::string strip_characters(const std::string& utf8) {
  std::string out;
  for (const char32_t u : console::decode_utf8(utf8)) {
    const int c = console::cp437_from_unicode(u);
    out += c < 0 ? '?' : static_cast<char>(c);
  }
  return out;
}

std::vector<std::string> kept_strip_lines(const std::vector<frontends::KeptFile>& files) {
  constexpr std::size_t kIndent = 2;
  constexpr std::size_t kRoom = static_cast<std::size_t>(console::kCols) - kIndent;
  const auto width = [](const std::string& utf8) { return console::decode_utf8(utf8).size(); };
  std::vector<std::string> lines;
  const auto add = [&](std::string line) {
    if (lines.size() + 1 < static_cast<std::size_t>(kStripRows)) lines.push_back(std::move(line));
  };
  for (const frontends::KeptFile& file : files) {
    if (width(file.what) + 1 + width(file.path) <= static_cast<std::size_t>(console::kCols)) {
      add(file.what + " " + file.path);
      continue;
    }
    add(file.what);
    // The end of a path says most (the file's name and its folder).
    const std::u32string path = console::decode_utf8(file.path);
    std::string shown(kIndent, ' ');
    if (path.size() > kRoom) shown += "...";
    for (std::size_t i = path.size() > kRoom ? path.size() - (kRoom - 3) : 0; i < path.size(); ++i)
      console::append_utf8(shown, path[i]);
    add(shown);
  }
  lines.emplace_back(kKeptCloseLine);
  return lines;
}

std::string window_title(bool pausing) {
  return pausing ? "PRUMO - " + std::string(frontends::kPauseHint) : "PRUMO";
}

int key_from_printable_character(char32_t u) { return console::cp437_from_unicode(u); }

// ---------------------------------------------------------------------------
// The window
// ---------------------------------------------------------------------------

namespace {

constexpr Uint8 kBorderLevel = 0x20;  // the border round the picture: dark grey

// The first window's size: the largest picture with its strip, with room
// for a title bar, that fits the desktop.
PictureRect first_rect() {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return picture_rect(0, 0);
  constexpr int kTitleBar = 48;
  return picture_rect(usable.w, usable.h - kTitleBar);
}

[[noreturn]] void fail(const char* what) {
  throw std::runtime_error(std::string("prumo: ") + what + ": " + SDL_GetError());
}

}  // namespace

struct Window::Impl {
  const console::Console* con = nullptr;
  SDL_Window* window = nullptr;
  SDL_Surface* canvas = nullptr;  // window-sized, 32-bit: drawn, then copied
  std::deque<int> keys;           // keys read from the window, not yet delivered
  bool quit = false;              // the window was closed
  bool stale = true;              // the window must be drawn again
  std::vector<std::uint8_t> shown;  // the screen picture last drawn
  bool video = false;              // the video subsystem is up
  outputs::AttentionRows attention;         // what the strip shows
  unsigned long strip_shown = ~0UL;  // the version of the rows last drawn
  std::string warning;             // on the last answer, for the strip
  std::string note{outputs::kAttentionNote};  // under the strip's ATENCAO rows
  std::string warning_shown;       // the warning last drawn
  bool pausing = false;            // at a space-bar pause (the title says so)
  std::vector<std::string> kept;   // at the end, the strip naming the kept files

  ~Impl() {
    if (canvas) SDL_FreeSurface(canvas);
    if (window) SDL_DestroyWindow(window);
    if (video) SDL_Quit();
  }

  void handle(const SDL_Event& e) {
    switch (e.type) {
      case SDL_QUIT:
        quit = true;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) quit = true;
        else stale = true;  // resized, exposed, shown: draw again
        break;
      case SDL_KEYDOWN: {
        const SDL_Keycode k = e.key.keysym.sym;
        if (k == SDLK_c && (e.key.keysym.mod & KMOD_CTRL)) quit = true;
        else if (k == SDLK_BACKSPACE) keys.push_back(console::kKeyBackspace);
        else if (k == SDLK_LEFT) keys.push_back(console::kKeyLeft);
        else if (k == SDLK_ESCAPE) keys.push_back(console::kKeyEsc);
        else if (k == SDLK_RETURN || k == SDLK_KP_ENTER) keys.push_back(console::kKeyEnter);
        break;
      }
      case SDL_TEXTINPUT:
        // Printable keys, the space bar among them, arrive as text.
        for (const char32_t u : console::decode_utf8(e.text.text)) {
          const int key = key_from_printable_character(u);
          if (key != console::kNoKey) keys.push_back(key);
        }
        break;
      default:
        break;
    }
  }

  void drain() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
  }

  // Draws the screen when it changed since it was last drawn, or when the
  // window needs it.
  void draw() {
    if (!con) return;
    std::vector<std::uint8_t> pic = screen_picture(*con);
    if (!stale && pic == shown && attention.version() == strip_shown && warning == warning_shown)
      return;
    shown = std::move(pic);
    strip_shown = attention.version();
    warning_shown = warning;
    SDL_Surface* target = SDL_GetWindowSurface(window);
    if (!target) fail("nao foi possivel desenhar a janela");
    // Drawn straight into the window's own surface when it has 32-bit
    // pixels, as desktops nearly always give; otherwise into a 32-bit canvas
    // that is then converted.
    const bool direct = target->format->format == SDL_PIXELFORMAT_XRGB8888 ||
                        target->format->format == SDL_PIXELFORMAT_ARGB8888;
    if (!direct && (!canvas || canvas->w != target->w || canvas->h != target->h)) {
      if (canvas) SDL_FreeSurface(canvas);
      canvas = SDL_CreateRGBSurfaceWithFormat(0, target->w, target->h, 32,
                                              SDL_PIXELFORMAT_XRGB8888);
      if (!canvas) fail("nao foi possivel desenhar a janela");
    }
    SDL_Surface* surface = direct ? target : canvas;
    const Uint32 border = SDL_MapRGB(surface->format, kBorderLevel, kBorderLevel, kBorderLevel);
    const PictureRect r = picture_rect(surface->w, surface->h);
    const int rows = r.height + r.strip_height();
    // The border round the picture and its strip: the bands above, below and
    // to the sides.
    const SDL_Rect bands[] = {{0, 0, surface->w, r.y},
                              {0, r.y + rows, surface->w, surface->h - r.y - rows},
                              {0, r.y, r.x, rows},
                              {r.x + r.width, r.y, surface->w - r.x - r.width, rows}};
    for (const SDL_Rect& band : bands)
      if (band.w > 0 && band.h > 0) SDL_FillRect(surface, &band, border);
    std::vector<SideLine> strip;
    if (kept.empty()) strip = strip_lines(attention.rows(), warning, note);
    else
      for (const std::string& line : kept) strip.push_back({line, SideKind::kNote});
    const std::vector<std::uint32_t> pixels = window_pixels(shown, strip, r);
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0)
      fail("nao foi possivel desenhar a janela");
    // The picture may be larger than a window below the minimum size: clip.
    const int x0 = std::max(0, r.x), x1 = std::min(surface->w, r.x + r.width);
    for (int py = 0; py < rows && x1 > x0; ++py) {
      const int wy = r.y + py;
      if (wy < 0 || wy >= surface->h) continue;
      auto* line = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) +
                                             static_cast<std::ptrdiff_t>(wy) * surface->pitch);
      const std::uint32_t* from = &pixels[static_cast<std::size_t>(py) * r.width + (x0 - r.x)];
      for (int x = x0; x < x1; ++x) line[x] = 0xFF000000U | *from++;
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if ((!direct && SDL_BlitSurface(canvas, nullptr, target, nullptr) != 0) ||
        SDL_UpdateWindowSurface(window) != 0)
      fail("nao foi possivel desenhar a janela");
    stale = false;
  }

  void set_pausing(bool now) {
    if (now == pausing) return;
    pausing = now;
    SDL_SetWindowTitle(window, window_title(pausing).c_str());
  }
};

Window::Window() : impl_(std::make_unique<Impl>()) {
  SDL_SetMainReady();
  // A calculation program: the desktop's screen saver and compositor stay
  // as the user set them.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  // The picture is copied to the window as it is: the desktop's own image
  // transfer does that, without starting a 3D renderer (on machines without
  // a graphics card that renderer runs in software on every core).
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // Without a desktop the library falls back on drivers that show nothing
  // anywhere: the program would wait for keys in a window no one can see.
  // A desktop is told by its display variables, unless a driver was chosen.
  static const char* const kNoDesktop =
      "prumo: nao foi possivel abrir a janela: e preciso um ambiente grafico (DISPLAY ou "
      "WAYLAND_DISPLAY)";
  const auto set = [](const char* name) {
    const char* v = SDL_getenv(name);
    return v != nullptr && *v != '\0';
  };
  if (!set("SDL_VIDEODRIVER") && !set("DISPLAY") && !set("WAYLAND_DISPLAY"))
    throw std::runtime_error(kNoDesktop);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    fail("nao foi possivel abrir a janela (e preciso um ambiente grafico)");
  impl_->video = true;
  const char* driver = SDL_GetCurrentVideoDriver();
  for (const char* invisible : {"offscreen", "dummy", "evdev"})
    if (driver && SDL_strcasecmp(driver, invisible) == 0) throw std::runtime_error(kNoDesktop);
  const PictureRect first = first_rect();
  impl_->window = SDL_CreateWindow(window_title(false).c_str(), SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, first.width,
                                   first.height + first.strip_height(), SDL_WINDOW_RESIZABLE);
  if (!impl_->window) fail("nao foi possivel abrir a janela");
  SDL_SetWindowMinimumSize(impl_->window, console::kPictureWidth, console::kPictureHeight + kStripHeight);
  SDL_StartTextInput();
}

Window::~Window() = default;

void Window::attach(const console::Console& con) {
  impl_->con = &con;
  impl_->stale = true;
}

int Window::read_key() {
  for (;;) {
    if (impl_->quit) throw console::UserQuit{};
    if (!impl_->keys.empty()) {
      const int key = impl_->keys.front();
      impl_->keys.pop_front();
      return key;
    }
    impl_->draw();
    SDL_Event e;
    if (!SDL_WaitEvent(&e)) fail("a janela deixou de responder");
    impl_->handle(e);
    impl_->drain();
  }
}

bool Window::key_waiting() {
  impl_->drain();
  impl_->draw();
  return impl_->quit || !impl_->keys.empty();
}

void Window::notify(console::Event event, const console::Console& con) {
  impl_->set_pausing(event == console::Event::kPause);
  impl_->con = &con;
  impl_->drain();
  impl_->draw();
}

void Window::attention_note(const std::string& note) {
  impl_->note = note;
  impl_->stale = true;
}

void Window::key_read(int key) {
  // The space bar ends the pause: the title says so at once.
  if (key == console::kKeySpace) impl_->set_pausing(false);
}

void Window::module_started(std::string_view) { impl_->attention.module_started(); }

void Window::verification(const console::Console&, const console::Verification& check) { impl_->attention.add(check); }

void Window::answer_read(const console::Console&, const console::Reading& reading) { impl_->warning = reading.warning; }

void Window::tell_kept(const std::vector<frontends::KeptFile>& files) {
  impl_->kept = kept_strip_lines(files);
  impl_->stale = true;
  // Keys typed before the word was shown do not close it unread.
  impl_->keys.clear();
  SDL_SetWindowTitle(impl_->window, kKeptTitle);
  try {
    while (!impl_->quit && impl_->keys.empty()) {
      impl_->draw();
      SDL_Event e;
      if (!SDL_WaitEvent(&e)) break;
      // A key held down since the session's last answer is not a new one.
      if (e.type == SDL_KEYDOWN && e.key.repeat != 0) continue;
      impl_->handle(e);
    }
  } catch (const std::runtime_error&) {
    // The window can no longer be drawn: the word stays on standard output.
  }
}

}  // namespace frontends

frontends::WindowFrontEnd* prumo_window_open(std::string* error) {
  try {
    return new frontends::Window();
  } catch (const std::exception& e) {
    if (error) *error = e.what();
  }
  return nullptr;
}
