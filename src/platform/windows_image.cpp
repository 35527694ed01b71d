// The running program as the system loaded it (platform/image.h), on
// Windows. The program is one executable there: it loads no parts.
#include "platform/image.h"

#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <cstdint>

#include "platform/windows_text.h"

namespace platform {

std::vector<std::string> program_arguments(int argc, char** argv) {
  int count = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr) return {argv, argv + argc};
  std::vector<std::string> arguments;
  for (int i = 0; i < count; ++i) arguments.push_back(windows::utf8(wide[i]));
  LocalFree(wide);
  return arguments;
}

std::filesystem::path executable_path() {
  std::wstring name(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    if (n == 0) return {};
    if (n < name.size()) {
      name.resize(n);
      return name;
    }
    name.resize(name.size() * 2);  // cut short: a longer name than MAX_PATH
  }
}

// The offset from the module's base, where the system mapped the image: the
// same number from run to run, as the offset in the loaded file is on POSIX
// systems.
unsigned long code_offset(const void* address) {
  HMODULE module = nullptr;
  if (address != nullptr &&
      GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                         static_cast<LPCWSTR>(address), &module) &&
      module != nullptr)
    return static_cast<unsigned long>(static_cast<const char*>(address) - reinterpret_cast<const char*>(module));
  return static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(address));
}

const char* shared_object_suffix() { return ".dll"; }

void* linked_entry(const char* symbol) {
  return reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(nullptr), symbol));
}

Library load_library(const std::filesystem::path&, std::string& error) {
  error = "este sistema nao carrega partes do programa";
  return Library{};
}

void* library_symbol(Library, const char*) { return nullptr; }

}  // namespace platform
