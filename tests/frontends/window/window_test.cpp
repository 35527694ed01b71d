// What the window shows (the 640x200 screen picture, its place and scale in
// the window) and which typed characters it takes as keys. Pixels count from
// 0, x to the right, y down; rows and columns from 1.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/picture_geometry.h"
#include "frontends/window/window.h"
#include "outputs/checks_text.h"
#include "support/side_lines.h"

namespace console {
namespace {

using outputs::SideLine;
using frontends::strip_lines;
using frontends::window_pixels;
using frontends::window_title;
using frontends::PictureRect;
using frontends::kStripRows;
using frontends::kStripMargin;
using frontends::kStripRowHeight;
using frontends::kStripHeight;
using frontends::picture_rect;
using outputs::kAttentionNote;

using Picture = std::vector<std::uint8_t>;

// Keys from a text; the screen picture is taken when the first key is asked
// for, that is while the console waits at its first input or pause.
class SnapKeys : public KeySource {
 public:
  explicit SnapKeys(std::string keys) : keys_(std::move(keys)) {}
  void watch(const Console& con) { con_ = &con; }
  int read_key() override {
    if (pos_ == 0 && con_) waiting_ = frontends::screen_picture(*con_);
    if (pos_ >= keys_.size()) throw KeysExhausted{};
    return static_cast<unsigned char>(keys_[pos_++]);
  }
  const Picture& waiting() const { return waiting_; }

