// Parts: pieces of the program that bring a large library with them (the
// desktop window brings SDL2 and everything it loads) and are therefore kept
// out of the executable, as shared objects loaded only when an option asks
// for them. A text-screen or scripted run never loads them.
//
// A part named NAME is the file prumo-NAME.so. It is looked for in two
// places only, both fixed by where the running executable is:
//   - the part folder of an installed program, `<bindir>/../<libdir>/prumo`
//     as the install layout puts it (the relative path is fixed when the
//     program is built);
//   - the executable's own folder, where the build tree puts it.
// No environment variable or search path is consulted, so no other code
// can be made to load in its place.
//
// A part takes the core (console, shell, modules) from the executable,
// which exports it, and offers one or more `extern "C"` entry points whose
// types its own header declares.
#pragma once

#include <string>

namespace platform {

// The address of entry point `symbol` of part `name`, loaded on first use
// and kept for the rest of the run; nullptr when the part is not there or
// cannot be loaded, with `error` set to a one-line message in Portuguese
// naming the part and the reason.
void* part_entry(const std::string& name, const char* symbol, std::string& error);

// The same, as a function pointer of the entry point's type.
template <class Fn>
Fn* part_function(const std::string& name, const char* symbol, std::string& error) {
  return reinterpret_cast<Fn*>(part_entry(name, symbol, error));
}

}  // namespace platform
