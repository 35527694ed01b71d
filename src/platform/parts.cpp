/*
 * Finds an entry point by symbol name, loading the shared object that holds it when needed. A
 * lookup tries the executable itself, then a table of handles already loaded, then two places
 * derived from the executable's folder. Only successful loads enter the table, so a failed one is
 * tried again on the next call.
 */
#include "platform/parts.h"

#include <filesystem>
#include <map>
#include <system_error>
#include <vector>

#include "platform/image.h"

#ifndef PRUMO_PART_DIR_FROM_BIN
#define PRUMO_PART_DIR_FROM_BIN "../lib/prumo"
#endif

namespace platform {
namespace {

namespace fs = std::filesystem;

// The folder of the running executable (empty when the system will not say).
fs::path executable_folder() { return platform::executable_path().parent_path(); }

}  // namespace

void* part_entry(const std::string& name, const char* symbol, std::string& error) {
  // Handles of the parts loaded so far; a part stays loaded to the end.
  static std::map<std::string, platform::Library> loaded;
  if (void* linked = platform::linked_entry(symbol)) return linked;
  const std::string file = "prumo-" + name + platform::shared_object_suffix();
  platform::Library handle;
  if (const auto it = loaded.find(name); it != loaded.end()) {
    handle = it->second;
  } else {
    const fs::path here = executable_folder();
    // An empty folder would turn both places below into paths relative to the current directory.
    if (here.empty()) {
      error = "nao foi possivel achar a pasta do programa para carregar " + file;
      return nullptr;
    }
    // With the default, /opt/x/bin gives /opt/x/lib/prumo first, then /opt/x/bin.
    const std::vector<fs::path> places = {
        (here / PRUMO_PART_DIR_FROM_BIN / file).lexically_normal(), here / file};
    std::string why;
    for (const fs::path& place : places) {
      std::error_code ec;
      if (!fs::is_regular_file(place, ec)) continue;
      handle = platform::load_library(place, why);
      if (handle) break;
    }
    // An empty `why` means neither place held a regular file, so no load was attempted.
    if (!handle) {
      error = why.empty() ? file + " nao foi instalado com o programa"
                          : "nao foi possivel carregar " + file + ": " + why;
      return nullptr;
    }
    loaded.emplace(name, handle);
  }
  void* entry = platform::library_symbol(handle, symbol);
  if (!entry) {
    error = file + " nao tem o ponto de entrada " + symbol;
    return nullptr;
  }
  return entry;
}

}  // namespace platform
