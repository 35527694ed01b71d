// The calculation memorial: the whole session as an A4 PDF through cairo.
// Page coordinates are points from the top left corner of the page.
#include <cairo-pdf.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "console/charset.h"
#include "console/picture_geometry.h"
#include "outputs/memorial/drawing_render.h"
#include "outputs/memorial/file_sink.h"
#include "outputs/memorial/memorial.h"
#include "outputs/verifications.h"
#include "platform/system.h"

namespace console {

namespace {

constexpr double kPageWidth = 595.276;  // A4 portrait, in points
constexpr double kPageHeight = 841.89;
constexpr double kFontSize = 10;
constexpr double kLineHeight = 12;
constexpr double kTop = 40;      // first header baseline
constexpr double kBodyTop = 78;  // top of the first body line
constexpr double kBottom = kPageHeight - 40;
constexpr double kRuleSpace = 8;
constexpr double kFigureGap = 8;

struct Layout {
  double char_width = 0;  // advance of one character of the monospaced font
  double left = 0;        // left edge of the 80 columns
  double width() const { return 80 * char_width; }
  // The screen's pixels are taller than wide: 640x200 pixels show as a 4:3
  // picture.
  double figure_height() const { return width() * kHeight * kPixelAspect / kWidth; }
};

// One thing put on a page: a text line, a rule or a figure, and where.
struct Placed {
  enum class Kind { kText, kRule, kFigure } kind;
  int page;
  double y;  // top of the line, the rule's place or the figure's top
  std::string text;
  const Figure* figure = nullptr;
  bool bold = false;    // kText: in the bold face
  bool shaded = false;  // kText: on a light band (the independent checks)
};

// The body font on `cr`, and the columns it gives, centred on the page.
Layout layout_of(cairo_t* cr) {
  cairo_select_font_face(cr, kMonoFont, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, kFontSize);
  cairo_text_extents_t te;
  cairo_text_extents(cr, "M", &te);
  Layout layout;
  layout.char_width = te.x_advance;
  layout.left = (kPageWidth - layout.width()) / 2;
  return layout;
}

std::string utf8(const std::string& cp437) {
  std::string out;
  for (unsigned char c : cp437) out += cp437_to_utf8(c);
  return out;
}

class Paginator {
 public:
  explicit Paginator(const Layout& l) : layout_(l) {}
  void text(std::string s, bool bold = false, bool shaded = false) {
    room(kLineHeight);
    placed_.push_back({Placed::Kind::kText, page_, y_, std::move(s), nullptr, bold, shaded});
    y_ += kLineHeight;
  }
  // A module's independent checks, on a light band that tells them from the
  // session's text: a heading, then each check, a check not met in bold (its
  // method in the normal face). The heading stays on the page of the first
  // check.
  void checks(const CheckBlock& block) {
    constexpr std::size_t kCheckWidth = 78;  // the 80 columns less the indent
    if (!page_empty()) y_ += kRuleSpace / 2;
    bool first = true;
    for (const Verification& check : block.checks) {
      Verification statement = check;
      statement.method.clear();
      const std::size_t bold_lines = check_lines(statement, kCheckWidth).size();
      const std::vector<std::string> lines = check_lines(check, kCheckWidth);
      if (first) {
        room(kLineHeight * (1 + lines.size()));
        text(checks_heading(block.module), true, true);
        first = false;
      }
      for (std::size_t k = 0; k < lines.size(); ++k)
        text("  " + lines[k], !check.ok && k < bold_lines, true);
    }
  }
  void rule() {
    if (y_ == kBodyTop) return;  // a page break already separates
    if (y_ + kRuleSpace > kBottom) {
      new_page();
      return;
    }
    placed_.push_back({Placed::Kind::kRule, page_, y_ + kRuleSpace / 2, {}});
    y_ += kRuleSpace;
  }
  void figure(const Figure& f) {
    room(layout_.figure_height() + 2 * kFigureGap);
    placed_.push_back({Placed::Kind::kFigure, page_, y_ + kFigureGap, {}, &f});
    y_ += layout_.figure_height() + 2 * kFigureGap;
  }
  void new_page() {
    ++page_;
    y_ = kBodyTop;
  }
  bool page_empty() const { return y_ == kBodyTop; }
  int pages() const { return page_ + 1; }
  const std::vector<Placed>& placed() const { return placed_; }

