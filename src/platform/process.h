// Programs this one starts: a fresh copy of itself with other arguments,
// kept within limits and joined to this one by pipes, as the web server
// runs each of its sessions.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// A started program, until its end has been collected; the default value
// names none.
struct ProcessId {
  std::int64_t value = -1;
  friend auto operator<=>(const ProcessId&, const ProcessId&) = default;
};

// The system's handle of one end of a pipe, as an event loop's stream takes
// it. The owner closes it (the event loop's stream, once given it).
using PipeHandle = std::intptr_t;

// What a started program may take. On Windows, where a job object holds
// the limits, the memory is what it may commit, the processor time ends it
// at once, and the size of its files is not limited.
struct ProcessLimits {
  std::uint64_t address_space = 0;  // bytes of memory it may map; 0: no limit
  long cpu_seconds = 0;             // processor time; it is killed 5 s later if it goes on
  std::uint64_t file_bytes = 0;     // the largest file it may write
  // ... and it never writes a core file (nor, on Windows, waits on an error
  // dialogue); nor does it outlive this program on Windows.
};

struct ProcessStart {
  std::vector<std::string> arguments;  // arguments[0] is the name it is given
  std::string folder;                  // its working folder
  std::string messages;                // a file (made new) for its standard error
  // False: no pipes; it reads no keys (its standard input is empty) and its
  // standard output is thrown away.
  bool piped = true;
  ProcessLimits limits;
};

struct StartedProcess {
  ProcessId id;
  PipeHandle input = -1;   // written here: the program's standard input
  PipeHandle output = -1;  // read here: the program's standard output
};

// Starts the running executable again as a new program with `start`'s
// arguments, in a process group of its own (a Ctrl-C at this program's
// terminal does not reach it), with the default handling of every signal
// and none of this program's other files open. Nothing when it cannot be
// started.
std::optional<StartedProcess> start_copy_of_program(const ProcessStart& start);

// How a program ended.
struct ProcessEnd {
  enum Kind {
    kExited,       // `code` is its exit status
    kCpuLimit,     // past its processor time
    kFileLimit,    // it wrote past its largest file
    kKilled,       // by kill_process, by another program, or past the grace after its processor time
    kTerminated,   // asked to end (a termination, a hang-up, an interrupt) and ended by that signal
    kSignal,       // by another signal, whose number is `code`
  } kind = kExited;
  int code = 0;
  double cpu_seconds = 0;  // the processor time it used
};

// The end of a started program once it has ended, without waiting; nothing
// while it still runs. A program whose end was already collected, or that
// was never started by this one, is told as having exited with status 0.
std::optional<ProcessEnd> process_end(ProcessId id);

// Waits for a started program to end and collects its end.
void wait_for_end(ProcessId id);

// Ends a started program at once; it cannot refuse.
void kill_process(ProcessId id);

// Asks a started program to end (a termination request): it may finish its
// files first, and ends by itself. The caller closes the program's standard
// input first: on Windows that end of its keys is the whole request.
void terminate_process(ProcessId id);

// This program's process number, as the system shows it.
std::int64_t own_process_number();

// Whether a process of that number exists now (any program, anyone's).
bool process_exists(std::int64_t number);

// Raises this program's limit of open files (sockets and pipes included) to
// `wanted`, or as far toward it as the system allows.
void raise_open_file_limit(std::uint64_t wanted);

}  // namespace platform
