// Pictures of the graphics screen as PNG files.
//
// The 640x200 frame buffer (pixels from 0, x to the right, y down) is written
// as a 640x480 one-bit grey picture, lit pixels white on black. Its pixels are
// 2.4 times taller than wide, so every screen row is repeated on two or three
// picture rows (5 screen rows to every 12 picture rows) and the picture shows
// the drawing in its true proportions on square pixels.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/framebuffer.h"

namespace console {

constexpr int kPictureWidth = kWidth;  // 640
constexpr int kPictureHeight = 480;

// The frame-buffer row shown on picture row y (0 to 479).
constexpr int screen_row_of_picture_row(int y) { return y * kHeight / kPictureHeight; }

// Writes the picture of `fb` to `path`. Returns an empty text when the file
// was written, otherwise the reason it was not.
std::string write_png(const std::string& path, const FrameBuffer& fb);

// A picture read back from a PNG file, one byte per pixel (0 dark, 255 lit).
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> grey;  // row by row, top row first
  std::string error;               // empty when the file was read
  bool lit(int x, int y) const { return grey[static_cast<std::size_t>(y) * width + x] >= 128; }
};
// Reads a PNG file (any form that libpng reads) as grey levels; used to check
// the pictures written.
Picture read_png(const std::string& path);

// Writes every graphics screen, at each space-bar pause, as DIR/prumo-K.png,
// K counting the graphics screens of the run from 1. The folder is created
// when it does not exist. When a picture cannot be written, one message goes
// to `messages` and the run goes on without pictures.
class PngExporter : public Observer {
 public:
  PngExporter(std::string dir, std::ostream& messages) : dir_(std::move(dir)), messages_(messages) {}
  void notify(Event event, const Console& console) override;
  int written() const { return written_; }
  bool failed() const { return failed_; }

 private:
  std::string dir_;
  std::ostream& messages_;
  int count_ = 0;
  int written_ = 0;
  bool failed_ = false;
};

}  // namespace console
