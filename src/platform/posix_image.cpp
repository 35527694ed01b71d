// The running program as the system loaded it (platform/image.h), on POSIX
// systems with the dynamic loader's interface and Linux's /proc.
#include "platform/image.h"

#include <dlfcn.h>

#include <system_error>

namespace platform {

std::vector<std::string> program_arguments(int argc, char** argv) { return {argv, argv + argc}; }

std::filesystem::path executable_path() {
  // With an error code the call reports failure without throwing, and the caller gets an empty
  // path.
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : exe;
}

unsigned long code_offset(const void* address) {
  // Taking the load address away leaves an offset that does not depend on it: 0x7f0000001234 in a
  // file loaded at 0x7f0000000000 gives 0x1234.
  Dl_info info{};
  if (address != nullptr && dladdr(address, &info) != 0 && info.dli_fbase != nullptr)
    return static_cast<unsigned long>(reinterpret_cast<const char*>(address) -
                                      static_cast<const char*>(info.dli_fbase));
  return reinterpret_cast<unsigned long>(address);
}

const char* shared_object_suffix() { return ".so"; }

// Every part of a build here is a shared object of its own.
void* linked_entry(const char*) { return nullptr; }

Library load_library(const std::filesystem::path& file, std::string& error) {
  Library library{dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL)};
  if (!library) {
    // dlerror() may return null, and a string cannot be assigned from that, so the file's name
    // stands in.
    const char* e = dlerror();
    error = e ? e : file.string();
  }
  return library;
}

void* library_symbol(Library library, const char* name) {
  // Clears an error left by an earlier call, so that a later dlerror() does not report it as this
  // lookup's.
  dlerror();
  return dlsym(library.handle, name);
}

}  // namespace platform
