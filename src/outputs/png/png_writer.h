// Pictures of the graphics screen as PNG files.
//
// The 640x200 frame buffer (pixels from 0, x to the right, y down) is written
// as a 640x480 one-bit grey picture (console/picture_geometry.h), lit pixels
// white on black, so that the picture shows the drawing in its true
// proportions on square pixels.
#pragma once

#include <ostream>
#include <string>
#include <utility>

#include "console/console.h"
#include "console/framebuffer.h"
#include "outputs/figure_files.h"

namespace outputs {

// Writes the picture of `fb` to `path`. Returns an empty text when the file
// was written, otherwise the reason it was not.
std::string write_png(const std::string& path, const console::FrameBuffer& fb);

// Writes every graphics screen, at each space-bar pause, as DIR/prumo-K.png
// (see FigureExporter); when a picture cannot be written, one message goes
// to `messages` and the run goes on without pictures.
class PngExporter : public FigureExporter {
 public:
  PngExporter(std::string dir, std::ostream& messages)
      : FigureExporter(std::move(dir), "png", "figuras", messages) {}

 protected:
  std::string write_file(const std::string& path, const console::Console& con) override {
    return write_png(path, con.pixels());
  }
};

}  // namespace outputs
