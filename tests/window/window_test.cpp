// What the window shows (the 640x200 screen picture, its place and scale in
// the window) and which typed characters it takes as keys. Pixels count from
// 0, x to the right, y down; rows and columns from 1.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/picture_geometry.h"
#include "frontends/window/window.h"
#include "outputs/verifications.h"

namespace console {
namespace {

using Picture = std::vector<std::uint8_t>;

// Keys from a text; the screen picture is taken when the first key is asked
// for, that is while the console waits at its first input or pause.
class SnapKeys : public KeySource {
 public:
  explicit SnapKeys(std::string keys) : keys_(std::move(keys)) {}
  void watch(const Console& con) { con_ = &con; }
  int read_key() override {
    if (pos_ == 0 && con_) waiting_ = screen_picture(*con_);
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
  const Picture a = screen_picture(text), b = screen_picture(graphics);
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
  const Picture p = screen_picture(con);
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
    const Picture plain = screen_picture(still);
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
  EXPECT_EQ(keys.waiting(), screen_picture(con));
}

TEST(PictureRect, LargestWholeScaleFourByThreeWithItsStripCentred) {
  static_assert(kStripHeight == 54);  // the picture and its strip: 640 x 534 at scale 1
  struct Case {
    int w, h;
    PictureRect want;
  };
  const Case cases[] = {
      {640, 534, {0, 0, 640, 480, 1}},          // the smallest window
      {1280, 1068, {0, 0, 1280, 960, 2}},       // the first window on a 1280x1024 desktop
      {1280, 960, {320, 213, 640, 480, 1}},     // scale 2 without room for its strip
      {1000, 900, {180, 183, 640, 480, 1}},     // not yet room for scale 2
      {1920, 1080, {320, 6, 1280, 960, 2}},     // a full-HD desktop, maximised
      {1920, 1602, {0, 0, 1920, 1440, 3}},      // taller: scale 3
      {3200, 2670, {0, 0, 3200, 2400, 5}},      // scale 5: 12 rows to a screen row
      {2000, 540, {680, 3, 640, 480, 1}},       // very wide: the height decides
      {600, 400, {-20, -67, 640, 480, 1}},      // below the minimum size: clipped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    const PictureRect r = picture_rect(c.w, c.h);
    EXPECT_EQ(r.x, c.want.x);
    EXPECT_EQ(r.y, c.want.y);
    EXPECT_EQ(r.width, c.want.width);
    EXPECT_EQ(r.height, c.want.height);
    EXPECT_EQ(r.scale, c.want.scale);
    // The strip right under the picture, as wide, its height at the scale.
    EXPECT_EQ(r.strip_y(), c.want.y + c.want.height);
    EXPECT_EQ(r.strip_height(), kStripHeight * c.want.scale);
  }
}

TEST(PictureRect, EveryScreenPixelOnWholeWindowPixels) {
  // At scale 1 the window shows the rows exactly as the --png pictures do.
  const PictureRect one = picture_rect(640, 480);
  for (int py = 0; py < 480; ++py) ASSERT_EQ(screen_y_of(py, one), screen_row_of_picture_row(py));
  for (int k = 1; k <= 5; ++k) {
    SCOPED_TRACE("scale " + std::to_string(k));
    const PictureRect r = picture_rect(640 * k, (480 + kStripHeight) * k);
    ASSERT_EQ(r.scale, k);
    // Every screen column takes exactly k window columns.
    std::vector<int> cols(kWidth, 0), rows(kHeight, 0);
    for (int px = 0; px < r.width; ++px) ++cols[screen_x_of(px, r)];
    for (int n : cols) ASSERT_EQ(n, k);
    // Every screen row takes 2.4 k window rows, rounded up or down, and
    // every 5 screen rows take exactly 12 k.
    for (int py = 0; py < r.height; ++py) ++rows[screen_y_of(py, r)];
    for (int y = 0; y < kHeight; ++y) {
      ASSERT_GE(rows[y] * 5, 12 * k - 5) << "row " << y;
      ASSERT_LE(rows[y] * 5, 12 * k + 5) << "row " << y;
    }
    for (int y = 0; y < kHeight; y += 5)
      ASSERT_EQ(rows[y] + rows[y + 1] + rows[y + 2] + rows[y + 3] + rows[y + 4], 12 * k);
  }
}

TEST(Strip, AttentionRowsWithTheNoteInItsRowsAsTheFontHasThem) {
  const std::vector<std::string> three = {"ATENCAO a = 1, limite <= 0", "ATENCAO b = 2, limite <= 0",
                                          "ATENCAO c = 3, limite <= 0"};
  EXPECT_TRUE(strip_lines({}).empty());
  std::vector<std::string> want = three;
  want.emplace_back(kAttentionNote);
  EXPECT_EQ(strip_lines(three), want);
  // More than the strip holds: the first ones, how many more, the note.
  std::vector<std::string> seven;
  for (int k = 0; k < 7; ++k) seven.push_back("ATENCAO " + std::to_string(k));
  const std::vector<std::string> lines = strip_lines(seven);
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(kStripRows));
  EXPECT_EQ(lines[2], "ATENCAO 2");
  EXPECT_EQ(lines[3], "... e mais 4 verificacoes em ATENCAO");
  EXPECT_EQ(lines[4], kAttentionNote);
  // A warning on the last answer first, the rows in what room is left.
  const std::string warning = "4,5 foi lido como 4: decimais com ponto, 4.5";
  EXPECT_EQ(strip_lines({}, warning), std::vector<std::string>{warning});
  const std::vector<std::string> with = strip_lines(seven, warning);
  ASSERT_EQ(with.size(), static_cast<std::size_t>(kStripRows));
  EXPECT_EQ(with[0], warning);
  EXPECT_EQ(with[1], "ATENCAO 0");
  EXPECT_EQ(with[3], "... e mais 5 verificacoes em ATENCAO");
  // Drawn in the 8x8 set: code page 437, "?" for what it does not have.
  EXPECT_EQ(strip_characters("sigma = 2 \u00b2 \u00e3"), "sigma = 2 \xfd ?");
}

TEST(WindowTitle, SaysWhatToPressAtAPause) {
  EXPECT_EQ(window_title(false), "PRUMO");
  EXPECT_EQ(window_title(true), "PRUMO - espaco: continuar");
}

TEST(KeyFromTyped, CodePage437OrIgnored) {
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
    EXPECT_EQ(key_from_typed(c.typed), c.key);
  }
}

}  // namespace
}  // namespace console
