// The drawing list's one renderer: the vector drawing against the frame
// buffer, the SVG files against the PNG pictures, the memorial's figure
// against the frame buffer, the memorial's text.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "console/console.h"
#include "outputs/memorial/drawing_render.h"
#include "outputs/key_record.h"
#include "outputs/memorial/memorial.h"
#include "outputs/png/png_writer.h"
#include "support/cases.h"
#include "support/png_reader.h"
#include "frontends/scripted/scripted.h"
#include "outputs/session_log.h"
#include "platform/files.h"
#include "support/run_keys.h"

namespace console {
namespace {

namespace fs = std::filesystem;
using support::Picture;
using support::read_png;

std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

using support::kWorkedExamples;

// Two check rows, one not met and one met, with their methods.
const Verification kPressure{"pressao no solo sob a sapata de divisa (t/m2)", "23.4", "<= 20", false,
                             "R / Bf2 com R = P + dP (NBR 6122)"};
const Verification kMoment{"momento resistente da laje (tm/m)", "4.10", ">= 2.83", true,
                           "secao retangular, dominio 2 ou 3 (NBR 6118)"};

bool have(const char* tool) {
  return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

class TempDir : public ::testing::Test {
 protected:
  void SetUp() override {
    // One folder, whose name has no slash even for a test of a table.
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '-');
    dir = fs::temp_directory_path() / ("prumo-memorial-" + std::to_string(getpid()) + "-" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

// --- the lit pixels of two pictures agree within a distance ---

struct Lit {
  int width = 0, height = 0;
  std::vector<bool> on;
  bool at(int x, int y) const {
    return x >= 0 && y >= 0 && x < width && y < height && on[static_cast<std::size_t>(y) * width + x];
  }
};

Lit lit_of(const FrameBuffer& fb) {
  Lit l{kWidth, kHeight, std::vector<bool>(kWidth * kHeight)};
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) l.on[y * kWidth + x] = fb.at(x, y);
  return l;
}

Lit lit_of(const Picture& pic, bool dark_is_lit = false) {
  Lit l{pic.width, pic.height, std::vector<bool>(pic.grey.size())};
  for (int y = 0; y < pic.height; ++y)
    for (int x = 0; x < pic.width; ++x) l.on[y * pic.width + x] = pic.lit(x, y) != dark_is_lit;
  return l;
}

// The first lit pixel of `a` with no lit pixel of `b` within `d` (in both
// directions), as "x,y"; empty when there is none. `skip` leaves pixels out.
std::string stray(const Lit& a, const Lit& b, int d,
                  const std::function<bool(int, int)>& skip = nullptr) {
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      if (!a.at(x, y) || (skip && skip(x, y))) continue;
      bool near = false;
      for (int dy = -d; dy <= d && !near; ++dy)
        for (int dx = -d; dx <= d && !near; ++dx) near = b.at(x + dx, y + dy);
      if (!near) return std::to_string(x) + "," + std::to_string(y);
    }
  return {};
}

// The drawing rendered on a 640x200 image, one device pixel to a pixel,
// without smoothing, white on black.
Lit rendered(const Console& con) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
  cairo_t* cr = cairo_create(s);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  outputs::Cells cells{};
  outputs::render_drawing(cr, con.drawing(), cells, outputs::RenderStyle{});
  cairo_destroy(cr);
  cairo_surface_flush(s);
  Lit l{kWidth, kHeight, std::vector<bool>(kWidth * kHeight)};
  const unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      l.on[y * kWidth + x] = data[y * stride + 4 * x + 1] >= 128;  // the green byte
  cairo_surface_destroy(s);
  return l;
}

struct DrawingCase {
  const char* name;
  std::function<void(Console&)> draw;
};

class RendererMatchesFrameBuffer : public ::testing::TestWithParam<DrawingCase> {};

TEST_P(RendererMatchesFrameBuffer, EveryLitPixelWithinOnePixel) {
  frontends::ScriptKeys keys{""};
  Console con{keys};
  con.keep_drawing();
  con.select_graphics_screen();
  GetParam().draw(con);
  const Lit fb = lit_of(con.pixels()), vec = rendered(con);
  EXPECT_GT(con.pixels().lit(), 0);
  EXPECT_EQ(stray(fb, vec, 1), "") << "frame-buffer pixel without a drawn one near";
  EXPECT_EQ(stray(vec, fb, 1), "") << "drawn pixel without a frame-buffer one near";
}

INSTANTIATE_TEST_SUITE_P(
    Drawings, RendererMatchesFrameBuffer,
    ::testing::Values(
        DrawingCase{"solid_lines",
                    [](Console& c) {
                      c.draw_line(10, 10, 600, 10);
                      c.draw_line(20, 20, 20, 190);
                      c.draw_line(30, 190, 630, 25);
                      c.draw_polyline({{100, 100}, {200, 150}, {300, 60}, {100, 100}});
                    }},
        DrawingCase{"styled_lines_at_every_slope",
                    [](Console& c) {
                      const std::uint16_t styles[] = {0xAAAA, 0xF0F0, 0xFF00, 0xE4E4, 0x8001};
                      int y = 5;
                      for (std::uint16_t s : styles) {
                        c.draw_line(10, y, 300, y, s);
                        c.draw_line(320 + y, 10, 320 + y, 190, s);
                        c.draw_line(600, y, 400, y + 60, s);  // drawn from its left end
                        c.draw_line(10, y + 20, 100, y + 120, s);
                        y += 12;
                      }
                    }},
        DrawingCase{"boxes_fills_points_ellipses",
                    [](Console& c) {
                      c.draw_box(5, 5, 634, 194);
                      c.draw_styled_box(40, 30, 200, 90, 0xCCCC);
                      c.fill_box(250, 40, 300, 80);
                      c.fill_box(310, 80, 305, 70);  // corners in either order
                      c.draw_point(400, 100);
                      c.draw_point(639, 199);
                      c.draw_circle(450, 120, 60);
                      c.draw_circle(100, 150, 3);
                      c.draw_circle(200, 150, 0);
                    }},
        DrawingCase{"text_clears_its_cells",
                    [](Console& c) {
                      c.fill_box(0, 0, 639, 40);
                      c.draw_line(0, 60, 639, 60);
                      c.set_cursor(3, 10);
                      c.write_text("\xED 10 c/ 15");
                      c.set_cursor(8, 20);
                      c.write_text("base 1.73 x 1.73");
                    }},
        DrawingCase{"scrolling_moves_the_drawing",
                    [](Console& c) {
                      c.draw_line(0, 0, 639, 199);
                      c.draw_box(100, 20, 500, 195);
                      c.fill_box(600, 185, 630, 199);  // across row 25, which stays
                      c.draw_circle(320, 100, 90);
                      c.set_cursor(25, 1);
                      c.write_text("rodape");
                      c.set_cursor(24, 1);
                      for (int i = 0; i < 7; ++i) c.line("linha que rola");
                      c.draw_line(0, 100, 639, 100, 0xF0F0);
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

// --- SVG files against the PNG pictures ---

class Pictures : public TempDir {};

TEST_F(Pictures, EverySvgRenderedAgreesWithItsPngWithinTwoPixels) {
  if (!have("rsvg-convert")) GTEST_SKIP() << "rsvg-convert is not installed";
  int compared = 0;
  for (const char* example : kWorkedExamples) {
    SCOPED_TRACE(example);
    const fs::path out = dir / fs::path(example).filename();
    std::ostringstream messages;
    outputs::PngExporter png(out.string(), messages);
    auto svg = outputs::make_svg_exporter(out.string(), messages);
    support::run_keys(support::case_file(example), false, {&png, svg.get()});
    EXPECT_EQ(messages.str(), "");
    ASSERT_GT(png.written(), 0);
    for (int k = 1; k <= png.written(); ++k) {
      const std::string base = (out / ("prumo-" + std::to_string(k))).string();
      ASSERT_EQ(std::system(("rsvg-convert -w 640 -h 480 -b black -o '" + base + "-svg.png' '" +
                             base + ".svg'")
                                .c_str()),
                0);
      const Picture a = read_png(base + ".png"), b = read_png(base + "-svg.png");
      ASSERT_EQ(b.error, "");
      ASSERT_EQ(b.width, 640);
      ASSERT_EQ(b.height, 480);
      EXPECT_EQ(stray(lit_of(a), lit_of(b), 2), "") << base << ": PNG pixel far from the SVG";
      EXPECT_EQ(stray(lit_of(b), lit_of(a), 2), "") << base << ": SVG pixel far from the PNG";
      ++compared;
    }
  }
  EXPECT_GT(compared, 0);
}

TEST_F(Pictures, UnwritableFolderIsToldOnceAndTheRunGoesOn) {
  std::ofstream(dir / "file") << "x";
  std::ostringstream messages;
  auto svg = outputs::make_svg_exporter((dir / "file" / "sub").string(), messages);
  const std::string keys = support::case_file("tanque/example");
  const support::ScriptResult with = support::run_keys(keys, false, {svg.get()});
  EXPECT_EQ(with.out, support::run_keys(keys).out);
  const std::string told = messages.str();
  EXPECT_NE(told.find("a execucao continua sem figuras SVG"), std::string::npos);
  EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
}

// --- files that lose a write (a full disk, injected through the platform) ---

// Names in `dir` that hold a temporary file's mark.
int temporaries(const fs::path& dir) {
  int n = 0;
  for (const auto& e : fs::recursive_directory_iterator(dir))
    if (e.path().filename().string().find(".parcial-") != std::string::npos) ++n;
  return n;
}

class LostWrite : public TempDir {
 protected:
  void TearDown() override {
    platform::inject_write_fault("", 0);
    TempDir::TearDown();
  }
};

TEST_F(LostWrite, AMemorialCutShortNeverTakesItsNameAndTheOlderOneStaysWhole) {
  const fs::path pdf = dir / "m.pdf";
  std::ofstream(pdf, std::ios::binary) << "o memorial anterior, inteiro";
  const std::string keys = support::case_file("tanque/example");
  std::ostringstream messages;
  std::string error;
  {
    auto memorial = outputs::make_pdf_memorial(pdf.string(), "teste", outputs::MemorialHeading{}, false, messages, error);
    ASSERT_TRUE(memorial) << error;
    EXPECT_EQ(temporaries(dir), 1) << "written under a temporary name beside its own";
    platform::inject_write_fault("m.pdf", 4096);
    support::run_keys(keys, false, {memorial.get()});
  }
  EXPECT_NE(messages.str().find("prumo: nao foi possivel gravar o memorial " + pdf.string() + " (" +
                                std::strerror(ENOSPC) + ")"),
            std::string::npos)
      << messages.str();
  EXPECT_EQ(read_file(pdf), "o memorial anterior, inteiro");
  EXPECT_EQ(temporaries(dir), 0);

  // Without the fault the new memorial takes the name, whole.
  platform::inject_write_fault("", 0);
  std::ostringstream quiet;
  {
    auto memorial = outputs::make_pdf_memorial(pdf.string(), "teste", outputs::MemorialHeading{}, false, quiet, error);
    ASSERT_TRUE(memorial) << error;
    support::run_keys(keys, false, {memorial.get()});
  }
  EXPECT_EQ(quiet.str(), "");
  const std::string whole = read_file(pdf);
  EXPECT_EQ(whole.substr(0, 5), "%PDF-");
  EXPECT_NE(whole.find("%%EOF"), std::string::npos);
  EXPECT_EQ(temporaries(dir), 0);
}

TEST_F(LostWrite, AnSvgCutShortLeavesNoFile) {
  std::ostringstream messages;
  auto svg = outputs::make_svg_exporter(dir.string(), messages);
  platform::inject_write_fault("prumo-1.svg", 500);
  const std::string keys = support::case_file("tanque/example");
  EXPECT_EQ(support::run_keys(keys, false, {svg.get()}).out, support::run_keys(keys).out);
  EXPECT_NE(messages.str().find("nao foi possivel gravar a figura " + (dir / "prumo-1.svg").string() + " (" +
                                std::strerror(ENOSPC) + "); a execucao continua sem figuras SVG"),
            std::string::npos)
      << messages.str();
  EXPECT_FALSE(fs::exists(dir / "prumo-1.svg"));
  EXPECT_EQ(temporaries(dir), 0);
}

// --- the date of the run ---

TEST(RunTime, FixedOnlyByAWholeNumberOfSeconds) {
  const struct {
    const char* value;  // SOURCE_DATE_EPOCH, or nullptr for unset
    bool fixed;
    std::time_t when;
  } cases[] = {
      {"1766491200", true, 1766491200}, {"0", true, 0},     {nullptr, false, 0},
      {"", false, 0},                   {"12abc", false, 0}, {"-5", false, 0},
  };
  const char* saved = std::getenv("SOURCE_DATE_EPOCH");
  const std::string kept = saved ? saved : "";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value ? c.value : "(unset)");
    if (c.value) setenv("SOURCE_DATE_EPOCH", c.value, 1);
    else unsetenv("SOURCE_DATE_EPOCH");
    const std::time_t before = std::time(nullptr);
    const outputs::RunTime t = outputs::run_time_now();
    EXPECT_EQ(t.fixed, c.fixed);
    if (c.fixed) EXPECT_EQ(t.when, c.when);
    else EXPECT_GE(t.when, before);  // the clock
  }
  if (saved) setenv("SOURCE_DATE_EPOCH", kept.c_str(), 1);
  else unsetenv("SOURCE_DATE_EPOCH");
}

// --- answers read otherwise than they look ---

TEST_F(TempDir, AnAnswerReadOtherwiseThanItLooksHasWhatItWasReadAsBesideIt) {
  if (!have("pdftotext")) GTEST_SKIP() << "pdftotext is not installed";
  frontends::ScriptKeys keys{"4,5\n7.5\n" + std::string(60, '1') + ",5\n"};
  Console con{keys};
  outputs::SessionLog log;
  con.add_observer(&log);
  Real a;
  con.ask("distancia (m)", a);    // beside the answer
  con.ask("largura (m)", a);      // read as it looks: nothing added
  con.ask(std::string(10, 'q'), a);  // a full row: on the next line, at its right end
  con.end();
  const std::string pdf = (dir / "m.pdf").string();
  ASSERT_EQ(outputs::write_pdf_memorial(pdf, log, "teste", outputs::RunTime{0, true}), "");
  ASSERT_EQ(std::system(("pdftotext -fixed 6.02 '" + pdf + "' '" + (dir / "m.txt").string() + "'").c_str()), 0);
  const std::string text = read_file(dir / "m.txt");
  EXPECT_NE(text.find("distancia (m)? 4,5   [lido como 4]"), std::string::npos) << text;
  EXPECT_NE(text.find("largura (m)? 7.5\n"), std::string::npos) << text;
  // 60 digits are more than a number takes: read as 0.
  const auto row = text.find(std::string(60, '1') + ",5\n");
  ASSERT_NE(row, std::string::npos) << text;
  const auto note = text.find("[lido como 0]", row);
  ASSERT_NE(note, std::string::npos) << text;
  EXPECT_EQ(text.find('\n', row), text.rfind('\n', note)) << "on the next line";
}

// An answer typed to the screen's edge goes on to the next row; in the
// memorial it is one line, broken at its last blank so that the answer is
// whole ("...em cm? 1" and "2,2.5" read as two answers). A row that goes on
// from column 80 by itself, with no blank, is cut at the 80 columns.
TEST_F(TempDir, AnAnswerThatWentOnPastColumn80IsShownWhole) {
  if (!have("pdftotext")) GTEST_SKIP() << "pdftotext is not installed";
  frontends::ScriptKeys keys{"12,2.5\n3\n"};
  Console con{keys};
  outputs::SessionLog log;
  con.add_observer(&log);
  Real a, b;
  const std::string question = std::string(61, 'q') + " (EL , CF) em cm";  // "? 1" ends at column 80
  con.ask(question, a, b);
  con.line(std::string(85, 'x'));
  con.ask("depois", a);
  con.end();
  const std::string pdf = (dir / "m.pdf").string();
  ASSERT_EQ(outputs::write_pdf_memorial(pdf, log, "teste", outputs::RunTime{0, true}), "");
  ASSERT_EQ(std::system(("pdftotext -fixed 6.02 '" + pdf + "' '" + (dir / "m.txt").string() + "'").c_str()), 0);
  // The lines without the page's left margin.
  const std::string text = std::regex_replace(read_file(dir / "m.txt"), std::regex("\n +"), "\n");
  EXPECT_NE(text.find(question + "?\n12,2.5\n"), std::string::npos) << text;
  EXPECT_NE(text.find(std::string(80, 'x') + "\nxxxxx\ndepois? 3\n"), std::string::npos) << text;
}

// --- the independent checks in the memorial ---

TEST_F(TempDir, ChecksBlockAfterTheReportEveryCheckInColumnsWithItsMethod) {
  if (!have("pdftotext")) GTEST_SKIP() << "pdftotext is not installed";
  frontends::ScriptKeys keys{" "};
  Console con{keys};
  outputs::SessionLog log;
  con.add_observer(&log);
  con.module_started("VIGAL viga alavanca");
  con.line("base 1.73 x 1.73");
  Verification pressure = kPressure;
  pressure.remedy = "lado da sapata de divisa >= 1.85 m";
  con.verify(pressure);
  con.verify(kMoment);
  Verification wide = kMoment;  // wrapped within its column, the value and limit on its first line
  wide.what = "momento resistente da laje na face do pilar, com a largura A da viga e a pressao "
              "R/Bf2 (tm/m)";
  con.verify(wide);
  Verification legend{"ponta L1 da legenda (m)", "0.550", "= 0.775", true,
                      "a legenda mede L1 ate o meio do muro"};
  legend.presentation = true;
  legend.detail = {"no  momento   cortante", " 1     2.00       1.00"};
  con.verify(legend);
  con.pause();
  con.clear_screen();
  con.line("PRUMO........estruturas de concreto");
  con.end();
  const std::string pdf = (dir / "m.pdf").string();
  ASSERT_EQ(outputs::write_pdf_memorial(pdf, log, "teste", outputs::RunTime{0, true}), "");
  ASSERT_EQ(std::system(("pdftotext -fixed 6.02 '" + pdf + "' '" + (dir / "m.txt").string() + "'").c_str()), 0);
  std::istringstream text(read_file(dir / "m.txt"));
  std::vector<std::string> lines;
  for (std::string line; std::getline(text, line);) {
    const auto first = line.find_first_not_of(' ');
    if (first == std::string::npos) continue;
    lines.push_back(line.substr(0, line.find_last_not_of(' ') + 1));
  }
  // The columns as the page sets them: the text's left edge is that of the
  // session's first line.
  const auto at = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
    return l.find("base 1.73 x 1.73") != std::string::npos;
  });
  ASSERT_NE(at, lines.end());
  const std::size_t left = at->find('b');
  std::vector<std::string> got;
  for (auto l = at; l != lines.end() && got.size() < 14; ++l) got.push_back(l->substr(std::min(left, l->size())));
  const std::vector<std::string> want = {
      "base 1.73 x 1.73",
      "verificacao independente - VIGAL viga alavanca",
      "  situacao verificacao                                            valor  limite",
      "  ATENCAO  pressao no solo sob a sapata de divisa (t/m2)           23.4  <= 20",
      "           para atender: lado da sapata de divisa >= 1.85 m",
      "           R / Bf2 com R = P + dP (NBR 6122)",
      "  ok       momento resistente da laje (tm/m)                       4.10  >= 2.83",
      "           secao retangular, dominio 2 ou 3 (NBR 6118)",
      "  ok       momento resistente da laje na face do pilar, com a      4.10  >= 2.83",
      "           largura A da viga e a pressao R/Bf2 (tm/m)",
      "           secao retangular, dominio 2 ou 3 (NBR 6118)",
      "  nota     ponta L1 da legenda (m)                                0.550  = 0.775",
      "           a legenda mede L1 ate o meio do muro",
      "           no  momento   cortante",
  };
  EXPECT_EQ(got, want);
  ASSERT_GE(lines.end() - at, 16);
  EXPECT_EQ((at + 14)->substr(left), "            1     2.00       1.00");
  EXPECT_EQ((at + 15)->substr(left), "PRUMO........estruturas de concreto");
}

// --- the memorial's figure against the frame buffer ---

// Passes on only what the graphics screen shows, so that the memorial holds
// the figures alone and the first opens page 1; keeps the first one's pixels.
class FiguresOnly : public Observer {
 public:
  explicit FiguresOnly(outputs::SessionLog& log) : log_(log) {}
  bool wants_drawing() const override { return true; }
  void notify(Event e, const Console& c) override {
    if (c.mode() != ScreenMode::kGraphics) return;
    if (e == Event::kPause && log_.figures().empty()) first = c.pixels();
    log_.notify(e, c);
  }
  FrameBuffer first;

