// Started programs (platform/process.h), on Windows: CreateProcessW of the
// running executable, named pipes for its keys and screens, a job object for
// its limits.
//
// The pipes are named pipes because this program's end of each is opened for
// overlapped reads and writes, which the event loop's streams need and
// anonymous pipes do not allow; the started program's ends are ordinary
// handles, read and written as any standard stream.
//
// Each started program is alone in a job of its own: the job holds its
// limits (committed memory, processor time), ends it at once on an exception
// it does not handle (no error dialogue waits on a desktop nobody watches),
// and is closed with this program's handle of it, killing whatever still
// runs in it; so no started program outlives this one, however it ends.
#include "platform/process.h"

#include <windows.h>

#include <atomic>
#include <csignal>
#include <map>

#include "platform/image.h"
#include "platform/system.h"
#include "platform/windows_text.h"

namespace platform {

namespace {

// A started program until its end is collected.
struct Child {
  HANDLE process = nullptr;
  HANDLE job = nullptr;
  long cpu_seconds = 0;  // its limit of processor time in user mode; 0: none
  bool killed = false;   // by kill_process
};
std::map<std::int64_t, Child> g_children;

// The exit status TerminateProcess leaves, as a POSIX shell shows a kill.
constexpr UINT kKilledStatus = 128 + 9;

// One argument as the C library's command-line reader gives it back: as it
// is when it has no blank and no quote, else in quotes, with the backslashes
// before a quote (or before the closing quote) doubled and each quote
// escaped.
void append_quoted(std::wstring& line, const std::wstring& arg) {
  if (!line.empty()) line += L' ';
  if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
    line += arg;
    return;
  }
  line += L'"';
  std::size_t backslashes = 0;
  for (const wchar_t c : arg) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    if (c == L'"') line.append(2 * backslashes + 1, L'\\');
    else line.append(backslashes, L'\\');
    backslashes = 0;
    line += c;
  }
  line.append(2 * backslashes, L'\\');
  line += L'"';
}

void close(HANDLE& h) {
  if (h != nullptr && h != INVALID_HANDLE_VALUE) CloseHandle(h);
  h = nullptr;
}

// A pipe between this program and a started one: this program's end
// (overlapped, not inherited) and the other's (inheritable). `inbound`: this
// program reads.
bool make_pipe(bool inbound, HANDLE& mine, HANDLE& theirs) {
  static std::atomic<unsigned> count{0};
  unsigned char random[8] = {};
  random_bytes(random, sizeof random);
  std::wstring name = L"\\\\.\\pipe\\prumo-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                      std::to_wstring(++count) + L"-";
  for (const unsigned char b : random) name += L"0123456789abcdef"[b >> 4], name += L"0123456789abcdef"[b & 15];
  // One instance, made here first: nobody else can take the name before the
  // other end is opened just below.
  mine = CreateNamedPipeW(name.c_str(),
                          (inbound ? PIPE_ACCESS_INBOUND : PIPE_ACCESS_OUTBOUND) | FILE_FLAG_OVERLAPPED |
                              FILE_FLAG_FIRST_PIPE_INSTANCE,
                          PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS, 1,
                          64 * 1024, 64 * 1024, 0, nullptr);
  if (mine == INVALID_HANDLE_VALUE) {
    mine = nullptr;
    return false;
  }
  SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
  theirs = CreateFileW(name.c_str(), inbound ? GENERIC_WRITE : GENERIC_READ | FILE_WRITE_ATTRIBUTES, 0, &inherited,
                       OPEN_EXISTING, 0, nullptr);
  if (theirs == INVALID_HANDLE_VALUE) {
    theirs = nullptr;
    close(mine);
    return false;
  }
  return true;
}

