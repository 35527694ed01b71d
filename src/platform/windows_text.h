// Text between the program's UTF-8 and the wide characters (UTF-16) of the
// Windows calls; for the Windows implementation files of this folder only.
#pragma once

#include <string>
#include <string_view>

namespace platform::windows {

// UTF-16 of a UTF-8 text; a malformed sequence reads as U+FFFD.
std::wstring wide(std::string_view utf8);

// UTF-8 of a UTF-16 text; a lone surrogate reads as U+FFFD.
std::string utf8(std::wstring_view wide);

}  // namespace platform::windows
