// Started programs (platform/process.h), on POSIX systems: fork and exec of
// /proc/self/exe, resource limits, waitpid.
#include "platform/process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace platform {

std::optional<StartedProcess> start_copy_of_program(const ProcessStart& start) {
  int keys[2], screens[2];
  if (::pipe2(keys, O_CLOEXEC) != 0) return std::nullopt;
  if (::pipe2(screens, O_CLOEXEC) != 0) {
    ::close(keys[0]), ::close(keys[1]);
    return std::nullopt;
  }
  // Everything the new process needs is made before the fork: after it, the
  // child makes only async-signal-safe calls.
  std::vector<std::string> args = start.arguments;
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const ProcessLimits& limits = start.limits;

  const pid_t pid = ::fork();
  if (pid < 0) {
    for (int fd : {keys[0], keys[1], screens[0], screens[1]}) ::close(fd);
    return std::nullopt;
  }
  if (pid == 0) {
    ::setsid();
    ::dup2(keys[0], 0);
    ::dup2(screens[1], 1);
    const int err = ::open(start.messages.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (err >= 0) ::dup2(err, 2);
    ::close_range(3, ~0U, 0);
    if (::chdir(start.folder.c_str()) != 0) ::_exit(127);
    if (limits.address_space != 0) {
      const rlimit as{limits.address_space, limits.address_space};
      ::setrlimit(RLIMIT_AS, &as);
    }
    const rlimit cpu{static_cast<rlim_t>(limits.cpu_seconds), static_cast<rlim_t>(limits.cpu_seconds + 5)};
    ::setrlimit(RLIMIT_CPU, &cpu);
    const rlimit file{limits.file_bytes, limits.file_bytes};
    ::setrlimit(RLIMIT_FSIZE, &file);
    const rlimit core{0, 0};
    ::setrlimit(RLIMIT_CORE, &core);
    // A handled signal is reset by the exec itself; a blocked or an ignored
    // one would stay so in the new program.
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    for (int sig : {SIGINT, SIGTERM, SIGCHLD, SIGXFSZ}) ::signal(sig, SIG_DFL);
    ::execv("/proc/self/exe", argv.data());
    ::_exit(127);
  }
  ::close(keys[0]);
  ::close(screens[1]);
  return StartedProcess{ProcessId{pid}, keys[1], screens[0]};
}

std::optional<ProcessEnd> process_end(ProcessId id) {
  int status = 0;
  const pid_t r = ::waitpid(static_cast<pid_t>(id.value), &status, WNOHANG);
  if (r < 0 && errno == ECHILD) return ProcessEnd{};
  if (r != static_cast<pid_t>(id.value)) return std::nullopt;
  // Without WUNTRACED, waitpid reports only a program that has ended: it
  // exited or a signal ended it.
  if (WIFEXITED(status)) return ProcessEnd{ProcessEnd::kExited, WEXITSTATUS(status)};
  const int sig = WTERMSIG(status);
  switch (sig) {
    case SIGXCPU: return ProcessEnd{ProcessEnd::kCpuLimit, sig};
    case SIGXFSZ: return ProcessEnd{ProcessEnd::kFileLimit, sig};
    case SIGKILL: return ProcessEnd{ProcessEnd::kKilled, sig};
    default: return ProcessEnd{ProcessEnd::kSignal, sig};
  }
}

void wait_for_end(ProcessId id) { ::waitpid(static_cast<pid_t>(id.value), nullptr, 0); }

void kill_process(ProcessId id) { ::kill(static_cast<pid_t>(id.value), SIGKILL); }

void raise_open_file_limit(std::uint64_t wanted) {
  rlimit files{};
  if (::getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
    files.rlim_cur = std::min<rlim_t>(files.rlim_max, wanted);
    ::setrlimit(RLIMIT_NOFILE, &files);
  }
}

}  // namespace platform
