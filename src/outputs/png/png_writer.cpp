// Pictures of the graphics screen as PNG files (the program's only user of libpng).
// Frame-buffer pixels count from 0, x to the right, y down.
#include "outputs/png/png_writer.h"

#include <png.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "console/picture_geometry.h"
#include "platform/files.h"

namespace outputs {

namespace {

constexpr int kRowBytes = console::kPictureWidth / 8;

// libpng reports errors through this callback; the text is kept for the
// caller and control goes back to the setjmp point.
struct ErrorText {
  char text[200] = "";
};

void on_png_error(png_structp png, png_const_charp message) {
  auto* err = static_cast<ErrorText*>(png_get_error_ptr(png));
  std::snprintf(err->text, sizeof err->text, "%s", message);
  png_longjmp(png, 1);
}

void on_png_warning(png_structp, png_const_charp) {}

// Where libpng's bytes go: the file, and the first failed write's reason.
struct PngSink {
  platform::ReplacingFile file;
  std::string why;
};

void write_bytes(png_structp png, png_bytep data, png_size_t length) {
  auto* sink = static_cast<PngSink*>(png_get_io_ptr(png));
  bool failed = false;
  {
    const platform::WriteResult r =
        sink->file.write_all(std::string_view(reinterpret_cast<const char*>(data), length));
    failed = r.error != platform::WriteError::kNone;
    if (failed) sink->why = r.reason;
  }
  // png_error jumps back to write_png's setjmp, past every destructor: the
  // write's result, whose reason is a string, is gone by then.
  if (failed) png_error(png, sink->why.c_str());
}

void flush_nothing(png_structp) {}

// The picture rows, eight pixels to a byte, the leftmost pixel in the high bit.
std::vector<png_byte> picture_rows(const console::FrameBuffer& fb) {
  std::vector<png_byte> rows(static_cast<std::size_t>(kRowBytes) * console::kPictureHeight, 0);
  for (int y = 0; y < console::kPictureHeight; ++y) {
    const int sy = console::screen_row_of_picture_row(y);
    png_byte* row = &rows[static_cast<std::size_t>(y) * kRowBytes];
    for (int x = 0; x < console::kPictureWidth; ++x)
      if (fb.at(x, sy)) row[x / 8] = static_cast<png_byte>(row[x / 8] | (0x80 >> (x % 8)));
  }
  return rows;
}

}  // namespace

std::string write_png(const std::string& path, const console::FrameBuffer& fb) {
  std::vector<png_byte> rows = picture_rows(fb);
  std::vector<png_bytep> row_pointers(console::kPictureHeight);
  for (int y = 0; y < console::kPictureHeight; ++y)
    row_pointers[y] = &rows[static_cast<std::size_t>(y) * kRowBytes];

  // Written under a temporary name and given its own once complete.
  PngSink sink;
  std::string why;
  if (!sink.file.open(path, why)) return why;
  ErrorText err;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &err, on_png_error, on_png_warning);
  png_infop info = png == nullptr ? nullptr : png_create_info_struct(png);
  if (png == nullptr || info == nullptr) {
    png_destroy_write_struct(&png, &info);
    return "sem memoria para a figura";  // the sink's file is discarded
  }
  // Nothing with a destructor is created between here and the end of the
  // writing, so libpng's long jump back here skips no clean-up.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return sink.why.empty() ? std::string(err.text) : sink.why;
  }
  png_set_write_fn(png, &sink, write_bytes, flush_nothing);
  png_set_IHDR(png, info, console::kPictureWidth, console::kPictureHeight, 1, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, row_pointers.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return sink.file.commit();
}

}  // namespace outputs