 private:
  outputs::SessionLog& log_;
};

class MemorialPage : public TempDir {
 protected:
  // The first figure of the memorial of `log` (which holds figures alone),
  // rendered with pdftoppm, against `screen`, the frame buffer of the same
  // screen; and the blank margin between the drawing and its frame.
  void check_first_figure(const outputs::SessionLog& log, const FrameBuffer& screen);
};

TEST_F(MemorialPage, FigureRenderedByPdftoppmIsTheFrameBuffer) {
  if (!have("pdftoppm")) GTEST_SKIP() << "pdftoppm is not installed";
  for (const char* example : kWorkedExamples) {
    SCOPED_TRACE(example);
    outputs::SessionLog log;
    FiguresOnly figures(log);
    support::run_keys(support::case_file(example), false, {&figures});
    check_first_figure(log, figures.first);
  }
}

// Lines along all four edges of the screen stay on the page, apart from the
// frame around them.
TEST_F(MemorialPage, LinesAlongTheScreensEdgesStayApartFromTheFrame) {
  if (!have("pdftoppm")) GTEST_SKIP() << "pdftoppm is not installed";
  frontends::ScriptKeys keys{" "};
  Console con{keys};
  outputs::SessionLog log;
  FiguresOnly figures(log);
  con.add_observer(&figures);
  con.select_graphics_screen();
  con.draw_box(0, 0, kWidth - 1, kHeight - 1);
  con.draw_line(0, 100, kWidth - 1, 100, 0xF0F0);
  con.pause();
  check_first_figure(log, figures.first);
}

void MemorialPage::check_first_figure(const outputs::SessionLog& log, const FrameBuffer& screen) {
  ASSERT_FALSE(log.figures().empty());
  const outputs::Figure& f = log.figures()[0];
  const std::string pdf = (dir / "m.pdf").string();
  fs::remove(dir / "page.png");
  ASSERT_EQ(outputs::write_pdf_memorial(pdf, log, "teste", outputs::RunTime{0, true}), "");

  // Rendered so that one screen pixel is 2 page pixels across.
  const outputs::PageBox box = outputs::memorial_first_figure_box();
  const double dpi = 72.0 * 2 * kWidth / box.width;
  ASSERT_EQ(std::system(("pdftoppm -png -gray -f 1 -l 1 -singlefile -r " + std::to_string(dpi) +
                         " '" + pdf + "' '" + (dir / "page").string() + "'")
                            .c_str()),
            0);
  const Picture page = read_png((dir / "page.png").string());
  ASSERT_EQ(page.error, "");
  const double px = dpi / 72.0;  // page pixels to a point
  const double x0 = box.left * px, y0 = box.top * px;
  // A screen pixel is 2.4 times taller than wide: the 640x200 screen shows
  // as a 4:3 picture.
  EXPECT_NEAR(box.height, box.width * 3 / 4, 1e-6);
  const double sx = box.width * px / kWidth, sy = box.width * 3 / 4 * px / kHeight;
  auto grey = [&](int x, int y) { return page.grey[static_cast<std::size_t>(y) * page.width + x]; };

  // The figure's part of the page, one pixel per screen pixel: lit where a
  // page pixel within it is dark.
  Lit drawn{kWidth, kHeight, std::vector<bool>(kWidth * kHeight)};
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      bool dark = false;
      for (int py = static_cast<int>(y0 + y * sy); py < static_cast<int>(y0 + (y + 1) * sy); ++py)
        for (int pxl = static_cast<int>(x0 + x * sx); pxl < static_cast<int>(x0 + (x + 1) * sx); ++pxl)
          dark = dark || grey(pxl, py) < 128;
      drawn.on[y * kWidth + x] = dark;
    }
  // Text cells hold letters of another font, which may reach a pixel or two
  // into the next cell: only the drawing itself is compared.
  auto text_at = [&](int x, int y) {
    if (x < 0 || x >= kWidth) return false;
    const unsigned char c = f.cells[y / 8][x / 8];
    return c != ' ' && c != 0;
  };
  auto skip = [&](int x, int y) { return text_at(x - 2, y) || text_at(x, y) || text_at(x + 2, y); };
  const Lit lit = lit_of(screen);
  EXPECT_GT(screen.lit(), 100);
  EXPECT_EQ(stray(lit, drawn, 2, skip), "") << "screen pixel not on the page";
  EXPECT_EQ(stray(drawn, lit, 2, skip), "") << "page mark not on the screen";

