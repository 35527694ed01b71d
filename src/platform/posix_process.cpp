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
  const bool piped = start.piped;
  int keys[2] = {-1, -1}, screens[2] = {-1, -1};
  if (piped) {
    if (::pipe2(keys, O_CLOEXEC) != 0) return std::nullopt;
    if (::pipe2(screens, O_CLOEXEC) != 0) {
      ::close(keys[0]), ::close(keys[1]);
      return std::nullopt;
    }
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
    for (int fd : {keys[0], keys[1], screens[0], screens[1]})
      if (fd >= 0) ::close(fd);
    return std::nullopt;
  }
  if (pid == 0) {
    ::setsid();
    if (piped) {
      ::dup2(keys[0], 0);
      ::dup2(screens[1], 1);
    } else {
      const int none = ::open("/dev/null", O_RDWR);
      if (none < 0) ::_exit(127);
      ::dup2(none, 0);
      ::dup2(none, 1);
    }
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
  if (!piped) return StartedProcess{ProcessId{pid}};
  ::close(keys[0]);
  ::close(screens[1]);
  return StartedProcess{ProcessId{pid}, keys[1], screens[0]};
}

std::optional<ProcessEnd> process_end(ProcessId id) {
  int status = 0;
  rusage usage{};
  const pid_t r = ::wait4(static_cast<pid_t>(id.value), &status, WNOHANG, &usage);
  if (r < 0 && errno == ECHILD) return ProcessEnd{};
  if (r != static_cast<pid_t>(id.value)) return std::nullopt;
  const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + 1e-6 * static_cast<double>(t.tv_usec); };
  ProcessEnd end;
  end.cpu_seconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
  // Without WUNTRACED, wait4 reports only a program that has ended: it
  // exited or a signal ended it.
  if (WIFEXITED(status)) {
    end.code = WEXITSTATUS(status);
    return end;
  }
  end.code = WTERMSIG(status);
  switch (end.code) {
    case SIGXCPU: end.kind = ProcessEnd::kCpuLimit; break;
    case SIGXFSZ: end.kind = ProcessEnd::kFileLimit; break;
    case SIGKILL: end.kind = ProcessEnd::kKilled; break;
    case SIGTERM:
    case SIGHUP:
    case SIGINT: end.kind = ProcessEnd::kTerminated; break;
    default: end.kind = ProcessEnd::kSignal; break;
  }
  return end;
}

void wait_for_end(ProcessId id) { ::waitpid(static_cast<pid_t>(id.value), nullptr, 0); }

void kill_process(ProcessId id) { ::kill(static_cast<pid_t>(id.value), SIGKILL); }

void terminate_process(ProcessId id) { ::kill(static_cast<pid_t>(id.value), SIGTERM); }

std::int64_t own_process_number() { return ::getpid(); }

// A process another user runs cannot be signalled, but exists.
bool process_exists(std::int64_t number) {
  return number > 0 && (::kill(static_cast<pid_t>(number), 0) == 0 || errno == EPERM);
}

void raise_open_file_limit(std::uint64_t wanted) {
  rlimit files{};
  if (::getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
    files.rlim_cur = std::min<rlim_t>(files.rlim_max, wanted);
    ::setrlimit(RLIMIT_NOFILE, &files);
  }
}

}  // namespace platform
