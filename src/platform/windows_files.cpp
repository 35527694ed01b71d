// Files written through the system directly (platform/files.h), on Windows.
#include "platform/files.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/system.h"
#include "platform/windows_text.h"
#include "platform/write_fault.h"

namespace platform {

namespace {

// True when some folder on the path of `path` (not the last part) is a file.
bool part_of_path_is_file(const std::wstring& path) {
  // Tests each prefix that ends before a separator: for C:\a\b.txt these are "C:" and "C:\a",
  // never the whole path. The search starts at 1 so that a leading separator does not give an
  // empty prefix.
  for (std::size_t end = path.find_first_of(L"\\/", 1); end != std::wstring::npos;
       end = path.find_first_of(L"\\/", end + 1)) {
    const DWORD a = GetFileAttributesW(path.substr(0, end).c_str());
    // A prefix that does not exist is passed over; only an existing non-folder counts.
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

// Writes all of `bytes` to the C library's stream `fd`; `name` is the file
// as the fault of the tests knows it.
WriteResult write_file(int fd, std::string_view bytes, const std::string& name) {
  WriteResult r;
  // When fewer bytes are allowed than given, only that many are written and the result is a full
  // disk: with 40 allowed of 100, r.written ends at 40 with kDiskFull.
  const std::size_t allowed = fault::allows(name, bytes.size());
  while (r.written < allowed) {
    // _write returns its count as an int, so a call is kept to 1 GiB; 3 GiB take at least three
    // calls.
    const unsigned chunk = static_cast<unsigned>(std::min<std::size_t>(allowed - r.written, 1u << 30));
    const int n = _write(fd, bytes.data() + r.written, chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write of nothing sets no errno; taking it as EIO also keeps the loop from running
      // forever.
      const int e = n < 0 ? errno : EIO;
      r.error = e == ENOSPC ? WriteError::kDiskFull : WriteError::kOther;
      r.reason = std::strerror(e);
      return r;
    }
    r.written += static_cast<std::size_t>(n);
  }
  if (r.written < bytes.size()) {
    r.error = WriteError::kDiskFull;
    r.reason = std::strerror(ENOSPC);
  }
  return r;
}

}  // namespace

std::filesystem::path file_path(const std::string& name) { return windows::wide(name); }


bool AppendFile::open(const std::string& path) {
  close();
  // Opened with the right to append only: every write goes to the end.
  const std::wstring name = windows::wide(path);
  // OPEN_ALWAYS creates a missing file and keeps an existing one's contents. Others may read and
  // write the file meanwhile, but not delete or rename it, as FILE_SHARE_DELETE is not given.
  const HANDLE h = CreateFileW(name.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                               nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  handle_ = h == INVALID_HANDLE_VALUE ? -1 : reinterpret_cast<std::intptr_t>(h);
  // The error is read only after a failure, and before open_error_of makes system calls that would
  // overwrite it.
  open_error_ = is_open() ? OpenError::kNone : open_error_of(GetLastError(), name);
  return is_open();
}

WriteResult AppendFile::write_all(std::string_view bytes) {
  WriteResult r;
  const HANDLE h = reinterpret_cast<HANDLE>(handle_);
  while (r.written < bytes.size()) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - r.written, 1u << 30));
    DWORD n = 0;
    // Success with no bytes taken ends the loop as a failure too; r.written still tells how much
    // went in before.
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

InputFile::~InputFile() {
  if (handle_ >= 0) _close(static_cast<int>(handle_));
}

bool InputFile::open(const std::string& path, std::string& why) {
  const int fd = _wopen(windows::wide(path).c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
  if (fd < 0) {
    why = std::strerror(errno);
    return false;
  }
  handle_ = fd;
  return true;
}

std::size_t InputFile::read_some(void* buffer, std::size_t size) {
  for (;;) {
    const int n =
        _read(static_cast<int>(handle_), buffer, static_cast<unsigned>(std::min<std::size_t>(size, 1u << 30)));
    if (n < 0 && errno == EINTR) continue;
    // The end of the file and a failure both return 0; only a failure sets error_.
    if (n < 0) error_ = std::strerror(errno);
    return n > 0 ? static_cast<std::size_t>(n) : 0;
  }
}

bool OutputFile::open(const std::string& path, Mode mode, std::string& why) {
  close();
  const std::wstring name = windows::wide(path);
  struct _stat64 before;
  // Asked before _wopen, which creates a missing file and so would hide the difference. abandon()
  // and withdraw() decide by it whether the file was there before.
  created_ = _wstat64(name.c_str(), &before) != 0;
  // No _O_TRUNC even for kReplace: the old contents stay until start() empties the file, so a run
  // given up before then loses nothing.
  const int fd = _wopen(name.c_str(),
                        _O_WRONLY | _O_CREAT | _O_BINARY | _O_NOINHERIT | (mode == Mode::kAppend ? _O_APPEND : 0),
                        _S_IREAD | _S_IWRITE);
  if (fd < 0) {
    why = std::strerror(errno);
    return false;
  }
  struct _stat64 st;
  regular_ = _fstat64(fd, &st) == 0 && (st.st_mode & _S_IFREG) != 0;
  // Kept for withdraw(), which cuts an appended file back to this length; 0 for devices and pipes,
  // which are neither cut nor removed.
  length_at_open_ = regular_ ? static_cast<std::uint64_t>(st.st_size) : 0;
  handle_ = fd;
  path_ = path;
  mode_ = mode;
  return true;
}

void OutputFile::start() {
  if (is_open() && regular_ && mode_ == Mode::kReplace && length_at_open_ > 0)
    _chsize_s(static_cast<int>(handle_), 0);
}

WriteResult OutputFile::write_all(std::string_view bytes) {
  return write_file(static_cast<int>(handle_), bytes, path_);
}

void OutputFile::abandon() {
  if (!is_open()) return;
  // Closed first, since Windows will not delete a file this descriptor holds open. close() resets
  // only handle_, so path_, created_ and regular_ still hold below.
  close();
  if (created_ && regular_) _wunlink(windows::wide(path_).c_str());
}

OutputFile::Withdrawn OutputFile::withdraw() {
  if (!is_open()) return Withdrawn::kLeft;
  const int fd = static_cast<int>(handle_);
  // Only a file that was there before and was appended to can be restored: 200 bytes at opening
  // and 50 added are cut back to 200. Other regular files are removed, including one that existed
  // before and was opened with kReplace.
  if (regular_ && mode_ == Mode::kAppend && !created_) {
    const bool cut = _chsize_s(fd, static_cast<long long>(length_at_open_)) == 0;
    close();
    return cut ? Withdrawn::kCutBack : Withdrawn::kLeft;
  }
  close();
  if (regular_ && _wunlink(windows::wide(path_).c_str()) == 0) return Withdrawn::kRemoved;
  return Withdrawn::kLeft;
}

void OutputFile::close() {
  if (handle_ >= 0) _close(static_cast<int>(handle_));
  handle_ = -1;
}

bool ReplacingFile::open(const std::string& path, std::string& why) {
  // A temporary file left from an earlier open() without commit() is closed and removed before its
  // name is lost.
  discard();
  target_ = path;
  temporary_.clear();
  const std::wstring name = windows::wide(path);
  const DWORD a = GetFileAttributesW(name.c_str());
  if (a != INVALID_FILE_ATTRIBUTES) {
    if (a & FILE_ATTRIBUTE_DIRECTORY) {
      why = std::strerror(EISDIR);
      return false;
    }
    // The file is there: it must be one this user may write.
    const int fd = _wopen(name.c_str(), _O_WRONLY | _O_BINARY);
    // A trial opening that neither creates nor truncates, so that a refusal shows here and not
    // after all has been written, in commit().
    if (fd < 0) {
      why = std::strerror(errno);
      return false;
    }
    _close(fd);
  }
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  for (int attempt = 0; attempt < 100; ++attempt) {
    unsigned char random[6];
    if (!random_bytes(random, sizeof random)) break;
    // Beside the target, so that the move in commit() stays on one volume; it is not allowed to
    // copy across volumes.
    std::string temporary = path + ".parcial-";
    // sizeof counts the closing zero, so the remainder is by 62: a byte of 200 gives 14, the
    // letter o.
    for (unsigned char b : random) temporary += kLetters[b % (sizeof kLetters - 1)];
    const int fd = _wopen(windows::wide(temporary).c_str(),
                          _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
    if (fd >= 0) {
      handle_ = fd;
      temporary_ = temporary;
      return true;
    }
    // _O_EXCL refuses a name already taken, and only that is worth another try with new letters.
    if (errno != EEXIST) {
      why = std::strerror(errno);
      return false;
    }
  }
  // Reached when no random bytes were given or 100 names were all taken.
  why = "nao foi possivel criar o arquivo temporario";
  return false;
}

WriteResult ReplacingFile::write_all(std::string_view bytes) {
  return write_file(static_cast<int>(handle_), bytes, target_);
}

// Puts the finished temporary file in the target's place; an empty string means success. On a
// failure the temporary is removed and the target is left as it was.
std::string ReplacingFile::commit() {
  if (!is_open()) return std::strerror(EBADF);
  const int fd = static_cast<int>(handle_);
  // Given up at once, so that a later discard() does not close the descriptor again.
  handle_ = -1;
  std::string why;
  // The contents are flushed to disk before the name changes over. The file is closed even if that
  // fails, and the first reason is the one kept.
  if (_commit(fd) != 0) why = std::strerror(errno);
  if (_close(fd) != 0 && why.empty()) why = std::strerror(errno);
  if (why.empty() && !MoveFileExW(windows::wide(temporary_).c_str(), windows::wide(target_).c_str(),
                                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    why = "o arquivo nao pode ser substituido (erro " + std::to_string(GetLastError()) + ")";
  if (!why.empty()) _wunlink(windows::wide(temporary_).c_str());
  temporary_.clear();
  return why;
}

void ReplacingFile::discard() {
  if (handle_ >= 0) _close(static_cast<int>(handle_));
  handle_ = -1;
  // After commit() temporary_ is empty, so nothing is deleted here.
  if (!temporary_.empty()) _wunlink(windows::wide(temporary_).c_str());
  temporary_.clear();
}

std::optional<std::string> make_private_folder(std::string_view name_start, std::string& error) {
  // A new folder in the user's folder for temporary files, which only that
  // user may enter.
  wchar_t root[MAX_PATH + 1];
  const DWORD n = GetTempPathW(MAX_PATH + 1, root);
  // A result above MAX_PATH is the size the buffer would have needed, and root then holds no path.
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
    // GetTempPathW ends its path with a backslash, so the name is added directly.
    const std::string path = windows::utf8(root) + name;
    // Creation fails when the name exists, so a folder someone else made is never returned as new.
    if (CreateDirectoryW(windows::wide(path).c_str(), nullptr)) return path;
    if (GetLastError() != ERROR_ALREADY_EXISTS) break;
  }
  error = "nao foi possivel criar a pasta";
  return std::nullopt;
}

// The folder for temporary files is this user's own on Windows (under the
// user's profile): its folders of that name are the user's, unless one is a
// link to another place.
std::vector<std::string> own_private_folders(std::string_view name_start) {
  std::vector<std::string> found;
  wchar_t root[MAX_PATH + 1];
  const DWORD n = GetTempPathW(MAX_PATH + 1, root);
  if (n == 0 || n > MAX_PATH) return found;
  const std::string start = windows::utf8(root);
  WIN32_FIND_DATAW entry;
  HANDLE search = FindFirstFileW(windows::wide(start + std::string(name_start) + "*").c_str(), &entry);
  // Also the case when nothing matches, which gives an empty list.
  if (search == INVALID_HANDLE_VALUE) return found;
  // FindFirstFileW has already filled the first entry, so it is examined before the next is asked
  // for. Entries carry bare names, hence the start put before each.
  do {
    if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 &&
        (entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0)
      found.push_back(start + windows::utf8(entry.cFileName));
  } while (FindNextFileW(search, &entry));
  FindClose(search);
  return found;
}

}  // namespace platform