  // Around the drawing, blank paper up to the frame, which is there on
  // every side: wide enough to keep them apart at 80 dpi (3 blank pixels or
  // more). `d` is the distance in page pixels outside the drawing.
  EXPECT_GE(box.frame_margin * 80 / 72, 4);
  const double x1 = x0 + box.width * px, y1 = y0 + box.height * px, m = box.frame_margin * px;
  auto ring = [&](double d) {  // the page pixels at distance d, each side's darkest
    int top = 255, bottom = 255, left = 255, right = 255;
    for (int x = static_cast<int>(x0 - d); x <= static_cast<int>(x1 + d); ++x) {
      top = std::min(top, int(grey(x, static_cast<int>(y0 - d))));
      bottom = std::min(bottom, int(grey(x, static_cast<int>(y1 + d))));
    }
    for (int y = static_cast<int>(y0 - d); y <= static_cast<int>(y1 + d); ++y) {
      left = std::min(left, int(grey(static_cast<int>(x0 - d), y)));
      right = std::min(right, int(grey(static_cast<int>(x1 + d), y)));
    }
    return std::vector<int>{top, bottom, left, right};
  };
  for (double d = 2; d <= m - 2; ++d)
    EXPECT_EQ(ring(d), std::vector<int>(4, 255)) << "mark " << d << " pixels outside the drawing";
  std::vector<int> frame(4, 255);
  for (double d = m - 1; d <= m + 1; d += 0.5) {
    const std::vector<int> r = ring(d);
    for (int k = 0; k < 4; ++k) frame[k] = std::min(frame[k], r[k]);
  }
  const char* const sides[] = {"top", "bottom", "left", "right"};
  for (int k = 0; k < 4; ++k) EXPECT_LT(frame[k], 220) << "no frame at the " << sides[k];
}

// --- the memorial's pages: header and rules ---

// One word of a PDF page as pdftotext -bbox gives it, in points.
struct Word {
  double x_min, y_min, x_max, y_max;
  std::string text;
};

// The words of every page of `pdf`, each page's sorted in rows (top first)
// and along its row.
std::vector<std::vector<Word>> words_of(const fs::path& pdf) {
  const fs::path out = pdf.string() + ".html";
  const std::string command = "pdftotext -bbox '" + pdf.string() + "' '" + out.string() + "'";
  EXPECT_EQ(std::system(command.c_str()), 0);
  const std::string html = read_file(out);
  std::vector<std::vector<Word>> pages;
  const std::regex item(R"re(<page |<word xMin="([0-9.]+)" yMin="([0-9.]+)" )re"
                        R"re(xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
  for (std::sregex_iterator i(html.begin(), html.end(), item), end; i != end; ++i) {
    const std::smatch& m = *i;
    if (!m[1].matched) {
      pages.emplace_back();
      continue;
    }
    pages.back().push_back(
        {std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4]), m[5]});
  }
  for (auto& words : pages)
    std::sort(words.begin(), words.end(), [](const Word& a, const Word& b) {
      return std::tie(a.y_min, a.x_min) < std::tie(b.y_min, b.x_min);
    });
  return pages;
}

