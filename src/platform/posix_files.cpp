// Files written through the system directly (platform/files.h), on POSIX
// systems.
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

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
  const bool was_pending = sigismember(&pending, SIGPIPE) == 1;
  pthread_sigmask(SIG_BLOCK, &pipe_only, &old);
  const ssize_t n = ::write(fd, data, size);
  const int saved = errno;
  if (n < 0 && saved == EPIPE && !was_pending) {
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

}  // namespace

std::filesystem::path file_path(const std::string& name) { return name; }

std::FILE* open_file(const std::string& name, const char* mode) { return std::fopen(name.c_str(), mode); }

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

namespace {

std::string temporary_root() {
  std::string root = "/tmp";
  if (const char* t = std::getenv("TMPDIR"); t && *t) root = t;
  return root;
}

}  // namespace

std::optional<std::string> make_private_folder(std::string_view name_start, std::string& error) {
  std::string templ = temporary_root() + "/" + std::string(name_start) + "XXXXXX";
  if (!::mkdtemp(templ.data())) {
    error = std::strerror(errno);
    return std::nullopt;
  }
  return templ;
}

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
