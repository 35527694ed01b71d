// The session relay: one session of the web server, between the browser's
// WebSocket and the session's program (prumo --sessao, whose front end is
// web_session.h's SessionFrontEnd at the pipes' other end). It starts the
// program in its own folder with its limits, relays the keys to it (within
// the key rate) and its frames to the browser with the downloads offered
// now, ends it on a limit, the browser's going or the server's end, makes
// its memorial again from the key record when it died, and removes the
// folder once the connection is gone.
#pragma once

#include <array>
#include <utility>  // before Asio, whose 1.74 headers use std::exchange without it
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "frontends/web/http_server.h"
#include "outputs/memorial_heading.h"
#include "platform/process.h"

namespace frontends::web {

// The event loop's stream over one end of a pipe to a session's program
// (platform/process.h's PipeHandle): a file descriptor on POSIX systems, an
// overlapped handle on Windows.
#if defined(BOOST_ASIO_HAS_WINDOWS_STREAM_HANDLE)
using PipeStream = net::windows::stream_handle;
#else
using PipeStream = net::posix::stream_descriptor;
#endif

class SessionRelay : public std::enable_shared_from_this<SessionRelay> {
 public:
  // `heading` the memorial's header that the page's form gave, or
  // `heading_fault` why it cannot be taken (the session is then refused).
  SessionRelay(Server& server, tcp::socket socket, std::string address, std::unique_ptr<Place> place,
               outputs::MemorialHeading heading, std::string heading_fault);
  void accept(beast::http::request<beast::http::string_body> req);
  // Ends the program (when it still runs) and says why; the connection
  // stays open for the downloads until the browser closes it, unless
  // `close` asks to close it too.
  void end(const std::string& why, bool close);
  const std::string& id() const { return id_; }
  const std::string& folder() const { return folder_; }
  // The file of row `row` of the session's outputs that a download sends now, or
  // empty when it is not offered.
  std::string offered(std::size_t row) const;

 private:
  void start();
  bool spawn();
  void read_keys();
  void on_keys(beast::error_code ec, std::size_t n);
  void write_keys();
  void read_frame_length();
  void read_frame(std::size_t length);
  void child_gone();
  void reap(int tries);
  void stop_program();
  void program_ended(const platform::ProcessEnd& end);
  void rebuild_memorial();
  void watch_rebuild();
  void watch_client();
  void arm_idle();
  void send(std::shared_ptr<std::string> msg);
  void write_next();
  void close_socket();
  void finish();
  std::string downloads_message() const;
  std::size_t output_row(std::string_view option) const;
  // Whether the session has that output (a build without the memorial
  // offers no --pdf).
  bool has_output(std::string_view option) const;
  const SessionOutput& output_of(std::string_view option) const;
  std::string path_of(std::string_view option) const;
  void add_heading(std::vector<std::string>& arguments) const;

  Server& server_;
  beast::websocket::stream<SessionStream> ws_;
  std::string address_, id_, folder_;
  std::unique_ptr<Place> place_;  // among its address's connections
  outputs::MemorialHeading heading_;
  std::string heading_fault_;
  int number_ = 0;
  platform::ProcessId pid_, rebuild_;
  PipeStream to_child_, from_child_;
  beast::flat_buffer in_;
  std::string keys_;            // waiting to be written to the program
  std::string keys_writing_;    // being written
  std::array<std::uint8_t, 4> length_{};
  std::vector<std::uint8_t> frame_;
  std::deque<std::shared_ptr<std::string>> out_;  // the front one is on its way
  static constexpr std::size_t kBacklog = 64;
  bool writing_ = false;
  net::steady_timer idle_, reaper_, grace_, watch_, rebuild_timer_;
  std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
  bool running_ = false;     // the program's process has not been reaped
  bool asked_to_end_ = false;
  bool ended_ = false;       // the end was told to the browser
  bool rebuilding_ = false;  // the memorial is being made again from the key record
  bool finished_ = false;    // the connection is gone and the folder removed
  bool closing_ = false;
  std::string why_;          // a limit or the server's end, overriding the exit status
  std::set<int> modules_;
};


}  // namespace frontends::web
