/*
 * Reads whole case files from the folder that PRUMO_E2E_DIR names at build time and edits their
 * key text by line number. The edits find where a line starts through one shared scan and join the
 * pieces around it into a new string, so the caller's text is left as it was.
 */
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

namespace {

// Where line N (from 1) of `keys` starts; its size when there are fewer lines.
std::size_t line_start(const std::string& keys, int n) {
  std::size_t at = 0;
  for (int line = 1; line < n && at < keys.size(); ++line) {
    const std::size_t end = keys.find('\n', at);
    at = end == std::string::npos ? keys.size() : end + 1;
  }
  return at;
}

}  // namespace

std::string case_answers(const std::string& name) {
  std::string keys = case_file(name);
  // The final \n goes first, so that rfind lands on the end of the line before the last:
  // "a\nb\nc\n" gives "a\nb\n", and a single line gives an empty string.
  if (!keys.empty() && keys.back() == '\n') keys.pop_back();
  const std::size_t last = keys.rfind('\n');
  return last == std::string::npos ? std::string() : keys.substr(0, last + 1);
}

std::string with_line(const std::string& keys, int n, const std::string& line) {
  const std::size_t at = line_start(keys, n);
  const std::size_t end = keys.find('\n', at);
  // The tail starts at the old line's own \n, which is why `line` must come without one.
  return keys.substr(0, at) + line + (end == std::string::npos ? std::string() : keys.substr(end));
}

std::string lines_of(const std::string& keys, int from, int to) {
  const std::size_t at = line_start(keys, from);
  return keys.substr(at, line_start(keys, to + 1) - at);
}

std::string with_lines_before(const std::string& keys, int n, const std::string& lines) {
  const std::size_t at = line_start(keys, n);
  return keys.substr(0, at) + lines + keys.substr(at);
}

}  // namespace support