// The texts of the rows of a page, words joined by one blank.
std::vector<std::string> rows_of(const std::vector<Word>& words) {
  std::vector<std::string> rows;
  double y = -1;
  for (const Word& w : words) {
    if (rows.empty() || w.y_min > y + 1) rows.emplace_back();
    else rows.back() += ' ';
    rows.back() += w.text;
    y = w.y_min;
  }
  return rows;
}

// The keys of a session that runs the examples one after the other: each
// example's keys up to its final choice 7, which is left out but for the
// last.
std::string session_of(const std::vector<std::string>& examples) {
  std::string keys;
  for (const std::string& example : examples) {
    std::string k = support::case_file(example);
    if (&example != &examples.back()) {
      while (!k.empty() && k.back() == '\n') k.pop_back();
      if (!k.empty() && k.back() == '7') k.pop_back();
    }
    keys += k;
  }
  return keys;
}

struct HeaderCase {
  const char* name;
  std::vector<std::string> examples;  // the session
  const char* version;
  std::vector<std::string> rows;      // the header's rows under the title's
  outputs::MemorialHeading heading{};          // --obra, --cliente, --responsavel, --registro
};

void PrintTo(const HeaderCase& c, std::ostream* os) { *os << c.name; }

class MemorialHeader : public TempDir, public ::testing::WithParamInterface<HeaderCase> {};

