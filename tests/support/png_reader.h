// PNG files read back as grey levels, to check the pictures the program
// writes and the screenshots and renderings the tests make of its output.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace support {

// A picture read from a PNG file, one byte per pixel (0 dark, 255 lit).
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> grey;  // row by row, top row first
  std::string error;               // empty when the file was read
  bool lit(int x, int y) const { return grey[static_cast<std::size_t>(y) * width + x] >= 128; }
};

// Reads a PNG file (any form that libpng reads) as grey levels.
Picture read_png(const std::string& path);

}  // namespace support
