#include "platform/parts.h"

#include <dlfcn.h>

#include <filesystem>
#include <map>
#include <system_error>
#include <vector>

#ifndef PRUMO_PART_DIR_FROM_BIN
#define PRUMO_PART_DIR_FROM_BIN "../lib/prumo"
#endif

namespace console {
namespace {

namespace fs = std::filesystem;

// The folder of the running executable (empty when the system will not say).
fs::path executable_folder() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : exe.parent_path();
}

}  // namespace

void* part_entry(const std::string& name, const char* symbol, std::string& error) {
  // Handles of the parts loaded so far; a part stays loaded to the end.
  static std::map<std::string, void*> loaded;
  const std::string file = "prumo-" + name + ".so";
  void* handle = nullptr;
  if (const auto it = loaded.find(name); it != loaded.end()) {
    handle = it->second;
  } else {
    const fs::path here = executable_folder();
    if (here.empty()) {
      error = "nao foi possivel achar a pasta do programa para carregar " + file;
      return nullptr;
    }
    const std::vector<fs::path> places = {
        (here / PRUMO_PART_DIR_FROM_BIN / file).lexically_normal(), here / file};
    std::string why;
    for (const fs::path& place : places) {
      std::error_code ec;
      if (!fs::is_regular_file(place, ec)) continue;
      handle = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
      if (handle) break;
      const char* e = dlerror();
      why = e ? e : place.string();
    }
    if (!handle) {
      error = why.empty() ? file + " nao foi instalado com o programa"
                          : "nao foi possivel carregar " + file + ": " + why;
      return nullptr;
    }
    loaded.emplace(name, handle);
  }
  dlerror();
  void* entry = dlsym(handle, symbol);
  if (!entry) {
    error = file + " nao tem o ponto de entrada " + symbol;
    return nullptr;
  }
  return entry;
}

}  // namespace console
