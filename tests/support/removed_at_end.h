// A file or an empty folder a test makes, removed when the test ends,
// whether its checks pass or not.
#pragma once

#include <filesystem>
#include <string>
#include <system_error>

struct RemovedAtEnd {
  std::string path;
  ~RemovedAtEnd() {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
  }
};