// The job that holds one started program and its limits.
HANDLE make_job(const ProcessLimits& limits) {
  HANDLE job = CreateJobObjectW(nullptr, nullptr);
  if (job == nullptr) return nullptr;
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION info{};
  DWORD flags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE | JOB_OBJECT_LIMIT_DIE_ON_UNHANDLED_EXCEPTION;
  if (limits.address_space != 0) {
    // The memory it may commit: Windows limits that, not the address space.
    flags |= JOB_OBJECT_LIMIT_PROCESS_MEMORY;
    info.ProcessMemoryLimit = static_cast<SIZE_T>(limits.address_space);
  }
  if (limits.cpu_seconds > 0) {
    // In 100-nanosecond units, of its time in user mode; the system ends it
    // when it has used that.
    flags |= JOB_OBJECT_LIMIT_PROCESS_TIME;
    info.BasicLimitInformation.PerProcessUserTimeLimit.QuadPart = static_cast<LONGLONG>(limits.cpu_seconds) * 10000000;
  }
  info.BasicLimitInformation.LimitFlags = flags;
  if (!SetInformationJobObject(job, JobObjectExtendedLimitInformation, &info, sizeof info)) {
    CloseHandle(job);
    return nullptr;
  }
  return job;
}

// The processor time a process used, in user mode and in all.
struct CpuTime {
  double user = 0, all = 0;
};
CpuTime cpu_time_of(HANDLE process) {
  FILETIME created, ended, kernel, user;
  if (!GetProcessTimes(process, &created, &ended, &kernel, &user)) return {};
  const auto seconds = [](const FILETIME& t) {
    return static_cast<double>((static_cast<std::uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime) * 1e-7;
  };
  return {seconds(user), seconds(kernel) + seconds(user)};
}

}  // namespace

std::optional<StartedProcess> start_copy_of_program(const ProcessStart& start) {
  const std::filesystem::path program = executable_path();
  if (program.empty()) return std::nullopt;
  std::wstring line;
  for (const std::string& a : start.arguments) append_quoted(line, windows::wide(a));

  HANDLE keys = nullptr, keys_theirs = nullptr, screens = nullptr, screens_theirs = nullptr;
  HANDLE none = nullptr, messages = nullptr, job = nullptr;
  const auto cleanup = [&] {
    for (HANDLE* h : {&keys, &keys_theirs, &screens, &screens_theirs, &none, &messages, &job}) close(*h);
  };
  SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
  if (start.piped) {
    if (!make_pipe(false, keys, keys_theirs) || !make_pipe(true, screens, screens_theirs)) {
      cleanup();
      return std::nullopt;
    }
  } else {
    // No keys (its standard input is empty) and its screens thrown away.
    none = CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited,
                       OPEN_EXISTING, 0, nullptr);
    if (none == INVALID_HANDLE_VALUE) {
      none = nullptr;
      cleanup();
      return std::nullopt;
    }
  }
  messages = CreateFileW(windows::wide(start.messages).c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherited,
                         CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (messages == INVALID_HANDLE_VALUE) messages = nullptr;
  job = make_job(start.limits);
  if (job == nullptr) {
    cleanup();
    return std::nullopt;
  }

  // The three standard handles are the only ones it inherits.
  STARTUPINFOEXW info{};
  info.StartupInfo.cb = sizeof info;
  info.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
  info.StartupInfo.hStdInput = start.piped ? keys_theirs : none;
  info.StartupInfo.hStdOutput = start.piped ? screens_theirs : none;
  info.StartupInfo.hStdError = messages != nullptr ? messages : none;
  HANDLE handed[3];
  DWORD count = 0;
  for (HANDLE h : {info.StartupInfo.hStdInput, info.StartupInfo.hStdOutput, info.StartupInfo.hStdError}) {
    bool listed = h == nullptr;
    for (DWORD k = 0; k < count; ++k) listed = listed || handed[k] == h;
    if (!listed) handed[count++] = h;
  }
  SIZE_T size = 0;
  InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
  std::vector<unsigned char> attributes(size);
  info.lpAttributeList = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(attributes.data());
  if (!InitializeProcThreadAttributeList(info.lpAttributeList, 1, 0, &size) ||
      !UpdateProcThreadAttribute(info.lpAttributeList, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, handed,
                                 count * sizeof(HANDLE), nullptr, nullptr)) {
    cleanup();
    return std::nullopt;
  }

  // Suspended until it is in its job; in a process group of its own and
  // with no console, so that the events of this program's console (a
  // Ctrl-C) do not reach it: this program ends it itself.
  PROCESS_INFORMATION started{};
  const std::wstring folder = windows::wide(start.folder);
  const BOOL made = CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, TRUE,
                                   EXTENDED_STARTUPINFO_PRESENT | CREATE_SUSPENDED | CREATE_NEW_PROCESS_GROUP |
                                       DETACHED_PROCESS,
                                   nullptr, folder.c_str(), &info.StartupInfo, &started);
  DeleteProcThreadAttributeList(info.lpAttributeList);
  if (!made) {
    cleanup();
    return std::nullopt;
  }
  if (!AssignProcessToJobObject(job, started.hProcess)) {
    TerminateProcess(started.hProcess, kKilledStatus);
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    cleanup();
    return std::nullopt;
  }
  ResumeThread(started.hThread);
  CloseHandle(started.hThread);
  for (HANDLE* h : {&keys_theirs, &screens_theirs, &none, &messages}) close(*h);

  const ProcessId id{static_cast<std::int64_t>(started.dwProcessId)};
  g_children[id.value] = Child{started.hProcess, job, start.limits.cpu_seconds, false};
  if (!start.piped) return StartedProcess{id};
  return StartedProcess{id, reinterpret_cast<PipeHandle>(keys), reinterpret_cast<PipeHandle>(screens)};
}

