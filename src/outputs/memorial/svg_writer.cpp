// Graphics screens as SVG files through cairo.
#include <cairo-svg.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "console/picture_geometry.h"
#include "outputs/figure_files.h"
#include "outputs/memorial/drawing_render.h"
#include "outputs/memorial/file_sink.h"
#include "outputs/memorial/memorial.h"
#include "platform/files.h"

namespace outputs {

namespace {

class SvgExporter : public FigureExporter {
 public:
  SvgExporter(std::string dir, std::ostream& messages)
      : FigureExporter(std::move(dir), "svg", "figuras SVG", messages) {}
  bool wants_drawing() const override { return true; }

 protected:
  std::string write_file(const std::string& path, const console::Console& con) override {
    return write_svg(path, con.drawing());
  }
};

}  // namespace

std::string write_svg(const std::string& path, const console::Drawing& drawing) {
  platform::ReplacingFile file;
  std::string why;
  if (!file.open(path, why)) return why;
  FileSink sink(file);
  // The canvas of the PNG pictures.
  cairo_surface_t* surface =
      cairo_svg_surface_create_for_stream(FileSink::write, &sink, console::kPictureWidth, console::kPictureHeight);
  cairo_svg_surface_set_document_unit(surface, CAIRO_SVG_UNIT_USER);
  cairo_t* cr = cairo_create(surface);
  // Frame-buffer pixels stretched to the picture: 2.4 picture rows a row.
  cairo_scale(cr, double(console::kPictureWidth) / console::kWidth, double(console::kPictureHeight) / console::kHeight);
  RenderStyle style;  // white on black, one-pixel pens, the 8x8 characters
  static const outputs::Cells no_cells{};
  render_drawing(cr, drawing, no_cells, style);
  cairo_destroy(cr);
  return sink.finish(surface);
}

std::unique_ptr<console::Observer> make_svg_exporter(const std::string& dir, std::ostream& messages) {
  return std::make_unique<SvgExporter>(dir, messages);
}

}  // namespace outputs
