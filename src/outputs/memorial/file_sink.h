// A document that cairo writes through a stream surface (the memorial's PDF,
// the SVG drawings) into a file written under a temporary name and given
// its own once complete (platform/files.h, ReplacingFile). Only the cairo
// library of the program includes this header.
#pragma once

#include <cairo.h>

#include <string>

#include "platform/files.h"

namespace outputs {

class FileSink {
 public:
  explicit FileSink(platform::ReplacingFile& file) : file_(file) {}

  // The write function of cairo_*_surface_create_for_stream, with the sink
  // as its closure. A failed or short write keeps its reason and stops the
  // document.
  static cairo_status_t write(void* closure, const unsigned char* data, unsigned int length);

  // Finishes and destroys `surface`, a stream surface writing to this sink,
  // and puts the file in place when it was written whole. Returns why the
  // document was not written (the first failed write, else cairo's status,
  // else why the file could not be put in place; the temporary file is then
  // removed), empty when it was.
  std::string finish(cairo_surface_t* surface);

 private:
  platform::ReplacingFile& file_;
  std::string error_;
};

}  // namespace outputs