 private:
  void room(double h) {
    if (y_ + h > kBottom && !page_empty()) new_page();
  }
  const Layout& layout_;
  std::vector<Placed> placed_;
  int page_ = 0;
  double y_ = kBodyTop;
};

std::string shown_date(RunTime t) {
  const std::tm tm = t.fixed ? platform::utc_time(t.when) : platform::local_time(t.when);
  char buf[40];
  std::strftime(buf, sizeof buf, t.fixed ? "%d/%m/%Y %H:%M UTC" : "%d/%m/%Y %H:%M", &tm);
  return buf;
}

std::string pdf_date(RunTime t) {
  const std::tm tm = platform::utc_time(t.when);
  char buf[40];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return buf;
}

void show(cairo_t* cr, double x, double baseline, const std::string& text) {
  cairo_move_to(cr, x, baseline);
  cairo_show_text(cr, text.c_str());
}

void header(cairo_t* cr, const Layout& l, int page, int pages, const std::string& modules,
            const std::string& when_version) {
  const double right = l.left + l.width();
  auto right_aligned = [&](double baseline, const std::string& text) {
    cairo_text_extents_t te;
    cairo_text_extents(cr, text.c_str(), &te);
    show(cr, right - te.x_advance, baseline, text);
  };
  show(cr, l.left, kTop, "PRUMO - memorial de calculo");
  right_aligned(kTop, "pagina " + std::to_string(page) + " de " + std::to_string(pages));
  show(cr, l.left, kTop + kLineHeight, modules);
  right_aligned(kTop + kLineHeight, when_version);
  cairo_set_line_width(cr, 0.5);
  cairo_move_to(cr, l.left, kTop + kLineHeight + 8);
  cairo_line_to(cr, right, kTop + kLineHeight + 8);
  cairo_stroke(cr);
}

void figure(cairo_t* cr, const Layout& l, double top, const Figure& f) {
  cairo_save(cr);
  cairo_translate(cr, l.left, top);
  const double scale = l.width() / kWidth;
  cairo_scale(cr, scale, scale * kPixelAspect);
  RenderStyle style;
  style.ink[0] = style.ink[1] = style.ink[2] = 0;
  style.paper[0] = style.paper[1] = style.paper[2] = 1;
  style.pixel_pen = false;
  style.pen = 0.6;
  style.glyph_pixels = false;
  render_drawing(cr, f.drawing, f.cells, style);
  cairo_restore(cr);
  // The edge of the screen, thin and grey.
  cairo_save(cr);
  cairo_set_source_rgb(cr, 0.6, 0.6, 0.6);
  cairo_set_line_width(cr, 0.4);
  cairo_rectangle(cr, l.left, top, l.width(), l.figure_height());
  cairo_stroke(cr);
  cairo_restore(cr);
}

}  // namespace

RunTime run_time_now() {
  RunTime t;
  if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH"); epoch != nullptr && *epoch != '\0') {
    char* end = nullptr;
    const long long v = std::strtoll(epoch, &end, 10);
    if (end != nullptr && *end == '\0' && v >= 0) {
      t.when = static_cast<std::time_t>(v);
      t.fixed = true;
      return t;
    }
  }
  t.when = std::time(nullptr);
  return t;
}

