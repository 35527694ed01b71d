// Pictures of the graphics screen as PNG files through the stb library's PNG
// writer, for the builds without libpng (the Windows build). The pictures
// are those of png_writer.cpp pixel for pixel: lit pixels white on black,
// here as 8-bit grey levels 255 and 0.
// Frame-buffer pixels count from 0, x to the right, y down.
#include "outputs/png/png_writer.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "console/picture_geometry.h"
#include "platform/files.h"

#include <zlib.h>

namespace outputs {
namespace {

// The picture's data compressed by zlib, at its best compression, in a block
// of malloc's that the library frees.
unsigned char* zlib_compress(unsigned char* data, int size, int* out_size, int) {
  uLongf n = compressBound(static_cast<uLong>(size));
  auto* out = static_cast<unsigned char*>(std::malloc(n));
  if (out == nullptr) return nullptr;
  if (compress2(out, &n, data, static_cast<uLong>(size), Z_BEST_COMPRESSION) != Z_OK) {
    std::free(out);
    return nullptr;
  }
  *out_size = static_cast<int>(n);
  return out;
}

}  // namespace
}  // namespace outputs

// The library's code, compiled here once: only its functions that write to
// memory (the file is this program's own), compressing through zlib.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#define STBIW_ZLIB_COMPRESS outputs::zlib_compress
#include <stb_image_write.h>

namespace outputs {

namespace {

// The picture, one byte a pixel, row by row from the top.
std::vector<unsigned char> picture_pixels(const console::FrameBuffer& fb) {
  std::vector<unsigned char> pixels(static_cast<std::size_t>(console::kPictureWidth) * console::kPictureHeight, 0);
  for (int y = 0; y < console::kPictureHeight; ++y) {
    const int sy = console::screen_row_of_picture_row(y);
    unsigned char* row = &pixels[static_cast<std::size_t>(y) * console::kPictureWidth];
    for (int x = 0; x < console::kPictureWidth; ++x)
      if (fb.at(x, sy)) row[x] = 255;
  }
  return pixels;
}

void append(void* context, void* data, int size) {
  auto& bytes = *static_cast<std::string*>(context);
  bytes.append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

}  // namespace

std::string write_png(const std::string& path, const console::FrameBuffer& fb) {
  const std::vector<unsigned char> pixels = picture_pixels(fb);
  std::string bytes;
  if (!stbi_write_png_to_func(append, &bytes, console::kPictureWidth, console::kPictureHeight, 1, pixels.data(),
                              console::kPictureWidth))
    return "sem memoria para a figura";
  // Written under a temporary name and given its own once complete.
  platform::ReplacingFile file;
  std::string why;
  if (!file.open(path, why)) return why;
  const platform::WriteResult r = file.write_all(bytes);
  if (r.error != platform::WriteError::kNone) return r.reason;  // the file is discarded
  return file.commit();
}

}  // namespace outputs
