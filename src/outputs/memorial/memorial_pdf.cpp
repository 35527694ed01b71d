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
#include "outputs/checks_text.h"
#include "outputs/memorial/drawing_render.h"
#include "outputs/memorial/file_sink.h"
#include "outputs/memorial/memorial.h"
#include "outputs/memorial/mono_font.h"
#include "platform/files.h"
#include "platform/system.h"

namespace outputs {

namespace {

constexpr double kPageWidth = 595.276;  // A4 portrait, in points
constexpr double kPageHeight = 841.89;
constexpr double kFontSize = 10;
constexpr double kLineHeight = 12;
constexpr int kColumns = 80;     // the body's width, as the screen's
constexpr double kTop = 40;      // first header baseline
constexpr double kBodyTop = 78;  // top of the first body line under a header of two rows
constexpr double kBottom = kPageHeight - 40;
constexpr double kRuleSpace = 8;
constexpr double kFigureGap = 8;
// Blank paper between a figure's frame and its drawing, so that lines along
// the screen's edge stay apart from the frame.
constexpr double kFrameMargin = 6;
// The fewest blank columns between two texts of one header row.
constexpr std::size_t kHeaderGap = 2;

struct Layout {
  double char_width = 0;    // advance of one character of the monospaced font
  double left = 0;          // left edge of the 80 columns
  double body_top = kBodyTop;  // lower when the header takes more rows
  double width() const { return kColumns * char_width; }
  // A figure's drawing spans the columns, so that its text cells fall on
  // the body's columns; its frame is a margin outside it. The screen's
  // pixels are taller than wide: 640x200 pixels show as a 4:3 picture.
  double drawing_height() const { return width() * console::kHeight * console::kPixelAspect / console::kWidth; }
  double frame_height() const { return drawing_height() + 2 * kFrameMargin; }
};

// One row of the page header: a text at the left margin and one ending at
// the right margin.
struct HeaderRow {
  std::string left, right;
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
  select_mono_font(cr, false);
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
  for (unsigned char c : cp437) out += console::cp437_to_utf8(c);
  return out;
}

class Paginator {
 public:
  explicit Paginator(const Layout& l) : layout_(l), y_(l.body_top) {}
  void text(std::string s, bool bold = false, bool shaded = false) {
    room(kLineHeight);
    placed_.push_back({Placed::Kind::kText, page_, y_, std::move(s), nullptr, bold, shaded});
    y_ += kLineHeight;
  }
  // A module's independent checks, on a light band that tells them from the
  // session's text: a heading, then the checks as a table (check_table), the
  // row and the remedy of a check not met in bold. The heading and the
  // column titles stay on the page of the first check, and each check stays
  // on one page: the whole of it when it fits on a page, else its row,
  // remedy and method, its detail lines (a reference solution's tables)
  // going on to the next pages. A page the block goes on to starts with the
  // heading, marked as continued, and the column titles again.
  void checks(const CheckBlock& block) {
    constexpr std::size_t kCheckWidth = 78;  // the 80 columns less the indent
    if (block.checks.empty()) return;
    if (!page_empty()) y_ += kRuleSpace / 2;
    const CheckTable table = check_table(block.checks, kCheckWidth);
    const std::string heading = checks_heading(block.module);
    const std::string titles = "  " + table.lines.front().text;
    const double page = kBottom - layout_.body_top - 2 * kLineHeight;  // under the titles
    auto lines = [](std::size_t n) { return kLineHeight * static_cast<double>(n); };
    // `h` more on this page, else a new page that carries the heading on
    auto keep = [&](double h) {
      if (y_ + h <= kBottom || page_empty()) return;
      room(h + lines(2));
      text(heading + " (continuacao)", true, true);
      text(titles, false, true);
    };
    // what of check `c` stays on one page
    auto kept = [&](std::size_t c) {
      const std::size_t end =
          c + 1 < table.check_start.size() ? table.check_start[c + 1] : table.lines.size();
      const double whole = lines(end - table.check_start[c]);
      return whole <= page ? whole : lines(table.first_lines[c]);
    };
    room(lines(2) + kept(0));
    text(heading, true, true);
    std::size_t next_check = 0;
    for (std::size_t k = 0; k < table.lines.size(); ++k) {
      if (next_check < table.check_start.size() && table.check_start[next_check] == k) {
        if (next_check > 0) keep(kept(next_check));
        ++next_check;
      } else {
        keep(kLineHeight);
      }
      text("  " + table.lines[k].text, table.lines[k].strong, true);
    }
  }
  // The mark of a screen clear. One that would fall below the foot of the
  // page is carried to the top of the next page, so that the reader still
  // sees where the screen was cleared; but only when something follows it
  // there, so that no page holds a rule alone.
  void rule() {
    if (placed_.empty()) return;  // nothing before it to separate
    if (y_ + kRuleSpace > kBottom && !page_empty()) {
      carried_rule_ = true;
      return;
    }
    place_rule();
  }
  void figure(const Figure& f) {
    room(layout_.frame_height() + 2 * kFigureGap);
    placed_.push_back({Placed::Kind::kFigure, page_, y_ + kFigureGap, {}, &f});
    y_ += layout_.frame_height() + 2 * kFigureGap;
  }
  // A page of its own (the printed lines): a rule carried this far is
  // left out, the new page separates as well.
  void new_page() {
    carried_rule_ = false;
    ++page_;
    y_ = layout_.body_top;
  }
  bool page_empty() const { return y_ == layout_.body_top; }
  int pages() const { return page_ + 1; }
  const std::vector<Placed>& placed() const { return placed_; }

