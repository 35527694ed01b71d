// The byte streams a program is given when it starts. They are named by the
// numbers the C library gives them on every system: 0 standard input, 1
// standard output (see kStandardInput, kStandardOutput); another number is a
// stream of the same kind the program was handed.
#pragma once

#include <cstddef>

namespace platform {

inline constexpr int kStandardInput = 0;
inline constexpr int kStandardOutput = 1;

// True when a read of `stream` would not wait (bytes are there, or its end).
bool input_ready(int stream);

// Makes the standard streams binary: the bytes the program writes are the
// bytes that arrive and the bytes it reads are those that were sent, with no
// line end translated (Windows adds a carriage return before every line
// feed written to a text stream, and takes it away again on reading).
// Nothing to do on POSIX systems.
void use_binary_standard_streams();

// Reads up to `size` bytes of `stream`, waiting for at least one and going
// on after an interruption; the count read, 0 at its end, on an error, or
// at a quit request once they are noted (platform/signals.h).
std::size_t read_some(int stream, void* buffer, std::size_t size);

// Writes all `size` bytes to `stream`, going on after an interruption; false
// when the stream failed before all were written (its reader has gone, say,
// once broken pipes are ignored: platform/signals.h).
bool write_all(int stream, const void* bytes, std::size_t size);

}  // namespace platform
