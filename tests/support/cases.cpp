#include "support/cases.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace support {

std::string cases_dir() { return PRUMO_E2E_DIR; }

std::string case_file(const std::string& name, const char* ext) {
  const std::string path = cases_dir() + "/" + name + ext;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "case file %s cannot be read\n", path.c_str());
    std::exit(2);
  }
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace support