static std::string write_pdf_to(std::FILE* file, const SessionLog& log, const std::string& version,
                         RunTime when) {
  FileSink sink(file);
  cairo_surface_t* surface =
      cairo_pdf_surface_create_for_stream(FileSink::write, &sink, kPageWidth, kPageHeight);
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, "PRUMO - memorial de calculo");
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, ("prumo " + version).c_str());
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATE_DATE, pdf_date(when).c_str());
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_MOD_DATE, pdf_date(when).c_str());
  cairo_t* cr = cairo_create(surface);
  const Layout layout = layout_of(cr);

  Paginator pages(layout);
  for (const LogEntry& e : log.entries()) {
    switch (e.kind) {
      case LogEntry::Kind::kText: pages.text(utf8(e.text)); break;
      case LogEntry::Kind::kRule: pages.rule(); break;
      case LogEntry::Kind::kFigure: pages.figure(log.figures()[e.figure]); break;
      case LogEntry::Kind::kChecks: pages.checks(log.check_blocks()[e.checks]); break;
    }
  }
  const std::vector<std::string> printed = log.printer_lines();
  if (!printed.empty()) {
    if (!pages.page_empty()) pages.new_page();
    pages.text("impressao:");
    pages.text("");
    for (const std::string& line : printed) pages.text(utf8(line));
  }

  std::string modules;
  for (const std::string& m : log.modules()) modules += (modules.empty() ? "" : ", ") + m;
  if (modules.empty()) modules = "nenhum modulo";
  const std::string when_version = shown_date(when) + "  versao " + version;

  std::size_t next = 0;
  const std::vector<Placed>& placed = pages.placed();
  for (int page = 0; page < pages.pages(); ++page) {
    cairo_set_source_rgb(cr, 0, 0, 0);
    header(cr, layout, page + 1, pages.pages(), modules, when_version);
    for (; next < placed.size() && placed[next].page == page; ++next) {
      const Placed& p = placed[next];
      cairo_set_source_rgb(cr, 0, 0, 0);
      switch (p.kind) {
        case Placed::Kind::kText:
          if (p.shaded) {
            cairo_set_source_rgb(cr, 0.93, 0.93, 0.93);
            cairo_rectangle(cr, layout.left - 3, p.y, layout.width() + 6, kLineHeight);
            cairo_fill(cr);
            cairo_set_source_rgb(cr, 0, 0, 0);
          }
          if (p.bold)
            cairo_select_font_face(cr, kMonoFont, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
          if (!p.text.empty()) show(cr, layout.left, p.y + 9.5, p.text);
          if (p.bold)
            cairo_select_font_face(cr, kMonoFont, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
          break;
        case Placed::Kind::kRule:
          cairo_set_line_width(cr, 0.3);
          cairo_move_to(cr, layout.left, p.y);
          cairo_line_to(cr, layout.left + layout.width(), p.y);
          cairo_stroke(cr);
          break;
        case Placed::Kind::kFigure: figure(cr, layout, p.y, *p.figure); break;
      }
    }
    cairo_show_page(cr);
  }
  cairo_destroy(cr);
  return sink.finish(surface);
}

PageBox memorial_first_figure_box() {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
  cairo_t* cr = cairo_create(surface);
  const Layout l = layout_of(cr);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  return {l.left, kBodyTop + kFigureGap, l.width(), l.figure_height()};
}

std::string write_pdf_memorial(const std::string& path, const SessionLog& log,
                               const std::string& version, RunTime when) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return std::strerror(errno);
  return close_file(file, write_pdf_to(file, log, version, when));
}

namespace {

// The session kept as it runs; the file is written once, when it ends.
class PdfMemorial : public SessionLog {
 public:
  PdfMemorial(std::string path, std::FILE* file, std::string version, RunTime when,
              std::ostream& messages)
      : path_(std::move(path)), file_(file), version_(std::move(version)), when_(when),
        messages_(messages) {}
  ~PdfMemorial() override { finish(); }

  void notify(Event event, const Console& con) override {
    SessionLog::notify(event, con);
    if (event == Event::kEnd) finish();
  }

 private:
  void finish() {
    if (file_ == nullptr) return;
    const std::string why = close_file(file_, write_pdf_to(file_, *this, version_, when_));
    file_ = nullptr;
    if (!why.empty()) {
      messages_ << "prumo: nao foi possivel gravar o memorial " << path_ << " (" << why << ")\n";
      messages_.flush();
    }
  }
  std::string path_;
  std::FILE* file_;
  std::string version_;
  RunTime when_;
  std::ostream& messages_;
};

}  // namespace

std::unique_ptr<Observer> make_pdf_memorial(const std::string& path, const std::string& version,
                                            std::ostream& messages, std::string& error) {
  const RunTime when = run_time_now();
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    error = std::strerror(errno);
    return nullptr;
  }
  return std::make_unique<PdfMemorial>(path, file, version, when, messages);
}

}  // namespace console
