// Files written through the system directly (platform/files.h), on Windows.
#include "platform/files.h"

#include <windows.h>

#include <cstdlib>

#include "platform/system.h"
#include "platform/windows_text.h"

namespace platform {

namespace {

// True when some folder on the path of `path` (not the last part) is a file.
bool part_of_path_is_file(const std::wstring& path) {
  for (std::size_t end = path.find_first_of(L"\\/", 1); end != std::wstring::npos;
       end = path.find_first_of(L"\\/", end + 1)) {
    const DWORD a = GetFileAttributesW(path.substr(0, end).c_str());
    if (a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY)) return true;
  }
  return false;
}

// Why `path` could not be opened, from the system's error: a folder named
// as the file and a file named as a folder are told apart from the rest by
// what the path holds, as the system gives them as a denied access and a
// path not found.
OpenError open_error_of(DWORD error, const std::wstring& path) {
  switch (error) {
    case ERROR_ACCESS_DENIED: {
      const DWORD a = GetFileAttributesW(path.c_str());
      if (a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY)) return OpenError::kIsFolder;
      return OpenError::kDenied;
    }
    case ERROR_PATH_NOT_FOUND:
    case ERROR_FILE_NOT_FOUND:
    case ERROR_DIRECTORY:
      return part_of_path_is_file(path) ? OpenError::kNotFolder : OpenError::kNoFolder;
    case ERROR_WRITE_PROTECT:
      return OpenError::kReadOnly;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return OpenError::kNoSpace;
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_BUFFER_OVERFLOW:
      return OpenError::kTooLong;
    default:
      return OpenError::kOther;
  }
}

}  // namespace

std::filesystem::path file_path(const std::string& name) { return windows::wide(name); }

std::FILE* open_file(const std::string& name, const char* mode) {
  return _wfopen(windows::wide(name).c_str(), windows::wide(mode).c_str());
}

bool AppendFile::open(const std::string& path) {
  close();
  // Opened with the right to append only: every write goes to the end.
  const std::wstring name = windows::wide(path);
  const HANDLE h = CreateFileW(name.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                               nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  handle_ = h == INVALID_HANDLE_VALUE ? -1 : reinterpret_cast<std::intptr_t>(h);
  open_error_ = is_open() ? OpenError::kNone : open_error_of(GetLastError(), name);
  return is_open();
}

WriteResult AppendFile::write_all(std::string_view bytes) {
  WriteResult r;
  const HANDLE h = reinterpret_cast<HANDLE>(handle_);
  while (r.written < bytes.size()) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - r.written, 1u << 30));
    DWORD n = 0;
    if (!WriteFile(h, bytes.data() + r.written, chunk, &n, nullptr) || n == 0) {
      const DWORD e = GetLastError();
      r.error = e == ERROR_DISK_FULL || e == ERROR_HANDLE_DISK_FULL ? WriteError::kDiskFull : WriteError::kOther;
      return r;
    }
    r.written += n;
  }
  return r;
}

void AppendFile::close() {
  if (handle_ >= 0) CloseHandle(reinterpret_cast<HANDLE>(handle_));
  handle_ = -1;
}

std::optional<std::string> make_private_folder(std::string_view name_start, std::string& error) {
  // A new folder in the user's folder for temporary files, which only that
  // user may enter.
  wchar_t root[MAX_PATH + 1];
  const DWORD n = GetTempPathW(MAX_PATH + 1, root);
  if (n == 0 || n > MAX_PATH) {
    error = "sem pasta para arquivos temporarios";
    return std::nullopt;
  }
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  for (int attempt = 0; attempt < 100; ++attempt) {
    unsigned char random[6];
    if (!random_bytes(random, sizeof random)) {
      error = "sem numeros aleatorios";
      return std::nullopt;
    }
    std::string name(name_start);
    for (unsigned char b : random) name += kLetters[b % (sizeof kLetters - 1)];
    const std::string path = windows::utf8(root) + name;
    if (CreateDirectoryW(windows::wide(path).c_str(), nullptr)) return path;
    if (GetLastError() != ERROR_ALREADY_EXISTS) break;
  }
  error = "nao foi possivel criar a pasta";
  return std::nullopt;
}

}  // namespace platform