// On every page the header names each module run, once, in order, with the
// date and version; no word overlaps another or leaves the columns.
TEST_P(MemorialHeader, StaysInsideTheColumnsWithoutOverlap) {
  if (!have("pdftotext")) GTEST_SKIP() << "pdftotext is not installed";
  const HeaderCase& c = GetParam();
  outputs::SessionLog log;
  support::run_keys(session_of(c.examples), false, {&log});
  const fs::path pdf = dir / "m.pdf";
  ASSERT_EQ(outputs::write_pdf_memorial(pdf.string(), log, c.version, outputs::RunTime{1766491200, true}, c.heading), "");
  const outputs::PageBox box = outputs::memorial_first_figure_box();
  const double left = box.left, right = box.left + box.width;  // the columns
  const std::vector<std::vector<Word>> pages = words_of(pdf);
  ASSERT_FALSE(pages.empty());
  for (std::size_t p = 0; p < pages.size(); ++p) {
    SCOPED_TRACE("page " + std::to_string(p + 1));
    const std::vector<Word>& words = pages[p];
    std::vector<std::string> want{"PRUMO - memorial de calculo pagina " + std::to_string(p + 1) +
                                  " de " + std::to_string(pages.size())};
    want.insert(want.end(), c.rows.begin(), c.rows.end());
    std::vector<std::string> rows = rows_of(words);
    rows.resize(std::min(rows.size(), want.size()));
    EXPECT_EQ(rows, want);
    for (std::size_t i = 0; i < words.size(); ++i) {
      const Word& a = words[i];
      EXPECT_GE(a.x_min, left - 0.01) << a.text;
      EXPECT_LE(a.x_max, right + 0.01) << a.text;
      for (std::size_t j = i + 1; j < words.size(); ++j) {
        const Word& b = words[j];
        const bool apart = a.x_max <= b.x_min + 0.01 || b.x_max <= a.x_min + 0.01 ||
                           a.y_max <= b.y_min + 0.01 || b.y_max <= a.y_min + 0.01;
        EXPECT_TRUE(apart) << a.text << " overlaps " << b.text;
      }
    }
  }
}

