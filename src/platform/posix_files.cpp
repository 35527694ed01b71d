// Files written through the system directly (platform/files.h), on POSIX
// systems.
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

#include "platform/posix_quit.h"
#include "platform/write_fault.h"

namespace platform {

namespace {

// write(2) that reports a pipe without a reader as EPIPE instead of letting
// SIGPIPE end the program, whatever the program does with SIGPIPE elsewhere:
// the signal is blocked for the call, and one the call raised is taken back
// before it is unblocked.
ssize_t write_no_sigpipe(int fd, const char* data, std::size_t size) {
  sigset_t pipe_only, old;
  sigemptyset(&pipe_only);
  sigaddset(&pipe_only, SIGPIPE);
  sigset_t pending;
  sigpending(&pending);
  // A SIGPIPE already pending belongs to someone else. Standard signals do not queue, so taking
  // one back after the write would swallow that earlier one.
  const bool was_pending = sigismember(&pending, SIGPIPE) == 1;
  pthread_sigmask(SIG_BLOCK, &pipe_only, &old);
  const ssize_t n = ::write(fd, data, size);
  // The calls below may change errno, and callers decide by it whether to retry or report.
  const int saved = errno;
  if (n < 0 && saved == EPIPE && !was_pending) {
    // The zero timeout makes this a poll: where SIGPIPE is ignored nothing is pending, and the
    // call fails at once instead of waiting.
    const timespec now{};
    while (sigtimedwait(&pipe_only, nullptr, &now) < 0 && errno == EINTR) {
    }
  }
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
  errno = saved;
  return n;
}

OpenError open_error_of(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
      return OpenError::kDenied;
    // The opening that uses this mapping passes O_CREAT, so a missing file alone is no error; what
    // is missing is normally a folder on the way.
    case ENOENT:
      return OpenError::kNoFolder;
    case ENOTDIR:
      return OpenError::kNotFolder;
    case EISDIR:
      return OpenError::kIsFolder;
    case EROFS:
      return OpenError::kReadOnly;
    case ENOSPC:
    case EDQUOT:
      return OpenError::kNoSpace;
    case ENAMETOOLONG:
      return OpenError::kTooLong;
    default:
      return OpenError::kOther;
  }
}

// Writes all of `bytes` to `fd`, going on after an interruption; `name`
// is the file as the fault of the tests knows it.
WriteResult write_file(int fd, std::string_view bytes, const std::string& name) {
  WriteResult r;
  const std::size_t allowed = fault::allows(name, bytes.size());
  while (r.written < allowed) {
    const ssize_t n = ::write(fd, bytes.data() + r.written, allowed - r.written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write that returns 0 sets no errno, so EIO stands in for it; looping on would risk never
      // ending.
      const int e = n < 0 ? errno : EIO;
      r.error = e == ENOSPC || e == EDQUOT ? WriteError::kDiskFull : WriteError::kOther;
      r.reason = std::strerror(e);
      return r;
    }
    r.written += static_cast<std::size_t>(n);
  }
  // Reached only when the injected fault allowed less than was asked. With 100 bytes and 40
  // allowed, 40 really reach the file, then the result says written = 40 and kDiskFull, as a full
  // device would.
  if (r.written < bytes.size()) {
    r.error = WriteError::kDiskFull;
    r.reason = std::strerror(ENOSPC);
  }
  return r;
}

}  // namespace

std::filesystem::path file_path(const std::string& name) { return name; }

bool AppendFile::open(const std::string& path) {
  close();
  handle_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  open_error_ = handle_ >= 0 ? OpenError::kNone : open_error_of(errno);
  return handle_ >= 0;
}

WriteResult AppendFile::write_all(std::string_view bytes) {
  WriteResult r;
  const int fd = static_cast<int>(handle_);
  while (r.written < bytes.size()) {
    const ssize_t n = write_no_sigpipe(fd, bytes.data() + r.written, bytes.size() - r.written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      r.error = n < 0 && errno == ENOSPC ? WriteError::kDiskFull : WriteError::kOther;
      return r;
    }
    r.written += static_cast<std::size_t>(n);
  }
  return r;
}

