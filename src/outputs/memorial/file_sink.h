// A document that cairo writes to an open file through a stream surface
// (the memorial's PDF, the SVG drawings). Only the cairo library of the
// program includes this header.
#pragma once

#include <cairo.h>

#include <cstdio>
#include <string>

namespace console {

class FileSink {
 public:
  explicit FileSink(std::FILE* file) : file_(file) {}

  // The write function of cairo_*_surface_create_for_stream, with the sink
  // as its closure. A failed write keeps its errno (EIO when there is none)
  // and stops the document.
  static cairo_status_t write(void* closure, const unsigned char* data, unsigned int length);

  // Finishes and destroys `surface`, a stream surface writing to this sink.
  // Returns why the document was not written (the first failed write, else
  // cairo's status), empty when it was.
  std::string finish(cairo_surface_t* surface);

 private:
  std::FILE* file_;
  int error_ = 0;
};

// Closes `file`. Returns `why`, or when that is empty and the file cannot be
// closed (its last bytes not written), the reason.
std::string close_file(std::FILE* file, std::string why);

}  // namespace console
