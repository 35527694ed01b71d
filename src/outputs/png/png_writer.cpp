// Pictures of the graphics screen as PNG files (the only user of libpng).
// Frame-buffer pixels count from 0, x to the right, y down.
#include "outputs/png/png_writer.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace console {

namespace {

constexpr int kRowBytes = kPictureWidth / 8;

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

// The picture rows, eight pixels to a byte, the leftmost pixel in the high bit.
std::vector<png_byte> picture_rows(const FrameBuffer& fb) {
  std::vector<png_byte> rows(static_cast<std::size_t>(kRowBytes) * kPictureHeight, 0);
  for (int y = 0; y < kPictureHeight; ++y) {
    const int sy = screen_row_of_picture_row(y);
    png_byte* row = &rows[static_cast<std::size_t>(y) * kRowBytes];
    for (int x = 0; x < kPictureWidth; ++x)
      if (fb.at(x, sy)) row[x / 8] = static_cast<png_byte>(row[x / 8] | (0x80 >> (x % 8)));
  }
  return rows;
}

}  // namespace

std::string write_png(const std::string& path, const FrameBuffer& fb) {
  std::vector<png_byte> rows = picture_rows(fb);
  std::vector<png_bytep> row_pointers(kPictureHeight);
  for (int y = 0; y < kPictureHeight; ++y)
    row_pointers[y] = &rows[static_cast<std::size_t>(y) * kRowBytes];

  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return std::strerror(errno);
  ErrorText err;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &err, on_png_error, on_png_warning);
  png_infop info = png == nullptr ? nullptr : png_create_info_struct(png);
  if (png == nullptr || info == nullptr) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    std::remove(path.c_str());
    return "sem memoria para a figura";
  }
  // Nothing with a destructor is created between here and the end of the
  // writing, so libpng's long jump back here skips no clean-up.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    std::remove(path.c_str());
    return err.text;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, kPictureWidth, kPictureHeight, 1, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, row_pointers.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  const bool bad = std::ferror(file) != 0;
  const int saved = errno;
  if (std::fclose(file) != 0 || bad) {
    std::remove(path.c_str());
    return std::strerror(bad ? saved : errno);
  }
  return {};
}

Picture read_png(const std::string& path) {
  Picture pic;
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    pic.error = image.message;
    return pic;
  }
  image.format = PNG_FORMAT_GRAY;
  pic.width = static_cast<int>(image.width);
  pic.height = static_cast<int>(image.height);
  pic.grey.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pic.grey.data(), 0, nullptr)) {
    pic.error = image.message;
    pic.width = pic.height = 0;
    pic.grey.clear();
  }
  png_image_free(&image);
  return pic;
}

void PngExporter::notify(Event event, const Console& con) {
  if (event != Event::kPause || con.mode() != ScreenMode::kGraphics || failed_) return;
  const std::string path = dir_ + "/prumo-" + std::to_string(++count_) + ".png";
  std::string why;
  std::error_code ec;
  if (!std::filesystem::is_directory(dir_, ec)) {
    // Missing parent folders are made too, as `mkdir -p` would.
    std::filesystem::create_directories(dir_, ec);
    if (ec) why = "a pasta " + dir_ + " nao existe e nao pode ser criada: " + ec.message();
  }
  if (why.empty()) why = write_png(path, con.pixels());
  if (why.empty()) {
    ++written_;
    return;
  }
  failed_ = true;
  messages_ << "prumo: nao foi possivel gravar a figura " << path << " (" << why
            << "); a execucao continua sem figuras\n";
  messages_.flush();
}

}  // namespace console
