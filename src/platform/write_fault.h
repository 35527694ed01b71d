// The write fault of the tests (platform/files.h, inject_write_fault), as
// the files.h implementations of every system apply it.
#pragma once

#include <cstddef>
#include <string>

namespace platform::fault {

// How many of `size` bytes may be written to `name` before the injected
// fault strikes (all of them when there is none), counted as written.
std::size_t allows(const std::string& name, std::size_t size);

}  // namespace platform::fault