 private:
  std::string keys_;
  std::size_t pos_ = 0;
  const Console* con_ = nullptr;
  Picture waiting_;
};

// Writes a few labels as the sketches do, the diameter sign among them.
void write_labels(Console& con) {
  con.set_cursor(3, 5);
  con.write_text("Hv 61");
  con.set_cursor(14, 33);
  con.write_text(std::string("6 ") + static_cast<char>(kDiameterSign) + " 7/8");
  con.set_cursor(25, 70);
  con.write_text("base 1.73_x");
}

int lit_count(const Picture& p) {
  int n = 0;
  for (auto v : p) n += v;
  return n;
}

TEST(ScreenPicture, TextScreenIsDrawnAsTheGraphicsScreenDrawsText) {
  // The same labels on the text screen and on the graphics screen must give
  // the same picture: one font, one place for every cell.
  SnapKeys k1(""), k2("");
  Console text(k1), graphics(k2);
  graphics.select_graphics_screen();
  write_labels(text);
  write_labels(graphics);
  const Picture a = frontends::screen_picture(text), b = frontends::screen_picture(graphics);
  ASSERT_EQ(a.size(), static_cast<std::size_t>(kWidth * kHeight));
  EXPECT_GT(lit_count(a), 0);
  EXPECT_EQ(a, b);
}

TEST(ScreenPicture, GraphicsScreenIsTheFrameBuffer) {
  SnapKeys keys("");
  Console con(keys);
  con.select_graphics_screen();
  con.draw_line(50, 130, 550, 145);
  con.draw_circle(60, 185, 2);
  con.draw_styled_box(10, 10, 200, 60, 10);
  const Picture p = frontends::screen_picture(con);
  int mismatches = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      mismatches += (p[static_cast<std::size_t>(y) * kWidth + x] != 0) != con.pixels().at(x, y);
  EXPECT_EQ(mismatches, 0);
  EXPECT_EQ(lit_count(p), con.pixels().lit());
}

// While an input line is read the cursor cell has its two bottom rows
// inverted, on either screen; at a pause no cursor is shown.
TEST(ScreenPicture, CursorWhileReadingInputOnly) {
  for (const bool graphics : {false, true}) {
    SCOPED_TRACE(graphics ? "graphics screen" : "text screen");
    SnapKeys keys("12\r");
    Console con(keys);
    keys.watch(con);
    if (graphics) con.select_graphics_screen();
    con.set_cursor(10, 20);
    Real v = 0;
    con.ask("fck", v);  // "fck? " in columns 20 to 24, the cursor at column 25
    ASSERT_EQ(v, 12);

    // The same screen, not waiting: "fck? " written where the question was.
    SnapKeys none("");
    Console still(none);
    if (graphics) still.select_graphics_screen();
    still.set_cursor(10, 20);
    still.write_text("fck? ");
    const Picture plain = frontends::screen_picture(still);
    const Picture& shown = keys.waiting();
    ASSERT_EQ(shown.size(), plain.size());
    std::set<std::pair<int, int>> differ;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        if (shown[static_cast<std::size_t>(y) * kWidth + x] !=
            plain[static_cast<std::size_t>(y) * kWidth + x])
          differ.insert({x, y});
    std::set<std::pair<int, int>> cursor;
    for (int y = 8 * 9 + 6; y < 8 * 10; ++y)
      for (int x = 8 * 24; x < 8 * 25; ++x) cursor.insert({x, y});
    EXPECT_EQ(differ, cursor);
  }
  SnapKeys keys(" ");
  Console con(keys);
  keys.watch(con);
  con.write_text("tecle espaco");
  con.pause();
  EXPECT_EQ(keys.waiting(), frontends::screen_picture(con));
}

TEST(PictureRect, LargestFourByThreeWithItsStripCentred) {
  static_assert(frontends::kStripHeight == 54);  // the picture and its strip: 640 x 534 at scale 1
  struct Case {
    int w, h;
    frontends::PictureRect want;  // x, y, width, height, the whole scale it is reduced from
    int strip;
  };
  const Case cases[] = {
      {640, 534, {0, 0, 640, 480, 1}, 54},          // the smallest window
      {1280, 1068, {0, 0, 1280, 960, 2}, 108},      // exactly scale 2
      {1280, 960, {66, 1, 1148, 861, 2}, 97},       // scale 2 without room for its strip
      {1000, 900, {0, 33, 1000, 750, 2}, 84},       // the width decides
      {1920, 1032, {342, 0, 1236, 927, 2}, 104},    // a full-HD desktop under a title bar
      {1920, 1602, {0, 0, 1920, 1440, 3}, 162},     // exactly scale 3
      {3200, 2670, {0, 0, 3200, 2400, 5}, 270},     // scale 5: 12 rows to a screen row
      {2000, 540, {678, 1, 644, 483, 2}, 54},       // very wide: the height decides
      {600, 400, {-20, -67, 640, 480, 1}, 54},      // below the minimum size: clipped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    const frontends::PictureRect r = frontends::picture_rect(c.w, c.h);
    EXPECT_EQ(r.x, c.want.x);
    EXPECT_EQ(r.y, c.want.y);
    EXPECT_EQ(r.width, c.want.width);
    EXPECT_EQ(r.height, c.want.height);
    EXPECT_EQ(r.scale, c.want.scale);
    EXPECT_EQ(r.strip_height(), c.strip);
    EXPECT_EQ(r.strip_y(), c.want.y + c.want.height);
    // Within the window (above the minimum), and no row of room left over
    // that a picture 4 pixels wider would fit in.
    if (c.w >= 640 && c.h >= 534) {
      EXPECT_LE(r.height + r.strip_height(), c.h);
      const int wider = r.width + 4;
      EXPECT_TRUE(wider > c.w || wider * 3 / 4 + (frontends::kStripHeight * wider + 320) / 640 > c.h);
    }
  }
}

// The pixels of the window's picture as light (0 to 1), the screen's part.
std::vector<double> picture_light(const std::vector<std::uint32_t>& px, const frontends::PictureRect& r) {
  std::vector<double> out;
  for (int i = 0; i < r.width * r.height; ++i) {
    const double c = (px[static_cast<std::size_t>(i)] & 0xFF) / 255.0;
    out.push_back(c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
  }
  return out;
}

TEST(WindowPixels, WholeScaleIsEveryScreenPixelAsItIs) {
  // At a whole scale each window pixel is the screen pixel it lies on:
  // column px / k, and row py * 200 / 480k (the --png pictures' rows at k = 1).
  Picture screen(kWidth * kHeight, 0);
  for (int i = 0; i < kWidth * kHeight; i += 7) screen[i] = 1;
  for (int k = 1; k <= 3; ++k) {
    SCOPED_TRACE("scale " + std::to_string(k));
    const frontends::PictureRect r = frontends::picture_rect(640 * k, (480 + frontends::kStripHeight) * k);
    ASSERT_TRUE(r.whole());
    const auto px = frontends::window_pixels(screen, {}, r);
    for (int py = 0; py < r.height; ++py)
      for (int x = 0; x < r.width; ++x) {
        const int sy = py * kHeight / r.height;
        ASSERT_EQ(px[static_cast<std::size_t>(py) * r.width + x],
                  screen[static_cast<std::size_t>(sy) * kWidth + x / k] ? 0xFFFFFFu : 0u)
            << x << "," << py;
      }
    // The strip with no lines is the border.
    for (std::size_t i = static_cast<std::size_t>(r.width) * r.height; i < px.size(); ++i)
      ASSERT_EQ(px[i], 0x202020u);
  }
  const frontends::PictureRect one = frontends::picture_rect(640, 534);
  for (int py = 0; py < 480; ++py) ASSERT_EQ(py * kHeight / one.height, screen_row_of_picture_row(py));
}

TEST(WindowPixels, BetweenWholeScalesEveryLineKeptAndNoneSpread) {
  // A one-pixel grid of lines (every 9th column, every 7th row) and one lone
  // pixel, shown 1236 wide (a full-HD desktop): the mean light of the
  // picture is the screen's, every lit screen pixel has a bright window
  // pixel on its spot, and nothing lights a window pixel more than two away
  // from a lit spot (a screen row's edge lies on a whole-scale row, up to a
  // fifth of a screen row from where the 2.4 ratio puts it).
  Picture screen(kWidth * kHeight, 0);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      if (x % 9 == 0 || y % 7 == 0) screen[static_cast<std::size_t>(y) * kWidth + x] = 1;
  screen[101 * kWidth + 500] = 1;
  const frontends::PictureRect r = frontends::picture_rect(1920, 1032);
  ASSERT_FALSE(r.whole());
  const auto light = picture_light(frontends::window_pixels(screen, {}, r), r);
  double want = 0, got = 0;
  for (auto v : screen) want += v;
  for (double v : light) got += v;
  EXPECT_NEAR(got / light.size(), want / screen.size(), 0.002);
  const double sx = r.width / 640.0, sy = r.height / 200.0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const int cx = static_cast<int>((x + 0.5) * sx), cy = static_cast<int>((y + 0.5) * sy);
      const double brightest = light[static_cast<std::size_t>(cy) * r.width + cx];
      if (screen[static_cast<std::size_t>(y) * kWidth + x]) {
        ASSERT_GT(brightest, 0.4) << x << "," << y;
      }
    }
  for (int py = 0; py < r.height; ++py)
    for (int px = 0; px < r.width; ++px) {
      if (light[static_cast<std::size_t>(py) * r.width + px] == 0) continue;
      bool near = false;
      for (int dy = -2; dy <= 2 && !near; ++dy)
        for (int dx = -2; dx <= 2 && !near; ++dx) {
          const int x = static_cast<int>((px + dx + 0.5) / sx), y = static_cast<int>((py + dy + 0.5) / sy);
          near = x >= 0 && x < kWidth && y >= 0 && y < kHeight &&
                 screen[static_cast<std::size_t>(y) * kWidth + x];
        }
      ASSERT_TRUE(near) << "window pixel " << px << "," << py << " lit far from any line";
    }
}

TEST(Strip, AttentionRowsWithTheNoteInItsRowsAsTheFontHasThem) {
  using support::not_met;
  using Side = std::vector<SideLine>;
  const Side three = {not_met("ATENCAO a = 1, limite <= 0"), not_met("ATENCAO b = 2, limite <= 0"),
                      not_met("ATENCAO c = 3, limite <= 0")};
  EXPECT_TRUE(strip_lines({}).empty());
  Side want = three;
  want.push_back(support::note(std::string(kAttentionNote)));
  EXPECT_EQ(strip_lines(three), want);
  // More than the strip holds: the first ones, how many more, the note.
  Side seven;
  for (int k = 0; k < 7; ++k) seven.push_back(not_met("ATENCAO " + std::to_string(k)));
  const Side lines = strip_lines(seven);
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(kStripRows));
  EXPECT_EQ(lines[2], not_met("ATENCAO 2"));
  EXPECT_EQ(lines[3], support::more("... e mais 4 verificacoes em ATENCAO"));
  EXPECT_EQ(lines[4], support::note(std::string(kAttentionNote)));
  // A warning on the last answer first, the rows in what room is left.
  const std::string warning = "4,5 foi lido como 4: decimais com ponto, 4.5";
  EXPECT_EQ(strip_lines({}, warning), Side{support::warning(warning)});
  const Side with = strip_lines(seven, warning);
  ASSERT_EQ(with.size(), static_cast<std::size_t>(kStripRows));
  EXPECT_EQ(with[0], support::warning(warning));
  EXPECT_EQ(with[1], not_met("ATENCAO 0"));
  EXPECT_EQ(with[3].text, "... e mais 5 verificacoes em ATENCAO");
  // Drawn in the 8x8 set: code page 437, "?" for what it does not have.
  EXPECT_EQ(frontends::strip_characters("sigma = 2 \u00b2 \u00e3"), "sigma = 2 \xfd ?");
}

TEST(Strip, KeptFilesNamedWholeOrShortenedFromTheLeftThenHowToClose) {
  const std::string memorial = "memorial gravado em";  // 19 columns
  // A path of n columns: a folder, then the file's name.
  const auto path = [](std::size_t n) {
    const std::string name = "/prumo-2027-01-03-140530-memorial.pdf";
    return "/home/" + std::string(n - 6 - name.size(), 'd') + name;
  };
  struct Case {
    const char* what;
    std::string path;
    std::vector<std::string> rows;
  };
  const std::string p60 = path(60), p61 = path(61), p78 = path(78), p79 = path(79);
  const Case cases[] = {
      {"short: one row", "/home/ana/Documentos/m.pdf", {memorial + " /home/ana/Documentos/m.pdf"}},
      {"exactly the strip's 80 columns", p60, {memorial + " " + p60}},
      {"one column more: the path on the next row", p61, {memorial, "  " + p61}},
      {"the path fills the indented row", p78, {memorial, "  " + p78}},
      {"too long even there: its end kept after ...", p79, {memorial, "  ..." + p79.substr(4)}},
      // A character the strip draws as one cell counts as one column.
      {"a letter of two bytes is one column", "/home/jo\u00e3o" + p60.substr(10),
       {memorial + " /home/jo\u00e3o" + p60.substr(10)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> want = c.rows;
    want.emplace_back(frontends::kKeptCloseLine);
    EXPECT_EQ(frontends::kept_strip_lines({{memorial, c.path}}), want);
  }
  // The memorial and the record with long paths fill the strip, every row
  // within its columns, the one that says how to close last.
  const std::string home = "/home/maria/Meus documentos/projetos de estruturas/2027/obra \u00e1gua";
  const std::vector<std::string> rows = frontends::kept_strip_lines(
      {{memorial, home + "/prumo-2027-01-03-140530-memorial.pdf"},
       {"teclas gravadas em", home + "/prumo-2027-01-03-140530-teclas.txt"}});
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(frontends::kStripRows));
  EXPECT_EQ(rows[0], memorial);
  EXPECT_EQ(rows[1],
            "  .../projetos de estruturas/2027/obra \u00e1gua/prumo-2027-01-03-140530-memorial.pdf");
  EXPECT_EQ(rows[2], "teclas gravadas em");
  EXPECT_EQ(rows[4], frontends::kKeptCloseLine);
  for (const std::string& row : rows)
    EXPECT_LE(frontends::strip_characters(row).size(), static_cast<std::size_t>(kCols)) << row;
}

TEST(WindowTitle, SaysWhatToPressAtAPause) {
  EXPECT_EQ(window_title(false), "PRUMO");
  EXPECT_EQ(window_title(true), "PRUMO - " + std::string(frontends::kPauseHint));
}

TEST(WindowPixels, TheStripInksEachLineByItsKind) {
  // At scale 1 strip row i's glyphs stand from window row 480 + margin +
  // 10 i; each line's ink is amber for the rows of checks not met and the
  // warning, grey for the rest, whatever its text says.
  const Picture screen(kWidth * kHeight, 0);
  const PictureRect r = picture_rect(640, 480 + kStripHeight);
  ASSERT_TRUE(r.whole());
  const std::vector<SideLine> strip = {support::not_met("ATENCAO a"), support::remedy("ATENCAO b"),
                                       support::warning("w"), support::note("ATENCAO c"),
                                       support::more("d")};
  const std::uint32_t want[] = {0xFFC040, 0xB0B0B0, 0xFFC040, 0xB0B0B0, 0xB0B0B0};
  const auto px = window_pixels(screen, strip, r);
  for (std::size_t i = 0; i < strip.size(); ++i) {
    SCOPED_TRACE("strip row " + std::to_string(i));
    std::set<std::uint32_t> inks;
    const int top = 480 + kStripMargin + static_cast<int>(i) * kStripRowHeight;
    for (int y = top; y < top + 8; ++y)
      for (int x = 0; x < 8 * 9; ++x) inks.insert(px[static_cast<std::size_t>(y) * r.width + x]);
    inks.erase(0x202020);  // the border between the glyphs' dots
    EXPECT_EQ(inks, std::set<std::uint32_t>{want[i]});
  }
}

TEST(KeyFromPrintableCharacter, CodePage437OrIgnored) {
  struct Case {
    char32_t typed;
    int key;
  };
  const Case cases[] = {
      {U'a', 'a'},      {U'V', 'V'},   {U' ', kKeySpace}, {U'~', '~'},   {U',', ','},
      {U'\u00e7', 135},  // c cedilla
      {U'\u00e9', 130},  // e acute
      {U'\u00e1', 160},  // a acute
      {U'\u03c6', kDiameterSign},
      {U'\u00e3', -1},   // a tilde: not in code page 437
      {U'\u20ac', -1},   // euro sign
      {U'\t', -1},      {U'\r', -1},   {127, -1},         {0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<unsigned>(c.typed));
    EXPECT_EQ(frontends::key_from_printable_character(c.typed), c.key);
  }
}

}  // namespace
}  // namespace console
