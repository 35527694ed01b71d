// The web server's HTTP server and what its session relays share with it:
// the settings and fixed limits, the log, the places counted against an
// address, the key rate of a session's WebSocket and the server itself
// (http_server.cpp). Included by the HTTP server and the session relay only.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>  // before Asio, whose 1.74 headers use std::exchange without it
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <vector>

#include "frontends/web/web_server.h"
#include "platform/process.h"

namespace frontends::web {

namespace net = boost::asio;
namespace beast = boost::beast;
using tcp = net::ip::tcp;

class SessionRelay;

struct Settings : ServerOptions {
  std::string token;               // empty: none asked for
  std::vector<std::string> names;  // the names the Host header may give besides the addresses
  // Fixed limits of the protocol.
  static constexpr std::size_t kHeaderLimit = 8 * 1024;
  static constexpr std::size_t kBodyLimit = 1024;
  static constexpr std::size_t kKeyMessageMax = 1024;
  static constexpr std::size_t kMaxConnections = 1000;      // HTTP connections at once
  static constexpr std::size_t kUnfinishedPerAddress = 16;  // requests not read whole, from one address
  static constexpr std::size_t kDownloadsPerAddress = 8;    // downloads at once to one address
  static constexpr std::chrono::seconds kHeaderTime{5};     // for the request line and headers
  static constexpr std::chrono::seconds kBodyTime{5};       // then for the body
  static constexpr std::chrono::seconds kStallTime{30};     // a reply the client takes nothing of
  static constexpr std::size_t kKeysPerSecond = 400;        // bytes of frames, sustained
  static constexpr std::size_t kKeyBurst = 4000;            // pasted at once
  static constexpr std::size_t kKeysQueued = 64 * 1024;     // not yet taken by the program
  static constexpr std::chrono::seconds kGrace{5};  // a program asked to end has this long before it is killed
};

// One line of the log on standard error, whole; with the time, for log_line.
void write_line(const std::string& line);
void log_line(const std::string& text);

// 32 random hexadecimal digits (a session's identifier, a token).
std::string random_token();

// One place counted against an address (a connection, a request not yet
// read whole, a download), given back when destroyed.
class Place {
 public:
  Place(std::map<std::string, std::size_t>& counts, std::string address)
      : counts_(counts), address_(std::move(address)) {
    ++counts_[address_];
  }
  ~Place() {
    const auto it = counts_.find(address_);
    if (--it->second == 0) counts_.erase(it);
  }
  Place(const Place&) = delete;
  Place& operator=(const Place&) = delete;

 private:
  std::map<std::string, std::size_t>& counts_;
  std::string address_;
};

// The key rate of a session, as the stream under its WebSocket reads: the
// bytes of every frame the page sends (an empty frame, a ping, a close cost
// their headers), kKeysPerSecond a second after a burst of kKeyBurst. Past
// it the stream reads nothing more until the next second's share, so a
// flood (or a long paste) is slowed down, not lost, and the connection's own
// flow control holds the rest back.
class KeyRate {
 public:
  // Keys have arrived faster than the rate and wait to be read.
  bool holding_back() const noexcept { return tokens_ == 0; }

 private:
  friend class beast::rate_policy_access;
  std::size_t available_read_bytes() const noexcept { return tokens_; }
  std::size_t available_write_bytes() const noexcept { return std::numeric_limits<std::size_t>::max(); }
  void transfer_read_bytes(std::size_t n) noexcept { tokens_ -= std::min(n, tokens_); }
  void transfer_write_bytes(std::size_t) noexcept {}
  void on_timer() noexcept { tokens_ = std::min(Settings::kKeyBurst, tokens_ + Settings::kKeysPerSecond); }
  std::size_t tokens_ = Settings::kKeyBurst;
};
using SessionStream = beast::basic_stream<tcp, net::any_io_executor, KeyRate>;

// The server: its listening sockets, its sessions and their processes, the
// places counted against each address.
class Server {
 public:
  explicit Server(Settings s);

  int run();

  net::io_context& io() { return io_; }
  const Settings& settings() const { return settings_; }
  const std::string& font() const { return font_; }
  std::size_t connections = 0;

  // Full when every program place is taken, or when ended sessions kept open
  // for their downloads are too many besides.
  bool full() const {
    return children_.size() >= settings_.max_sessions || sessions_.size() >= 2 * settings_.max_sessions ||
           stopping_;
  }
  bool stopping() const { return stopping_; }

  // A session relay started (its number in the log), ended, or found by
  // its identifier.
  int add(const std::shared_ptr<SessionRelay>& s);
  void remove(const SessionRelay& s);
  std::shared_ptr<SessionRelay> find(const std::string& id) const;
  void child(platform::ProcessId pid, bool alive) {
    if (alive) children_.insert(pid);
    else children_.erase(pid);
  }
  // The places counted against each address: connections (the sessions'
  // included), requests not read whole, downloads.
  std::map<std::string, std::size_t> connected, unfinished, downloading;
  static std::size_t count(const std::map<std::string, std::size_t>& counts, const std::string& address) {
    const auto it = counts.find(address);
    return it == counts.end() ? 0 : it->second;
  }

 private:
  bool listen(const net::ip::address& addr, std::uint16_t& port);
  void accept(tcp::acceptor& a);
  void remove_stale_folders();
  void stop();

  Settings settings_;
  net::io_context io_;
  std::vector<std::unique_ptr<tcp::acceptor>> acceptors_;
  net::signal_set signals_;
  net::steady_timer stop_timer_;
  std::string font_;
  std::map<std::string, std::weak_ptr<SessionRelay>> sessions_;
  std::set<std::string> folders_;
  std::set<platform::ProcessId> children_;
  int started_ = 0;
  bool stopping_ = false;
};

}  // namespace frontends::web
