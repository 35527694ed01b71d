// Cairo's stream output into a file.
#include "outputs/memorial/file_sink.h"

#include <cerrno>
#include <cstring>

namespace console {

// Cairo's bytes pass through write into the stdio file, finish then ends the document and reports
// a failure, and close_file comes last.
cairo_status_t FileSink::write(void* closure, const unsigned char* data, unsigned int length) {
  auto* sink = static_cast<FileSink*>(closure);
  if (std::fwrite(data, 1, length, sink->file_) != length) {
    sink->error_ = errno == 0 ? EIO : errno;
    return CAIRO_STATUS_WRITE_ERROR;
  }
  return CAIRO_STATUS_SUCCESS;
}

std::string FileSink::finish(cairo_surface_t* surface) {
  // Finishing may still call write, so error_ is read only afterwards; the status is taken before
  // the surface is destroyed.
  cairo_surface_finish(surface);
  const cairo_status_t status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  if (error_ != 0) return std::strerror(error_);
  if (status != CAIRO_STATUS_SUCCESS) return cairo_status_to_string(status);
  return {};
}

std::string close_file(std::FILE* file, std::string why) {
  // The file is closed even when `why` is already set; the earlier reason wins.
  if (std::fclose(file) != 0 && why.empty()) why = std::strerror(errno);
  return why;
}

}  // namespace console
