// Files the program writes through the system directly: an output it
// appends to a line at a time (the printer's spool, which may also be a
// pipe to a print command) and private folders for temporary files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The path of a file named on the command line (platform/image.h's
// program_arguments): on POSIX systems its bytes, on Windows its UTF-8 read
// as the wide characters the system's file names are made of. Every file
// the program opens by a name it was given goes through here.
std::filesystem::path file_path(const std::string& name);

// std::fopen of a file named as file_path takes it (on Windows, a name in
// any language); `mode` as fopen's. nullptr with errno set when it fails.
std::FILE* open_file(const std::string& name, const char* mode);

// Why a write stopped short.
enum class WriteError {
  kNone,
  kDiskFull,  // no space left on the device
  kOther,     // anything else, a pipe whose reader has gone included
};

// Why a file could not be opened.
enum class OpenError {
  kNone,
  kDenied,     // no permission (to write the file, or to add one to its folder)
  kNoFolder,   // a folder on its path does not exist
  kNotFolder,  // a part of its path is a file, not a folder
  kIsFolder,   // the path names a folder
  kReadOnly,   // the file system is mounted read-only
  kNoSpace,    // no space (or quota) left to create it
  kTooLong,    // the name, or a part of it, is too long
  kOther,
};

struct WriteResult {
  std::size_t written = 0;  // the bytes written before it stopped
  WriteError error = WriteError::kNone;
};

// A file opened for appending: every write goes to its end, whatever else
// writes to it. Closed when destroyed.
class AppendFile {
 public:
  AppendFile() = default;
  ~AppendFile() { close(); }
  AppendFile(const AppendFile&) = delete;
  AppendFile& operator=(const AppendFile&) = delete;

  // Opens `path` (a name as file_path takes it) for appending, creating it
  // (readable by all, writable by its owner) when it is not there; false
  // when it cannot be opened. Not inherited by programs this one starts.
  bool open(const std::string& path);
  // Why the last open() failed; kNone after one that succeeded.
  OpenError open_error() const { return open_error_; }
  bool is_open() const { return handle_ >= 0; }
  // Writes all of `bytes`, going on after an interruption. A pipe without a
  // reader is an error like any other, reported here, and does not end the
  // program by a signal.
  WriteResult write_all(std::string_view bytes);
  void close();

 private:
  std::intptr_t handle_ = -1;
  OpenError open_error_ = OpenError::kNone;
};

// Creates a new folder that only this user may enter, named `name_start`
// followed by six characters chosen to make it new, in the system's folder
// for temporary files (TMPDIR when set, else /tmp). Its path, or nothing
// with `error` set to the system's reason.
std::optional<std::string> make_private_folder(std::string_view name_start, std::string& error);

// The folders of the system's folder for temporary files (as above) whose
// names start with `name_start` and that are this user's own: real folders,
// not links to one, owned by this user. Their paths, in no given order.
// POSIX systems only, as the web server that uses it.
std::vector<std::string> own_private_folders(std::string_view name_start);

}  // namespace platform
