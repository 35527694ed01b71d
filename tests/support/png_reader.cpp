// PNG files read back through libpng's simplified interface.
#include "support/png_reader.h"

#include <png.h>

#include <cstring>

namespace support {

Picture read_png(const std::string& path) {
  Picture pic;
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    pic.error = image.message;
    return pic;
  }
  // Set before the buffer is sized: PNG_IMAGE_SIZE and the read both go by this format, here one
  // byte per pixel.
  image.format = PNG_FORMAT_GRAY;
  pic.width = static_cast<int>(image.width);
  pic.height = static_cast<int>(image.height);
  pic.grey.resize(PNG_IMAGE_SIZE(image));
  // A row stride of 0 means rows packed without gaps, as Picture::lit indexes them.
  if (!png_image_finish_read(&image, nullptr, pic.grey.data(), 0, nullptr)) {
    pic.error = image.message;
    pic.width = pic.height = 0;
    pic.grey.clear();
  }
  png_image_free(&image);
  return pic;
}

}  // namespace support
