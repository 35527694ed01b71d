// The interactive front end in a desktop window (the only user of SDL).
// Console rows and columns count from 1; screen pixels from 0, x to the
// right, y down; window pixels from the window's top left.
#include "frontends/window/window.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <stdexcept>
#include <string>

#include "console/charset.h"
#include "outputs/verifications.h"

namespace console {

// ---------------------------------------------------------------------------
// The picture and the keys (no windowing here)
// ---------------------------------------------------------------------------

std::vector<std::uint8_t> screen_picture(const Console& con) {
  std::vector<std::uint8_t> pic(static_cast<std::size_t>(kWidth) * kHeight, 0);
  const auto at = [&](int x, int y) -> std::uint8_t& {
    return pic[static_cast<std::size_t>(y) * kWidth + x];
  };
  if (con.mode() == ScreenMode::kGraphics) {
    // Text written on the graphics screen is already in the frame buffer.
    const FrameBuffer& fb = con.pixels();
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) at(x, y) = fb.at(x, y) ? 1 : 0;
  } else {
    for (int r = 1; r <= kRows; ++r)
      for (int c = 1; c <= kCols; ++c) {
        const auto& g = glyph(con.cell(r, c));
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
  constexpr int kWithStrip = kPictureHeight + kStripHeight;
  PictureRect r;
  r.scale = std::max(1, std::min(window_width / kPictureWidth, window_height / kWithStrip));
  r.width = kPictureWidth * r.scale;
  r.height = kPictureHeight * r.scale;
  r.x = (window_width - r.width) / 2;
  r.y = (window_height - kWithStrip * r.scale) / 2;
  return r;
}

std::vector<std::string> strip_lines(const std::vector<std::string>& attention,
                                     const std::string& warning) {
  if (warning.empty()) return attention_lines(attention, kStripRows, kAttentionNote);
  std::vector<std::string> lines{warning};
  for (std::string& line : attention_lines(attention, kStripRows - 1, kAttentionNote))
    lines.push_back(std::move(line));
  return lines;
}

std::string strip_characters(const std::string& utf8) {
  std::string out;
  for (const char32_t u : decode_utf8(utf8)) {
    const int c = cp437_from_unicode(u);
    out += c < 0 ? '?' : static_cast<char>(c);
  }
  return out;
}

std::string window_title(bool pausing) { return pausing ? "PRUMO - espaco: continuar" : "PRUMO"; }

int key_from_typed(char32_t u) { return cp437_from_unicode(u); }

// ---------------------------------------------------------------------------
// The window
// ---------------------------------------------------------------------------

namespace {

// White on black, as the picture files; a dark grey border round the screen.
constexpr Uint8 kBorderLevel = 0x20;
// The strip's text on the border: the ATENCAO rows amber, the rest grey
// (neither white nor black, the screen's own colours).
constexpr Uint8 kAttentionInk[3] = {0xFF, 0xC0, 0x40};
constexpr Uint8 kNoteInk[3] = {0xB0, 0xB0, 0xB0};

// The first window's scale: the largest whole one whose 640k x 480k picture
// and strip, with room for a title bar, fit the desktop.
int first_scale() {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
  constexpr int kTitleBar = 48;
  return std::max(1, std::min(usable.w / kPictureWidth,
                              (usable.h - kTitleBar) / (kPictureHeight + kStripHeight)));
}

[[noreturn]] void fail(const char* what) {
  throw std::runtime_error(std::string("prumo: ") + what + ": " + SDL_GetError());
}

}  // namespace

struct Window::Impl {
  const Console* con = nullptr;
  SDL_Window* window = nullptr;
  SDL_Surface* canvas = nullptr;  // window-sized, 32-bit: drawn, then copied
  std::deque<int> keys;           // keys read from the window, not yet delivered
  bool quit = false;              // the window was closed
  bool stale = true;              // the window must be drawn again
  std::vector<std::uint8_t> shown;  // the screen picture last drawn
  bool video = false;              // the video subsystem is up
  AttentionRows attention;         // what the strip shows
  unsigned long strip_shown = ~0UL;  // the version of the rows last drawn
  std::string warning;             // on the last answer, for the strip
  std::string warning_shown;       // the warning last drawn
  bool pausing = false;            // at a space-bar pause (the title says so)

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
        else if (k == SDLK_BACKSPACE) keys.push_back(kKeyBackspace);
        else if (k == SDLK_LEFT) keys.push_back(kKeyLeft);
        else if (k == SDLK_ESCAPE) keys.push_back(kKeyEsc);
        else if (k == SDLK_RETURN || k == SDLK_KP_ENTER) keys.push_back(kKeyEnter);
        break;
      }
      case SDL_TEXTINPUT:
        // Printable keys, the space bar among them, arrive as text.
        for (const char32_t u : decode_utf8(e.text.text)) {
          const int key = key_from_typed(u);
          if (key != kNoKey) keys.push_back(key);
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
    const bool direct = target->format->BytesPerPixel == 4;
    if (!direct && (!canvas || canvas->w != target->w || canvas->h != target->h)) {
      if (canvas) SDL_FreeSurface(canvas);
      canvas = SDL_CreateRGBSurfaceWithFormat(0, target->w, target->h, 32,
                                              SDL_PIXELFORMAT_XRGB8888);
      if (!canvas) fail("nao foi possivel desenhar a janela");
    }
    SDL_Surface* surface = direct ? target : canvas;
    const Uint32 lit = SDL_MapRGB(surface->format, 0xFF, 0xFF, 0xFF);
    const Uint32 dark = SDL_MapRGB(surface->format, 0, 0, 0);
    const Uint32 border = SDL_MapRGB(surface->format, kBorderLevel, kBorderLevel, kBorderLevel);
    const PictureRect r = picture_rect(surface->w, surface->h);
    // The border round the picture: the bands above, below and to the sides.
    const SDL_Rect bands[] = {{0, 0, surface->w, r.y},
                              {0, r.y + r.height, surface->w, surface->h - r.y - r.height},
                              {0, r.y, r.x, r.height},
                              {r.x + r.width, r.y, surface->w - r.x - r.width, r.height}};
    for (const SDL_Rect& band : bands)
      if (band.w > 0 && band.h > 0) SDL_FillRect(surface, &band, border);
    // One window row for each screen row, repeated on every window row that
    // shows that screen row.
    std::vector<Uint32> row(static_cast<std::size_t>(r.width));
    int made_for = -1;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0)
      fail("nao foi possivel desenhar a janela");
    for (int py = 0; py < r.height; ++py) {
      const int wy = r.y + py;
      if (wy < 0 || wy >= surface->h) continue;
      const int sy = screen_y_of(py, r);
      if (sy != made_for) {
        const std::uint8_t* screen_row = &shown[static_cast<std::size_t>(sy) * kWidth];
        for (int px = 0; px < r.width; ++px) row[px] = screen_row[screen_x_of(px, r)] ? lit : dark;
        made_for = sy;
      }
      auto* line = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) +
                                             static_cast<std::ptrdiff_t>(wy) * surface->pitch);
      // The picture may be wider than a window below the minimum size: clip.
      const int x0 = std::max(0, r.x), x1 = std::min(surface->w, r.x + r.width);
      if (x1 > x0) std::memcpy(line + x0, row.data() + (x0 - r.x), sizeof(Uint32) * (x1 - x0));
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    draw_strip(surface, r);
    if ((!direct && SDL_BlitSurface(canvas, nullptr, target, nullptr) != 0) ||
        SDL_UpdateWindowSurface(window) != 0)
      fail("nao foi possivel desenhar a janela");
    stale = false;
  }

  // The strip's lines on the border under the picture, each glyph pixel a
  // scale-by-scale square.
  void draw_strip(SDL_Surface* surface, const PictureRect& r) {
    const std::vector<std::string> lines = strip_lines(attention.rows(), warning);
    const int k = r.scale;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const std::string text = strip_characters(lines[i]);
      const bool warned = i == 0 && !warning.empty();
      const Uint8* rgb = warned || lines[i].rfind("ATENCAO", 0) == 0 ? kAttentionInk : kNoteInk;
      const Uint32 ink = SDL_MapRGB(surface->format, rgb[0], rgb[1], rgb[2]);
      const int top = r.strip_y() + (kStripMargin + static_cast<int>(i) * kStripRowHeight) * k;
      for (std::size_t c = 0; c < text.size() && c < static_cast<std::size_t>(kCols); ++c) {
        const auto& g = glyph(static_cast<unsigned char>(text[c]));
        for (int gy = 0; gy < 8; ++gy)
          for (int gx = 0; gx < 8; ++gx) {
            if (!((g[gy] >> (7 - gx)) & 1)) continue;
            SDL_Rect dot{r.x + (8 * static_cast<int>(c) + gx) * k, top + gy * k, k, k};
            SDL_FillRect(surface, &dot, ink);
          }
      }
    }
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
  const int k = first_scale();
  impl_->window = SDL_CreateWindow(window_title(false).c_str(), SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, kPictureWidth * k,
                                   (kPictureHeight + kStripHeight) * k, SDL_WINDOW_RESIZABLE);
  if (!impl_->window) fail("nao foi possivel abrir a janela");
  SDL_SetWindowMinimumSize(impl_->window, kPictureWidth, kPictureHeight + kStripHeight);
  SDL_StartTextInput();
}

Window::~Window() = default;

void Window::attach(const Console& con) {
  impl_->con = &con;
  impl_->stale = true;
}

int Window::read_key() {
  for (;;) {
    if (impl_->quit) throw UserQuit{};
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

void Window::notify(Event event, const Console& con) {
  impl_->set_pausing(event == Event::kPause);
  impl_->con = &con;
  impl_->drain();
  impl_->draw();
}

void Window::key_read(int key) {
  // The space bar ends the pause: the title says so at once.
  if (key == kKeySpace) impl_->set_pausing(false);
}

void Window::module_started(std::string_view) { impl_->attention.module_started(); }

void Window::verification(const Console&, const Verification& check) { impl_->attention.add(check); }

void Window::answer_read(const Console&, const Reading& reading) { impl_->warning = reading.warning; }

}  // namespace console

console::WindowFrontEnd* prumo_window_open(std::string* error) {
  try {
    return new console::Window();
  } catch (const std::exception& e) {
    if (error) *error = e.what();
  }
  return nullptr;
}