std::optional<ProcessEnd> process_end(ProcessId id) {
  const auto it = g_children.find(id.value);
  if (it == g_children.end()) return ProcessEnd{};
  Child& child = it->second;
  if (WaitForSingleObject(child.process, 0) != WAIT_OBJECT_0) return std::nullopt;
  DWORD status = 0;
  GetExitCodeProcess(child.process, &status);
  ProcessEnd end;
  const CpuTime used = cpu_time_of(child.process);
  end.cpu_seconds = used.all;
  end.code = static_cast<int>(status);
  if (child.killed) {
    end.kind = ProcessEnd::kKilled;
  } else if (child.cpu_seconds > 0 && used.user >= static_cast<double>(child.cpu_seconds)) {
    // Its processor time used up: the job ended it.
    end.kind = ProcessEnd::kCpuLimit;
  } else if (status >= 0xC0000000u) {
    // An exception it did not handle (the job ends it): its code.
    end.kind = ProcessEnd::kSignal;
  } else if (status > 128 && status < 128 + NSIG) {
    // Ended as if by a signal: the program's own handlers end it so
    // (platform/signals.h's raise_again), 128 and the signal's number.
    end.code = static_cast<int>(status) - 128;
    end.kind = end.code == SIGINT || end.code == SIGTERM || end.code == SIGBREAK ? ProcessEnd::kTerminated
                                                                                 : ProcessEnd::kSignal;
  }
  CloseHandle(child.process);
  CloseHandle(child.job);
  g_children.erase(it);
  return end;
}

void wait_for_end(ProcessId id) {
  const auto it = g_children.find(id.value);
  if (it == g_children.end()) return;
  WaitForSingleObject(it->second.process, INFINITE);
  process_end(id);
}

void kill_process(ProcessId id) {
  const auto it = g_children.find(id.value);
  if (it == g_children.end()) return;
  if (TerminateProcess(it->second.process, kKilledStatus)) it->second.killed = true;
}

// The request a started program honours on Windows is the end of its
// standard input, which its caller closes (the session then ends as at an
// interruption, its files completed); there is no signal to add to it.
void terminate_process(ProcessId) {}

std::int64_t own_process_number() { return GetCurrentProcessId(); }

// A process another user runs cannot be opened, but exists; one that has
// ended may still be opened while a handle to it is held somewhere.
bool process_exists(std::int64_t number) {
  if (number <= 0 || number > 0xFFFFFFFF) return false;
  HANDLE h = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(number));
  if (h == nullptr) return GetLastError() == ERROR_ACCESS_DENIED;
  DWORD status = 0;
  const bool running = GetExitCodeProcess(h, &status) && status == STILL_ACTIVE;
  CloseHandle(h);
  return running;
}

// Windows has no limit of open handles to raise.
void raise_open_file_limit(std::uint64_t) {}

}  // namespace platform
