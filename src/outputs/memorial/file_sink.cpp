// Cairo's stream output into a file.
#include "outputs/memorial/file_sink.h"

#include <string_view>

namespace outputs {

cairo_status_t FileSink::write(void* closure, const unsigned char* data, unsigned int length) {
  auto* sink = static_cast<FileSink*>(closure);
  // Once a write has failed, later chunks are refused, so error_ keeps the first reason.
  if (!sink->error_.empty()) return CAIRO_STATUS_WRITE_ERROR;
  const platform::WriteResult r =
      sink->file_.write_all(std::string_view(reinterpret_cast<const char*>(data), length));
  if (r.error != platform::WriteError::kNone) {
    // The fallback text matters: an empty error_ means no failure, here and in finish().
    sink->error_ = r.reason.empty() ? "falha ao gravar" : r.reason;
    return CAIRO_STATUS_WRITE_ERROR;
  }
  return CAIRO_STATUS_SUCCESS;
}

std::string FileSink::finish(cairo_surface_t* surface) {
  // Finishing can still send output through write(), so error_ and the status are read only
  // afterwards, and the status before the surface is destroyed.
  cairo_surface_finish(surface);
  const cairo_status_t status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  std::string why = error_;
  if (why.empty() && status != CAIRO_STATUS_SUCCESS) why = cairo_status_to_string(status);
  if (why.empty()) return file_.commit();
  file_.discard();
  return why;
}

}  // namespace outputs
