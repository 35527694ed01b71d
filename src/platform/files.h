// Files the program reads and writes through the system directly: an output
// it appends to a line at a time (the printer's spool, which may also be a
// pipe to a print command), the key file read as it comes, the outputs
// written during a run and those written whole under a temporary name, and
// private folders for temporary files.
#pragma once

#include <cstddef>
#include <cstdint>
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
  std::string reason;       // the system's words for the error, empty without one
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

// A file read from its start as its bytes come: a key file, which may be a
// pipe or a FIFO whose writer is still typing. Closed when destroyed.
class InputFile {
 public:
  InputFile() = default;
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  // Opens `path` (a name as file_path takes it) for reading; false with
  // `why` set when it cannot be opened.
  bool open(const std::string& path, std::string& why);
  // Reads up to `size` bytes, waiting for at least one. 0 at the end of the
  // file, on an error (error() then says why) and, once quit requests are
  // noted (platform/signals.h), when one came.
  std::size_t read_some(void* buffer, std::size_t size);
  // The system's words for the error that stopped the reading; empty when
  // none did.
  const std::string& error() const { return error_; }

 private:
  std::intptr_t handle_ = -1;
  std::string error_;
};

// A file an output writes during the run (the key record, the transcript,
// the checks file), written in place so that what has been written can be
// read at any time. Opened at the start without its contents being touched,
// so that a run that cannot start leaves every file as it was.
class OutputFile {
 public:
  enum class Mode { kReplace, kAppend };
  OutputFile() = default;
  ~OutputFile() { close(); }
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Opens `path` (a name as file_path takes it), creating it (readable by
  // all, writable by its owner) when it is not there; false with `why` set
  // when it cannot be opened.
  bool open(const std::string& path, Mode mode, std::string& why);
  // The run starts: a file opened to be replaced is emptied.
  void start();
  // Writes all of `bytes` (after an interruption too).
  WriteResult write_all(std::string_view bytes);
  // The run did not start: the file is closed, and removed when this run
  // created it.
  void abandon();
  // A write failed: the file is closed and left as nothing that looks
  // complete: one that was replaced (or created) is removed, one appended
  // to is cut back to its length before the run. A file that is not a
  // regular file (a device, a pipe) is only closed. Returns what was done.
  enum class Withdrawn { kRemoved, kCutBack, kLeft };
  Withdrawn withdraw();
  void close();
  bool is_open() const { return handle_ >= 0; }

 private:
  std::intptr_t handle_ = -1;
  std::string path_;
  Mode mode_ = Mode::kReplace;
  bool created_ = false;   // not there before this run
  bool regular_ = false;   // a regular file, not a device or a pipe
  std::uint64_t length_at_open_ = 0;
};

// A file written whole (the memorial, a picture) under a temporary name in
// its own folder, NAME.parcial-XXXXXX, and given its name only once it is
// complete, so that a reader never finds half a file under that name and a
// file of an earlier run stays whole until it is replaced. A name that is
// there and is not a regular file (a device, a pipe: /dev/stdout) is written
// directly; a symbolic link is followed, and the file it names replaced.
class ReplacingFile {
 public:
  ReplacingFile() = default;
  ~ReplacingFile() { discard(); }
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  // Creates the temporary file beside `path` (a name as file_path takes
  // it); false with `why` set when it, or the file it will replace, cannot
  // be written.
  bool open(const std::string& path, std::string& why);
  WriteResult write_all(std::string_view bytes);
  // Puts the complete file in place under its name. Returns why it could
  // not (the temporary file is then removed), empty when it was put there.
  std::string commit();
  // Closes and removes the temporary file; the name is left as it was.
  void discard();
  bool is_open() const { return handle_ >= 0; }

 private:
  std::intptr_t handle_ = -1;
  std::string target_, temporary_;  // no temporary: written directly
};

// For tests: every write through OutputFile and ReplacingFile to a file
// whose name ends with `name_end` fails as on a full disk once `after` bytes
// have been written to it (the write that crosses it is cut short there).
// An empty `name_end` takes the fault away.
void inject_write_fault(std::string_view name_end, std::size_t after);

// Creates a new folder that only this user may enter, named `name_start`
// followed by six characters chosen to make it new, in the system's folder
// for temporary files (TMPDIR when set, else /tmp). Its path, or nothing
// with `error` set to the system's reason.
std::optional<std::string> make_private_folder(std::string_view name_start, std::string& error);

// The folders of the system's folder for temporary files (as above) whose
// names start with `name_start` and that are this user's own: real folders,
// not links to one, owned by this user. Their paths, in no given order.
std::vector<std::string> own_private_folders(std::string_view name_start);

}  // namespace platform
