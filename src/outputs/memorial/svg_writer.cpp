// Graphics screens as SVG files through cairo.
#include <cairo-svg.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "outputs/memorial/drawing_render.h"
#include "outputs/memorial/memorial.h"

namespace console {

namespace {

// The canvas of the PNG pictures.
constexpr int kSvgWidth = 640;
constexpr int kSvgHeight = 480;

struct FileSink {
  std::FILE* file;
  int error = 0;
};

cairo_status_t write_to_file(void* closure, const unsigned char* data, unsigned int length) {
  auto* sink = static_cast<FileSink*>(closure);
  if (std::fwrite(data, 1, length, sink->file) != length) {
    sink->error = errno;
    return CAIRO_STATUS_WRITE_ERROR;
  }
  return CAIRO_STATUS_SUCCESS;
}

class SvgExporter : public Observer {
 public:
  SvgExporter(std::string dir, std::ostream& messages) : dir_(std::move(dir)), messages_(messages) {}
  bool wants_drawing() const override { return true; }

  void notify(Event event, const Console& con) override {
    if (event != Event::kPause || con.mode() != ScreenMode::kGraphics || failed_) return;
    const std::string path = dir_ + "/prumo-" + std::to_string(++count_) + ".svg";
    std::string why;
    std::error_code ec;
    if (!std::filesystem::is_directory(dir_, ec)) {
      std::filesystem::create_directories(dir_, ec);
      if (ec) why = "a pasta " + dir_ + " nao existe e nao pode ser criada: " + ec.message();
    }
    if (why.empty()) why = write_svg(path, con.drawing());
    if (why.empty()) return;
    failed_ = true;
    messages_ << "prumo: nao foi possivel gravar a figura " << path << " (" << why
              << "); a execucao continua sem figuras SVG\n";
    messages_.flush();
  }

 private:
  std::string dir_;
  std::ostream& messages_;
  int count_ = 0;
  bool failed_ = false;
};

}  // namespace

std::string write_svg(const std::string& path, const Drawing& drawing) {
  FileSink sink{std::fopen(path.c_str(), "wb")};
  if (sink.file == nullptr) return std::strerror(errno);
  cairo_surface_t* surface =
      cairo_svg_surface_create_for_stream(write_to_file, &sink, kSvgWidth, kSvgHeight);
  cairo_svg_surface_set_document_unit(surface, CAIRO_SVG_UNIT_USER);
  cairo_t* cr = cairo_create(surface);
  // Frame-buffer pixels stretched to the picture: 2.4 picture rows a row.
  cairo_scale(cr, 1.0, double(kSvgHeight) / kHeight);
  RenderStyle style;  // white on black, one-pixel pens, the 8x8 characters
  static const Cells no_cells{};
  render_drawing(cr, drawing, no_cells, style);
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  const cairo_status_t status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  const bool closed = std::fclose(sink.file) == 0;
  std::string why;
  if (sink.error != 0) why = std::strerror(sink.error);
  else if (status != CAIRO_STATUS_SUCCESS) why = cairo_status_to_string(status);
  else if (!closed) why = std::strerror(errno);
  if (!why.empty()) std::remove(path.c_str());
  return why;
}

std::unique_ptr<Observer> make_svg_exporter(const std::string& dir, std::ostream& messages) {
  return std::make_unique<SvgExporter>(dir, messages);
}

}  // namespace console
