// The running program as the system loaded it: its arguments, its own file,
// where a code address lies inside it, and shared objects loaded into it at
// run time.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace platform {

// The program's arguments (argv[0] first) as the system gave them to main:
// on POSIX systems argv itself, byte for byte; on Windows the command line
// in its wide characters, as UTF-8, so that a file name in any language
// reaches the program whole (file_path in platform/files.h opens it).
std::vector<std::string> program_arguments(int argc, char** argv);

// The file of the running executable; empty when the system will not say.
std::filesystem::path executable_path();

// The offset of a code address from the start of the loaded file (the
// executable or a shared object) that holds it, the same from run to run
// wherever the system placed the file; the address itself when no loaded
// file holds it.
unsigned long code_offset(const void* address);

// The name ending of a shared object on this system (".so").
const char* shared_object_suffix();

// A shared object loaded into the program. It stays loaded to the end of
// the run: what it hands out may be used at any time.
struct Library {
  void* handle = nullptr;
  explicit operator bool() const { return handle != nullptr; }
};

// Entry point `symbol` of a part linked into the executable itself, in a
// build that makes one file of the program (Windows); nullptr when the
// executable has none by that name.
void* linked_entry(const char* symbol);

// Loads the shared object in `file`, resolving all its references now; on
// failure an empty Library, with `error` set to the system's reason.
Library load_library(const std::filesystem::path& file, std::string& error);

// The address of the symbol `name` of a loaded library; nullptr when it has
// none by that name.
void* library_symbol(Library library, const char* name);

}  // namespace platform
