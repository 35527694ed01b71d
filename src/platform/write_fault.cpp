// The write fault of the tests: the end of the names it strikes, and the
// bytes written so far to each file it strikes.
#include "platform/write_fault.h"

#include <map>
#include <string_view>

#include "platform/files.h"

namespace platform {

namespace {

std::string g_name_end;
std::size_t g_after = 0;
std::map<std::string, std::size_t> g_written;

}  // namespace

void inject_write_fault(std::string_view name_end, std::size_t after) {
  g_name_end = name_end;
  g_after = after;
  g_written.clear();
}

std::size_t fault::allows(const std::string& name, std::size_t size) {
  if (g_name_end.empty() || !std::string_view(name).ends_with(g_name_end)) return size;
  std::size_t& done = g_written[name];
  const std::size_t room = done < g_after ? g_after - done : 0;
  const std::size_t allowed = size < room ? size : room;
  done += allowed;
  return allowed;
}

}  // namespace platform