void AppendFile::close() {
  if (handle_ >= 0) ::close(static_cast<int>(handle_));
  handle_ = -1;
}

InputFile::~InputFile() {
  if (handle_ >= 0) ::close(static_cast<int>(handle_));
}

bool InputFile::open(const std::string& path, std::string& why) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    why = std::strerror(errno);
    return false;
  }
  handle_ = fd;
  return true;
}

std::size_t InputFile::read_some(void* buffer, std::size_t size) {
  const int fd = static_cast<int>(handle_);
  for (;;) {
    // Waiting comes before each read, also after an interrupted one, so a quit request is noticed
    // instead of blocking in read. That return leaves error_ unchanged, which is how a caller
    // tells it from a failure.
    if (!posix::wait_readable_or_quit(fd)) return 0;
    const ssize_t n = ::read(fd, buffer, size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) error_ = std::strerror(errno);
    return n > 0 ? static_cast<std::size_t>(n) : 0;
  }
}

bool OutputFile::open(const std::string& path, Mode mode, std::string& why) {
  close();
  struct stat before;
  // Has to be asked before the open below, whose O_CREAT would make the file exist either way.
  // abandon() and withdraw() rely on the answer to decide whether the file may be removed.
  created_ = ::stat(path.c_str(), &before) != 0;
  // No O_TRUNC here: the old contents must survive until start(), since the run may still be
  // abandoned.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | (mode == Mode::kAppend ? O_APPEND : 0),
                        0644);
  if (fd < 0) {
    why = std::strerror(errno);
    return false;
  }
  struct stat st;
  regular_ = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  length_at_open_ = regular_ ? static_cast<std::uint64_t>(st.st_size) : 0;
  handle_ = fd;
  path_ = path;
  mode_ = mode;
  return true;
}

// Must come before the first write_all(): ftruncate does not move the file offset, so emptying the
// file after 100 bytes were written would make the next write land at 100, behind a gap of zeros.
void OutputFile::start() {
  if (is_open() && regular_ && mode_ == Mode::kReplace && length_at_open_ > 0 &&
      ::ftruncate(static_cast<int>(handle_), 0) != 0) {
    // Left as it is: the run's writes go over it from its start.
  }
}

WriteResult OutputFile::write_all(std::string_view bytes) {
  return write_file(static_cast<int>(handle_), bytes, path_);
}

void OutputFile::abandon() {
  if (!is_open()) return;
  close();
  // close() resets only the handle, so the path and the flags are still valid here.
  if (created_ && regular_) ::unlink(path_.c_str());
}

OutputFile::Withdrawn OutputFile::withdraw() {
  const int fd = static_cast<int>(handle_);
  Withdrawn done = Withdrawn::kLeft;
  if (is_open() && regular_) {
    // An appended file that existed is cut back: 500 bytes at open and 620 now become 500 again.
    // One this run created holds nothing older, so it is removed like a replaced one.
    if (mode_ == Mode::kAppend && !created_) {
      if (::ftruncate(fd, static_cast<off_t>(length_at_open_)) == 0) done = Withdrawn::kCutBack;
    } else if (::unlink(path_.c_str()) == 0) {
      done = Withdrawn::kRemoved;
    }
  }
  close();
  return done;
}

void OutputFile::close() {
  if (handle_ >= 0) ::close(static_cast<int>(handle_));
  handle_ = -1;
}

