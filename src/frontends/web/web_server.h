// The web server (prumo --web [ADDRESS:]PORT): the program in a browser.
//
// The server answers HTTP with its own page, script and style sheet, and the
// session's files; a WebSocket connection to /sessao is one session: a fresh
// run of the program in its own process (prumo --sessao, see web_session.h),
// with limits on memory, processor time and idle time, and its files in a
// private folder removed when the connection ends. The protocol is described
// in docs/web-protocol.md.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>


namespace frontends::web {

// A file a web session writes, through one option of the program, and how
// it is offered for download. A download with `last_in_folder` names a
// folder: the newest file in it with the download name's extension is
// offered (the current drawing). One with `at_end` is a file the program
// writes when it ends: it is offered only once the session's program has
// ended. One with `end_mark` (the memorial, put in place whole at every
// pause and at the end) is offered only when the file is whole, ending with
// it, and not while the server makes it again.
struct Download {
  const char* path = nullptr;      // in the session folder
  const char* download = nullptr;  // the name offered to the browser; none: not offered
  const char* mime = nullptr;
  bool last_in_folder = false;
  bool at_end = false;
  const char* end_mark = nullptr;  // what a whole file ends with (blanks after it aside)
};
// A file of a session with the program's option that writes it, followed by
// its path. The program's table of outputs gives the server these
// (ServerOptions::outputs), in the order they are offered.
struct SessionOutput : Download {
  const char* option = nullptr;
};

// Where to listen (src/program/options.h reads it from the command line).
struct Listen {
  std::string address;  // empty for the loopback addresses
  std::uint16_t port = 0;
  std::string error;    // why the text could not be read, empty when it was
};

// What the command line tells the server.
struct ServerOptions {
  Listen listen;
  std::string token_file;                   // empty: none given
  std::size_t max_sessions = 32;
  std::uint64_t memory_bytes = 1ull << 30;  // address space of a session
  long cpu_seconds = 600;                   // processor time of a session
  long idle_seconds = 1800;                 // without a key
  std::size_t max_per_address = 64;         // connections at once from one address
  std::vector<std::string> allowed_hosts;   // further names of the Host header ("*": any)
  std::vector<SessionOutput> outputs;       // what a session writes and offers
};

// Runs the server until SIGINT or SIGTERM; the exit status.
int server_main(const ServerOptions& options);

}  // namespace frontends::web