 private:
  void room(double h) {
    if (carried_rule_) {
      new_page();
      place_rule();
    }
    if (y_ + h > kBottom && !page_empty()) new_page();
  }
  void place_rule() {
    placed_.push_back({Placed::Kind::kRule, page_, y_ + kRuleSpace / 2, {}});
    y_ += kRuleSpace;
  }
  const Layout& layout_;
  std::vector<Placed> placed_;
  int page_ = 0;
  double y_;
  bool carried_rule_ = false;  // a rule past the foot, for the top of the next page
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

// The header's rows under the title: the modules run, each once in the
// order first run, with the date and version at the right of the first row.
// The modules go by their titles when these fit beside the date; otherwise
// by their names alone (a title's first word), carried on to more rows when
// even these do not fit. The header's texts are ASCII in the monospaced
// font, so that widths are counted in columns.
std::vector<HeaderRow> module_rows(const std::vector<std::string>& modules,
                                   const std::string& when_version) {
  const std::size_t beside =
      when_version.size() + kHeaderGap < kColumns ? kColumns - when_version.size() - kHeaderGap : 0;
  std::string titles;
  for (const std::string& m : modules) titles += (titles.empty() ? "" : ", ") + m;
  if (titles.empty()) titles = "nenhum modulo";
  if (titles.size() <= beside) return {{titles, when_version}};

  std::vector<std::string> names;
  if (modules.empty()) names.push_back(titles);
  for (std::size_t i = 0; i < modules.size(); ++i) {
    names.push_back(modules[i].substr(0, modules[i].find(' ')));
    if (i + 1 < modules.size()) names.back() += ',';
  }
  std::vector<HeaderRow> rows{{"", when_version}};
  for (const std::string& name : names) {
    std::string& row = rows.back().left;
    const std::size_t room = rows.size() == 1 ? beside : std::size_t{kColumns};
    if (row.empty() && name.size() <= room) row = name;
    else if (!row.empty() && row.size() + 1 + name.size() <= room) row += ' ' + name;
    else rows.push_back({name, ""});
  }
  return rows;
}

// The header of every page: the title and the page number, then the rows of
// modules, date and version, and a rule under them.
void header(cairo_t* cr, const Layout& l, int page, int pages, const std::vector<HeaderRow>& rows) {
  const double right = l.left + l.width();
  auto row = [&](double baseline, const HeaderRow& r) {
    show(cr, l.left, baseline, r.left);
    cairo_text_extents_t te;
    cairo_text_extents(cr, r.right.c_str(), &te);
    show(cr, right - te.x_advance, baseline, r.right);
  };
  row(kTop, {"PRUMO - memorial de calculo",
             "pagina " + std::to_string(page) + " de " + std::to_string(pages)});
  double baseline = kTop;
  for (const HeaderRow& r : rows) row(baseline += kLineHeight, r);
  cairo_set_line_width(cr, 0.5);
  cairo_move_to(cr, l.left, baseline + 8);
  cairo_line_to(cr, right, baseline + 8);
  cairo_stroke(cr);
}

// A graphics screen whose frame's top is at `top`: the drawing across the
// columns and a thin grey frame a margin outside it.
void figure(cairo_t* cr, const Layout& l, double top, const Figure& f) {
  cairo_save(cr);
  cairo_translate(cr, l.left, top + kFrameMargin);
  const double scale = l.width() / console::kWidth;
  cairo_scale(cr, scale, scale * console::kPixelAspect);
  RenderStyle style;
  style.ink[0] = style.ink[1] = style.ink[2] = 0;
  style.paper[0] = style.paper[1] = style.paper[2] = 1;
  style.pixel_pen = false;
  style.pen = 0.6;
  style.glyph_pixels = false;
  render_drawing(cr, f.drawing, f.cells, style);
  cairo_restore(cr);
  cairo_save(cr);
  cairo_set_source_rgb(cr, 0.6, 0.6, 0.6);
  cairo_set_line_width(cr, 0.4);
  cairo_rectangle(cr, l.left - kFrameMargin, top, l.width() + 2 * kFrameMargin,
                  l.frame_height());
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

// The header's rows of who and what the memorial is for: the project and
// the client on one row when both fit, the responsible engineer with his
// registration on the next; a text too long for the columns is carried on
// to more rows at its blanks.
static std::vector<HeaderRow> heading_rows(const MemorialHeading& h) {
  std::vector<std::string> texts;
  const std::string project = h.project.empty() ? "" : "obra: " + h.project;
  const std::string client = h.client.empty() ? "" : "cliente: " + h.client;
  const auto columns = [](const std::string& s) { return console::decode_utf8(s).size(); };
  if (!project.empty() && !client.empty() &&
      columns(project) + kHeaderGap + columns(client) <= static_cast<std::size_t>(kColumns)) {
    texts.push_back(project + std::string(kHeaderGap, ' ') + client);
  } else {
    for (const std::string* t : {&project, &client})
      if (!t->empty()) texts.push_back(*t);
  }
  std::string engineer = h.engineer;
  if (!h.registration.empty()) engineer += (engineer.empty() ? "" : ", ") + h.registration;
  if (!engineer.empty()) texts.push_back("responsavel tecnico: " + engineer);
  std::vector<HeaderRow> rows;
  for (const std::string& text : texts) {
    std::u32string rest = console::decode_utf8(text);
    while (!rest.empty()) {
      std::size_t cut = rest.size();
      if (cut > static_cast<std::size_t>(kColumns)) {
        cut = rest.rfind(U' ', kColumns);
        if (cut == std::u32string::npos || cut == 0) cut = kColumns;
      }
      std::string row;
      for (std::size_t k = 0; k < cut; ++k) console::append_utf8(row, rest[k]);
      rows.push_back({row, ""});
      rest.erase(0, cut);
      while (!rest.empty() && rest.front() == U' ') rest.erase(0, 1);
    }
  }
  return rows;
}

static std::string write_pdf_to(platform::ReplacingFile& file, const SessionLog& log,
                                const std::string& version, RunTime when,
                                const MemorialHeading& heading) {
  FileSink sink(file);
  cairo_surface_t* surface =
      cairo_pdf_surface_create_for_stream(FileSink::write, &sink, kPageWidth, kPageHeight);
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, "PRUMO - memorial de calculo");
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, ("prumo " + version).c_str());
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATE_DATE, pdf_date(when).c_str());
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_MOD_DATE, pdf_date(when).c_str());
  cairo_t* cr = cairo_create(surface);
  std::vector<HeaderRow> rows = module_rows(log.modules(), shown_date(when) + "  versao " + version);
  for (HeaderRow& r : heading_rows(heading)) rows.push_back(std::move(r));
  Layout layout = layout_of(cr);
  layout.body_top += static_cast<double>(rows.size() - 1) * kLineHeight;

