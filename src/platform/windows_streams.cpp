// The program's standard streams (platform/streams.h), on Windows, through
// the C library's numbered streams.
#include "platform/streams.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace platform {

void use_binary_standard_streams() {
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

bool input_ready(int stream) {
  const HANDLE h = reinterpret_cast<HANDLE>(_get_osfhandle(stream));
  if (h == INVALID_HANDLE_VALUE) return true;  // a read ends at once
  switch (GetFileType(h)) {
    case FILE_TYPE_PIPE: {
      DWORD waiting = 0;
      // A pipe whose writer has gone is at its end: a read would not wait.
      if (!PeekNamedPipe(h, nullptr, 0, nullptr, &waiting, nullptr)) return true;
      return waiting > 0;
    }
    case FILE_TYPE_CHAR: return WaitForSingleObject(h, 0) == WAIT_OBJECT_0;
    default: return true;  // a file: reads never wait
  }
}

std::size_t read_some(int stream, void* buffer, std::size_t size) {
  for (;;) {
    const int n = _read(stream, buffer, static_cast<unsigned>(std::min<std::size_t>(size, 1u << 30)));
    if (n < 0 && errno == EINTR) continue;
    return n > 0 ? static_cast<std::size_t>(n) : 0;
  }
}

bool write_all(int stream, const void* bytes, std::size_t size) {
  const char* p = static_cast<const char*>(bytes);
  std::size_t done = 0;
  while (done < size) {
    const int w = _write(stream, p + done, static_cast<unsigned>(std::min<std::size_t>(size - done, 1u << 30)));
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    done += static_cast<std::size_t>(w);
  }
  return true;
}

}  // namespace platform