// Picks one of two ways to write. A device or pipe is opened directly and temporary_ stays empty,
// which is the mark commit() and discard() go by; anything else gets a temporary file beside the
// resolved target.
bool ReplacingFile::open(const std::string& path, std::string& why) {
  discard();
  target_ = path;
  temporary_.clear();
  struct stat st;
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    if (S_ISDIR(st.st_mode)) {
      why = std::strerror(EISDIR);
      return false;
    }
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
      why = std::strerror(errno);
      return false;
    }
    handle_ = fd;
    return true;
  }
  // A symbolic link keeps pointing at the file it names, which is replaced.
  std::string real = path;
  char resolved[PATH_MAX];
  // realpath fails for a name that does not exist yet, and the path is then used as given.
  if (::realpath(path.c_str(), resolved) != nullptr) real = resolved;
  mode_t mode = 0;
  if (::stat(real.c_str(), &st) == 0) {
    // The file is there: it must be one this user may write, as when it was
    // written in place.
    const int fd = ::open(real.c_str(), O_WRONLY | O_CLOEXEC);
    // Opened only to test permission. rename() asks for write access to the folder, not to the
    // file, so without this test a read-only file would be replaced.
    if (fd < 0) {
      why = std::strerror(errno);
      return false;
    }
    ::close(fd);
    mode = st.st_mode & 07777;
  } else {
    // The mask can only be read by setting it, so it is put back at once. With a mask of 022 a new
    // file gets 0666 & ~022 = 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  std::string name = real + ".parcial-XXXXXX";
  // Fills in the X characters of `name` in place and creates the file with mode 0600, which is why
  // the mode is set separately afterwards.
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) {
    why = std::strerror(errno);
    return false;
  }
  ::fchmod(fd, mode);
  handle_ = fd;
  // The resolved path, not the one given, so that the rename in commit() replaces the file and
  // leaves a symbolic link alone.
  target_ = real;
  temporary_ = name;
  return true;
}

WriteResult ReplacingFile::write_all(std::string_view bytes) {
  // Passes the final name, so an injected fault matches on that and not on the temporary name.
  return write_file(static_cast<int>(handle_), bytes, target_);
}

std::string ReplacingFile::commit() {
  if (!is_open()) return std::strerror(EBADF);
  const int fd = static_cast<int>(handle_);
  // Given up before anything can fail, so that a later discard() does not close the same
  // descriptor twice.
  handle_ = -1;
  std::string why;
  // On the disk before it takes the name, so that a crash of the system
  // does not leave the name on an empty file either.
  if (!temporary_.empty() && ::fsync(fd) != 0) why = std::strerror(errno);
  // close can report a write error that was delayed until now; it counts as a failure and prevents
  // the rename.
  if (::close(fd) != 0 && why.empty()) why = std::strerror(errno);
  if (temporary_.empty()) return why;
  // Both names are in one folder, so the rename swaps the file in a single step: a reader finds
  // the old file or the new one.
  if (why.empty() && ::rename(temporary_.c_str(), target_.c_str()) != 0) why = std::strerror(errno);
  if (!why.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
  return why;
}

// Harmless to repeat: open() and the destructor both call it, and after commit() it finds neither
// a handle nor a temporary name.
void ReplacingFile::discard() {
  if (handle_ >= 0) ::close(static_cast<int>(handle_));
  handle_ = -1;
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
}

namespace {

std::string temporary_root() {
  std::string root = "/tmp";
  // A TMPDIR that is set but empty counts as unset.
  if (const char* t = std::getenv("TMPDIR"); t && *t) root = t;
  return root;
}

}  // namespace

std::optional<std::string> make_private_folder(std::string_view name_start, std::string& error) {
  std::string templ = temporary_root() + "/" + std::string(name_start) + "XXXXXX";
  // mkdtemp writes the chosen characters into `templ` and creates the folder with mode 0700, so
  // `templ` is the real path afterwards.
  if (!::mkdtemp(templ.data())) {
    error = std::strerror(errno);
    return std::nullopt;
  }
  return templ;
}

// A root that cannot be opened gives an empty list, the same as no match. lstat looks at the entry
// itself, so a link to a folder fails the S_ISDIR test even when its target would pass.
std::vector<std::string> own_private_folders(std::string_view name_start) {
  std::vector<std::string> found;
  const std::string root = temporary_root();
  DIR* dir = ::opendir(root.c_str());
  if (!dir) return found;
  while (const dirent* e = ::readdir(dir)) {
    const std::string_view name = e->d_name;
    if (name.substr(0, name_start.size()) != name_start) continue;
    const std::string path = root + "/" + std::string(name);
    struct stat st{};
    if (::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid())
      found.push_back(path);
  }
  ::closedir(dir);
  return found;
}

}  // namespace platform