  Paginator pages(layout);
  std::string going_on;  // rows that went on past column 80, joined
  for (const LogEntry& e : log.entries()) {
    if (e.kind != LogEntry::Kind::kText && !going_on.empty()) {
      // Went on to a row that never became final: what there is.
      pages.text(utf8(going_on.substr(0, going_on.find_last_not_of(' ') + 1)));
      going_on.clear();
    }
    switch (e.kind) {
      case LogEntry::Kind::kText: {
        // A text that went on past column 80 (an answer typed to the screen's
        // edge) is one line, shown whole: broken at its last blank within the
        // columns, so that the answer is not cut in two.
        std::string whole = std::move(going_on) + e.text;
        going_on.clear();
        if (e.goes_on) {
          going_on = std::move(whole);
          break;
        }
        while (whole.size() > static_cast<std::size_t>(kColumns)) {
          std::size_t cut = whole.rfind(' ', kColumns);
          if (cut == std::string::npos || cut == 0) cut = kColumns;
          std::size_t end = cut;
          while (end > 0 && whole[end - 1] == ' ') --end;
          pages.text(utf8(whole.substr(0, end)));
          const std::size_t next = whole.find_first_not_of(' ', cut);
          whole.erase(0, next == std::string::npos ? whole.size() : next);
        }
        // An answer read otherwise than it looks: what it was read as, beside
        // it when the 80 columns have room, else on the next line.
        const std::string row = utf8(whole);
        if (e.read.empty()) {
          pages.text(row);
          break;
        }
        const std::string read = e.read.substr(0, 60);  // code page 437: one byte a column
        const std::string note = "[lido como " + utf8(read) + "]";
        const std::size_t columns = read.size() + 12;
        if (whole.size() + 3 + columns <= 80) {
          pages.text(row + "   " + note);
        } else {
          pages.text(row);
          pages.text(std::string(80 - columns, ' ') + note);
        }
        break;
      }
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

  std::size_t next = 0;
  const std::vector<Placed>& placed = pages.placed();
  for (int page = 0; page < pages.pages(); ++page) {
    cairo_set_source_rgb(cr, 0, 0, 0);
    header(cr, layout, page + 1, pages.pages(), rows);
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
            select_mono_font(cr, true);
          if (!p.text.empty()) show(cr, layout.left, p.y + 9.5, p.text);
          if (p.bold)
            select_mono_font(cr, false);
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
  // Measured on a PDF surface that writes nowhere: the font's metrics as the
  // memorial has them (an image surface would round them to its pixels).
  cairo_surface_t* surface =
      cairo_pdf_surface_create_for_stream(nullptr, nullptr, kPageWidth, kPageHeight);
  cairo_t* cr = cairo_create(surface);
  const Layout l = layout_of(cr);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  return {l.left, l.body_top + kFigureGap + kFrameMargin, l.width(), l.drawing_height(),
          kFrameMargin};
}

std::string write_pdf_memorial(const std::string& path, const SessionLog& log,
                               const std::string& version, RunTime when,
                               const MemorialHeading& heading) {
  platform::ReplacingFile file;
  std::string why;
  if (!file.open(path, why)) return why;
  return write_pdf_to(file, log, version, when, heading);
}

namespace {

// The session kept as it runs; the file is written once, when it ends,
// under a temporary name made at the start and given its own name once
// complete.
class PdfMemorial : public SessionLog {
 public:
  PdfMemorial(std::string path, std::unique_ptr<platform::ReplacingFile> file, std::string version,
              RunTime when, MemorialHeading heading, bool at_every_pause, std::ostream& messages)
      : path_(std::move(path)), file_(std::move(file)), version_(std::move(version)), when_(when),
        heading_(std::move(heading)), at_every_pause_(at_every_pause), messages_(messages) {}
  // A memorial whose run never started (the front end could not be
  // opened) is not written: its temporary file is removed with it.
  ~PdfMemorial() override {
    if (started_) finish();
  }

  void notify(console::Event event, const console::Console& con) override {
    started_ = true;
    SessionLog::notify(event, con);
    if (event == console::Event::kEnd) finish();
    if (event == console::Event::kPause && at_every_pause_ && file_ != nullptr) {
      // The session so far, under the memorial's name; the temporary file
      // of the whole memorial stays open beside it. A failure here is told
      // by the memorial at the end.
      platform::ReplacingFile so_far;
      std::string why;
      if (so_far.open(path_, why)) write_pdf_to(so_far, *this, version_, when_, heading_);
    }
  }

 private:
  void finish() {
    if (file_ == nullptr) return;
    const std::string why = write_pdf_to(*file_, *this, version_, when_, heading_);
    file_.reset();
    if (!why.empty()) {
      messages_ << "prumo: nao foi possivel gravar o memorial " << path_ << " (" << why << ")\n";
      messages_.flush();
    }
  }
  std::string path_;
  std::unique_ptr<platform::ReplacingFile> file_;
  std::string version_;
  RunTime when_;
  MemorialHeading heading_;
  bool at_every_pause_;
  std::ostream& messages_;
  bool started_ = false;
};

}  // namespace

std::unique_ptr<console::Observer> make_pdf_memorial(const std::string& path, const std::string& version,
                                            const MemorialHeading& heading, bool at_every_pause,
                                            std::ostream& messages, std::string& error) {
  const RunTime when = run_time_now();
  auto file = std::make_unique<platform::ReplacingFile>();
  if (!file->open(path, error)) return nullptr;
  return std::make_unique<PdfMemorial>(path, std::move(file), version, when, heading,
                                       at_every_pause, messages);
}

}  // namespace outputs