const std::vector<std::string> kAllSix = {"vigal/worked_example", "vibal/l_beam",
                                          "sapil/left_of_middle", "caixa/example",
                                          "tanque/example",       "murol/first_wall"};

INSTANTIATE_TEST_SUITE_P(
    Sessions, MemorialHeader,
    ::testing::Values(
        HeaderCase{"no_module", {"menu/choice_seven"}, "1.0.0",
                   {"nenhum modulo 23/12/2025 12:00 UTC versao 1.0.0"}},
        HeaderCase{"one_module", {"vigal/worked_example"}, "1.0.0",
                   {"VIGAL viga alavanca 23/12/2025 12:00 UTC versao 1.0.0"}},
        HeaderCase{"one_module_three_times",
                   {"vigal/worked_example", "vigal/worked_example", "vigal/worked_example"},
                   "1.0.0",
                   {"VIGAL viga alavanca 23/12/2025 12:00 UTC versao 1.0.0"}},
        HeaderCase{"two_modules_by_their_titles",
                   {"vigal/worked_example", "vibal/l_beam"},
                   "1.0.0",
                   {"VIGAL viga alavanca, VIBAL viga balcao 23/12/2025 12:00 UTC versao 1.0.0"}},
        HeaderCase{"three_modules_by_their_names",
                   {"vigal/worked_example", "vibal/l_beam", "sapil/left_of_middle"},
                   "1.0.0",
                   {"VIGAL, VIBAL, SAPIL 23/12/2025 12:00 UTC versao 1.0.0"}},
        HeaderCase{"all_six",
                   kAllSix,
                   "1.0.0",
                   {"VIGAL, VIBAL, SAPIL, CAIXA, TANQUE, MUROL 23/12/2025 12:00 UTC versao 1.0.0"}},
        HeaderCase{"all_six_with_a_long_version",
                   kAllSix,
                   "1.0.0-rc2+build.20251223.abcdef0123",
                   {"VIGAL, VIBAL, 23/12/2025 12:00 UTC versao 1.0.0-rc2+build.20251223.abcdef0123",
                    "SAPIL, CAIXA, TANQUE, MUROL"}},
        // Who and what it is for: the project and the client on one row, the
        // engineer with his registration on the next, on every page.
        HeaderCase{"project_client_and_engineer",
                   {"vigal/worked_example", "vibal/l_beam"},
                   "1.0.0",
                   {"VIGAL viga alavanca, VIBAL viga balcao 23/12/2025 12:00 UTC versao 1.0.0",
                    "obra: Residencia Silva cliente: Jo\u00e3o Silva",
                    "responsavel tecnico: Eng. Maria Souza, CREA-SP 5061234567"},
                   {"Residencia Silva", "Jo\u00e3o Silva", "Eng. Maria Souza", "CREA-SP 5061234567"}},
        // Texts longer than the columns go on to more rows at their blanks;
        // the registration alone.
        HeaderCase{"long_project_and_a_registration_alone",
                   {"vigal/worked_example"},
                   "1.0.0",
                   {"VIGAL viga alavanca 23/12/2025 12:00 UTC versao 1.0.0",
                    "obra: Edificio comercial de tres pavimentos com garagem no subsolo, avenida",
                    "Brasil 1500, lote 12",
                    "cliente: Construtora Alfa Ltda.",
                    "responsavel tecnico: CREA-MG 123456/D"},
                   {"Edificio comercial de tres pavimentos com garagem no subsolo, avenida Brasil "
                    "1500, lote 12",
                    "Construtora Alfa Ltda.", "", "CREA-MG 123456/D"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Where the rules across the columns are on each page of `pdf`, in points
// from the top, the header's rule left out: each rule is the middle of a run
// of page rows dark over nine tenths of the columns.
std::vector<std::vector<double>> rules_of(const fs::path& pdf, const fs::path& dir, int pages) {
  // Page rows a quarter of a point high, page columns a point wide.
  constexpr double kDpi = 288;
  const outputs::PageBox box = outputs::memorial_first_figure_box();
  const double left = box.left, width = box.width;  // the columns
  const double px = kDpi / 72;
  std::vector<std::vector<double>> rules;
  for (int p = 1; p <= pages; ++p) {
    const fs::path png = dir / ("rules-" + std::to_string(p));
    const std::string page_number = std::to_string(p);
    const std::string command = "pdftoppm -png -gray -singlefile -rx 72 -ry " +
                                std::to_string(kDpi) + " -f " + page_number + " -l " + page_number +
                                " '" + pdf.string() + "' '" + png.string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0);
    const Picture page = read_png(png.string() + ".png");
    EXPECT_EQ(page.error, "");
    std::vector<double>& found = rules.emplace_back();
    int run = 0;
    for (int y = 0; y <= page.height; ++y) {
      int dark = 0;
      for (int x = static_cast<int>(left); y < page.height && x < left + width; ++x)
        dark += page.grey[static_cast<std::size_t>(y) * page.width + x] < 160;
      if (dark > 0.9 * width) {
        ++run;
      } else if (run > 0) {
        const double middle = (y - run / 2.0) / px;
        if (middle > 66) found.push_back(middle);  // the header's rule is at 60
        run = 0;
      }
    }
  }
  return rules;
}

class MemorialRules : public TempDir {};

// A screen cleared when the page is full: its rule opens the next page
// instead of being lost at the foot, when something follows it; with nothing
// after it there is no page that holds only the header and the rule. A page
// takes 60 rows.
TEST_F(MemorialRules, AClearAtTheFootOfAPageKeepsItsRuleOnTheNext) {
  if (!have("pdftoppm")) GTEST_SKIP() << "pdftoppm is not installed";
  const struct {
    int rows;    // written before the screen is cleared
    bool after;  // "depois" written after the clear
    std::vector<std::vector<double>> rules;
  } cases[] = {
      // The rule under row 59, at the foot of page 1; then "depois" and the
      // rule of the end on page 2.
      {59, true, {{78 + 59 * 12 + 4}, {78 + 12 + 4}}},
      // After 60 rows the rule does not fit on page 1: it opens page 2.
      {60, true, {{}, {78 + 4, 78 + 8 + 12 + 4}}},
      // The session's last row at the foot and nothing after the clear: one
      // page, the rule left out.
      {60, false, {{}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.rows) + " rows" + (c.after ? ", then one" : ""));
    frontends::ScriptKeys keys{""};
    Console con{keys};
    outputs::SessionLog log;
    con.add_observer(&log);
    for (int i = 1; i <= c.rows; ++i) con.line("linha " + std::to_string(i));
    con.clear_screen();
    if (c.after) con.line("depois");
    con.end();
    const fs::path pdf = dir / "m.pdf";
    ASSERT_EQ(outputs::write_pdf_memorial(pdf.string(), log, "1.0.0", outputs::RunTime{0, true}), "");
    const std::vector<std::vector<double>> rules = rules_of(pdf, dir, static_cast<int>(c.rules.size()));
    ASSERT_EQ(rules.size(), c.rules.size());
    for (std::size_t p = 0; p < rules.size(); ++p) {
      SCOPED_TRACE("page " + std::to_string(p + 1));
      ASSERT_EQ(rules[p].size(), c.rules[p].size());
      for (std::size_t k = 0; k < rules[p].size(); ++k)
        EXPECT_NEAR(rules[p][k], c.rules[p][k], 0.5);
    }
    const std::vector<std::vector<Word>> pages = words_of(pdf);
    ASSERT_EQ(pages.size(), c.rules.size());
    EXPECT_EQ(rows_of(pages.back()).back(), c.after ? "depois" : "linha 60");
  }
}

// A block of checks longer than a page: each page it goes on to starts
// with its heading, marked as continued, and the column titles; no check is
// split (its row and its method on one page); a check whose detail fits on a
// page keeps it, and one whose detail does not starts with its row and goes
// on.
TEST_F(TempDir, ChecksGoingOnToANewPageCarryTheirHeadingAndColumnTitles) {
  if (!have("pdftotext")) GTEST_SKIP() << "pdftotext is not installed";
  frontends::ScriptKeys keys{""};
  Console con{keys};
  outputs::SessionLog log;
  con.add_observer(&log);
  con.module_started("VIBAL viga balcao");
  for (int i = 1; i <= 40; ++i) {
    Verification v = kMoment;
    v.what = "momento " + std::to_string(i) + " (tm/m)";
    if (i == 25) v.detail.assign(8, "tabela curta");
    if (i == 40) v.detail.assign(90, "tabela longa");
    con.verify(v);
  }
  con.end();
  const fs::path pdf = dir / "m.pdf";
  ASSERT_EQ(outputs::write_pdf_memorial(pdf.string(), log, "1.0.0", outputs::RunTime{0, true}), "");
  const std::vector<std::vector<Word>> pages = words_of(pdf);
  ASSERT_GE(pages.size(), 3u);
  const std::string heading = "verificacao independente - VIBAL viga balcao";
  int checks = 0;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    SCOPED_TRACE("page " + std::to_string(p + 1));
    const std::vector<std::string> rows = rows_of(pages[p]);
    // under the page's header of two rows
    ASSERT_GE(rows.size(), 4u);
    EXPECT_EQ(rows[2], p == 0 ? heading : heading + " (continuacao)");
    EXPECT_EQ(rows[3], "situacao verificacao valor limite");
    for (std::size_t r = 4; r < rows.size(); ++r) {
      if (rows[r].rfind("ok momento ", 0) != 0) continue;
      ++checks;
      ASSERT_LT(r + 1, rows.size()) << rows[r];  // its method on the same page
      EXPECT_EQ(rows[r + 1], kMoment.method);
      if (rows[r].rfind("ok momento 25 ", 0) == 0) {  // its detail with it
        ASSERT_LT(r + 9, rows.size());
        EXPECT_EQ(rows[r + 9], "tabela curta");
      }
    }
  }
  EXPECT_EQ(checks, 40);
}

}  // namespace
}  // namespace console
