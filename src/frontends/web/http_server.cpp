// The web server: HTTP and WebSocket through Boost.Beast on one thread, one
// child process per session.
#include "frontends/web/web_server.h"

#include <algorithm>
#include <utility>  // before Asio, whose 1.74 headers use std::exchange without it
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <charconv>
#include <chrono>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <type_traits>
#include <vector>

#include "console/charset.h"
#include "console/console.h"
#include "console/framebuffer.h"
#include "frontends/web/web_routes.h"
#include "frontends/web/web_session.h"
#include "platform/desktop.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/signals.h"
#include "platform/sockets.h"
#include "platform/system.h"
#include "shell/menu.h"
#include "shell/modules.h"

namespace frontends::web {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = net::ip::tcp;
using namespace std::chrono_literals;

// The event loop's stream over one end of a pipe to a session's program
// (platform/process.h's PipeHandle): a file descriptor on POSIX systems, an
// overlapped handle on Windows.
#if defined(BOOST_ASIO_HAS_WINDOWS_STREAM_HANDLE)
using PipeStream = net::windows::stream_handle;
#else
using PipeStream = net::posix::stream_descriptor;
#endif

// A pipe's handle as the stream takes it: a number, or the system's pointer.
template <class Native>
Native native_pipe(platform::PipeHandle h) {
  if constexpr (std::is_pointer_v<Native>) return reinterpret_cast<Native>(h);
  else return static_cast<Native>(h);
}

namespace {

// ---------------------------------------------------------------------------
// Settings, the log, the script's font table
// ---------------------------------------------------------------------------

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
  static constexpr auto kHeaderTime = 5s;                   // for the request line and headers
  static constexpr auto kBodyTime = 5s;                     // then for the body
  static constexpr auto kStallTime = 30s;                   // a reply the client takes nothing of
  static constexpr std::size_t kKeysPerSecond = 400;        // bytes of frames, sustained
  static constexpr std::size_t kKeyBurst = 4000;            // pasted at once
  static constexpr std::size_t kKeysQueued = 64 * 1024;     // not yet taken by the program
  static constexpr auto kGrace = 5s;  // a program asked to end has this long before it is killed
};
// A file of the session (printer, transcript, a picture) larger than this
// ends the program rather than filling the server's disk.
constexpr std::uint64_t kSessionFileBytes = 64ull << 20;
// AddressSanitizer reserves terabytes of address space for its shadow memory
// and cannot start under a limit of it, so a sanitizer build runs its
// sessions without one.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kLimitAddressSpace = false;
#else
constexpr bool kLimitAddressSpace = true;
#endif

std::string now_text() {
  const std::time_t t = std::time(nullptr);
  const std::tm tm = platform::utc_time(t);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return buf;
}

// One write for each whole line: the sessions' processes log to the same
// stream, and whoever reads the log (a person tailing it, a test waiting for
// the address) never sees half a line or two lines run into each other.
void write_line(const std::string& line) {
  const std::string whole = line + "\n";
  std::cerr.write(whole.data(), static_cast<std::streamsize>(whole.size()));
  std::cerr.flush();
}

void log_line(const std::string& text) { write_line(now_text() + " prumo: " + text); }

// The glyphs of the 256 characters and their Unicode text, as a script, so
// that the page draws text exactly as the program's screen does.
std::string font_script() {
  std::ostringstream js;
  js << "\"use strict\";\nconst PRUMO_FONTE = [";
  for (int c = 0; c < 256; ++c)
    for (std::uint8_t row : console::glyph(static_cast<unsigned char>(c))) js << int(row) << ',';
  js << "];\nconst PRUMO_CP437 = [";
  for (int c = 0; c < 256; ++c) {
    js << '"';
    const std::string u = console::cp437_to_utf8(static_cast<unsigned char>(c));
    // Only the characters a script string cannot hold as they are.
    if (c < 32 || u == "\"" || u == "\\" || u.empty()) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", c < 32 ? c : static_cast<unsigned char>(u[0]));
      js << buf;
    } else {
      js << u;
    }
    js << "\",";
  }
  js << "];\n";
  return js.str();
}

std::string random_token() {
  unsigned char bytes[16];
  if (!platform::random_bytes(bytes, sizeof bytes))
    throw std::runtime_error("sem numeros aleatorios para a chave");
  static const char* hex = "0123456789abcdef";
  std::string s;
  for (unsigned char b : bytes) s += hex[b >> 4], s += hex[b & 15];
  return s;
}

class Server;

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

// ---------------------------------------------------------------------------
// One session: a WebSocket and the program's process
// ---------------------------------------------------------------------------

class Session : public std::enable_shared_from_this<Session> {
 public:
  // `heading` the memorial's header that the page's form gave, or
  // `heading_fault` why it cannot be taken (the session is then refused).
  Session(Server& server, tcp::socket socket, std::string address, std::unique_ptr<Place> place,
          outputs::MemorialHeading heading, std::string heading_fault);
  void accept(http::request<http::string_body> req);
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
  const SessionOutput& output_of(std::string_view option) const;
  std::string path_of(std::string_view option) const;
  void add_heading(std::vector<std::string>& arguments) const;

  Server& server_;
  websocket::stream<SessionStream> ws_;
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

// ---------------------------------------------------------------------------
// One HTTP connection
// ---------------------------------------------------------------------------

class HttpConnection : public std::enable_shared_from_this<HttpConnection> {
 public:
  HttpConnection(Server& server, tcp::socket socket, std::string address);
  ~HttpConnection();
  void start() { read(); }

 private:
  void read();
  void on_header(beast::error_code ec);
  void on_read(beast::error_code ec);
  void reply(http::status status, std::string body, std::string_view type, bool keep_alive,
             std::string_view disposition = {});
  void download(const std::string& path, const SessionOutput& o, bool keep_alive);
  struct FileReply;
  void send_file(std::shared_ptr<FileReply> f, bool keep_alive);
  void handle(http::request<http::string_body>&& req);

  Server& server_;
  beast::tcp_stream stream_;
  beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::string_body>> parser_;
  std::string address_;
  std::unique_ptr<Place> place_;       // among its address's connections
  std::unique_ptr<Place> unfinished_;  // while its request is not read whole
};

// ---------------------------------------------------------------------------
// The server
// ---------------------------------------------------------------------------

class Server {
 public:
  explicit Server(Settings s) : settings_(std::move(s)), signals_(io_, SIGINT, SIGTERM), stop_timer_(io_) {
    font_ = font_script();
  }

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

  int add(const std::shared_ptr<Session>& s) {
    sessions_[s->id()] = s;
    folders_.insert(s->folder());
    return ++started_;
  }
  void remove(const Session& s) {
    sessions_.erase(s.id());
    folders_.erase(s.folder());
    if (stopping_ && sessions_.empty()) io_.stop();
  }
  std::shared_ptr<Session> find(const std::string& id) const {
    const auto it = sessions_.find(id);
    return it == sessions_.end() ? nullptr : it->second.lock();
  }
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
  std::map<std::string, std::weak_ptr<Session>> sessions_;
  std::set<std::string> folders_;
  std::set<platform::ProcessId> children_;
  int started_ = 0;
  bool stopping_ = false;
};

bool Server::listen(const net::ip::address& addr, std::uint16_t& port) {
  auto a = std::make_unique<tcp::acceptor>(io_);
  beast::error_code ec;
  const tcp::endpoint ep(addr, port);
  a->open(ep.protocol(), ec);
  if (!ec) a->set_option(net::socket_base::reuse_address(true), ec);
  // ::1 beside 127.0.0.1 takes IPv6 only; "::" given alone takes both.
  if (!ec && addr.is_v6()) a->set_option(net::ip::v6_only(addr.is_loopback()), ec);
  if (!ec) a->bind(ep, ec);
  if (!ec) a->listen(net::socket_base::max_listen_connections, ec);
  if (ec) {
    std::cerr << "prumo: nao foi possivel escutar em " << addr.to_string() << " porta " << port
              << ": " << ec.message() << "\n";
    return false;
  }
  port = a->local_endpoint().port();
  accept(*a);
  acceptors_.push_back(std::move(a));
  return true;
}

void Server::accept(tcp::acceptor& a) {
  a.async_accept([this, &a](beast::error_code ec, tcp::socket socket) {
    if (ec == net::error::operation_aborted || stopping_) return;
    if (ec) {
      // Out of file descriptors or a passing fault: try again shortly
      // rather than at once, which would only spin.
      auto pause = std::make_shared<net::steady_timer>(io_, 100ms);
      pause->async_wait([this, &a, pause](beast::error_code e) {
        if (!e && !stopping_) accept(a);
      });
      return;
    }
    const auto ep = socket.remote_endpoint(ec);
    const std::string address = ec ? "?" : ep.address().to_string();
    // Too many at once, or too many from this address, or too many of its
    // requests still arriving: the newest is closed at once, so that one
    // client cannot take the places of the others.
    if (connections >= Settings::kMaxConnections ||
        count(connected, address) >= settings_.max_per_address ||
        count(unfinished, address) >= Settings::kUnfinishedPerAddress) {
      socket.close(ec);
    } else {
      std::make_shared<HttpConnection>(*this, std::move(socket), address)->start();
    }
    accept(a);
  });
}

// A session folder is named after its server's process (prumo-sessao-N-...):
// the folders of a server that is no longer running (killed before it could
// remove them) are removed by the next one. A folder whose server still runs,
// or that is not named so, is left.
void Server::remove_stale_folders() {
  const std::string start = "prumo-sessao-";
  std::size_t removed = 0;
  for (const std::string& path : platform::own_private_folders(start)) {
    const std::string name = platform::file_path(path).filename().string();
    const std::string rest = name.substr(start.size());
    const auto dash = rest.find('-');
    if (dash == 0 || dash == std::string::npos ||
        !std::all_of(rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(dash),
                     [](char c) { return c >= '0' && c <= '9'; }) || dash > 18)
      continue;
    const std::int64_t owner = std::stoll(rest.substr(0, dash));
    if (owner == platform::own_process_number() || platform::process_exists(owner)) continue;
    std::error_code ec;
    std::filesystem::remove_all(platform::file_path(path), ec);
    if (!ec) ++removed;
  }
  if (removed > 0)
    log_line(std::to_string(removed) + " pastas de sessoes de um servidor anterior removidas");
}

int Server::run() {
  remove_stale_folders();
  std::uint16_t port = settings_.listen.port;
  std::string host;
  if (settings_.listen.address.empty()) {
    // The loopback addresses only: IPv4 first (it fixes a chosen port), then
    // IPv6 on the same port when the machine has it.
    if (!listen(net::ip::make_address("127.0.0.1"), port)) return shell::kExitCannotStart;
    if (!listen(net::ip::make_address("::1"), port)) std::cerr << "prumo: seguindo sem ::1\n";
    host = "127.0.0.1";
  } else {
    beast::error_code ec;
    const auto addr = net::ip::make_address(settings_.listen.address, ec);
    if (ec) {
      std::cerr << "prumo: endereco invalido: " << settings_.listen.address << "\n";
      return shell::kExitCannotStart;
    }
    if (!listen(addr, port)) return shell::kExitCannotStart;
    host = addr.is_v6() ? "[" + addr.to_string() + "]" : addr.to_string();
    if (addr.is_unspecified()) {
      // The address printed is the machine's name: the Host header may give it.
      if (const std::string name = platform::host_name(); !name.empty()) {
        host = name;
        settings_.names.push_back(name);
      }
    }
  }
  const std::string address = "http://" + host + ":" + std::to_string(port) + "/" + query_of(settings_.token);
  write_line("prumo: servindo em " + address);
  // Where the system has a desktop's default browser to hand it to (Windows),
  // the page is opened there.
  platform::open_in_browser(address);

  signals_.async_wait([this](beast::error_code ec, int) {
    if (!ec) stop();
  });
  io_.run();

  // Whatever is left once the loop has stopped: no process and no folder
  // outlives the server.
  for (const platform::ProcessId pid : children_) {
    platform::kill_process(pid);
    platform::wait_for_end(pid);
  }
  for (const std::string& f : folders_) {
    std::error_code ec;
    std::filesystem::remove_all(platform::file_path(f), ec);
  }
  log_line("servidor encerrado");
  return shell::kExitNormal;
}

void Server::stop() {
  stopping_ = true;
  for (auto& a : acceptors_) {
    beast::error_code ec;
    a->close(ec);
  }
  log_line("encerrando: " + std::to_string(sessions_.size()) + " sessoes abertas");
  if (sessions_.empty()) {
    io_.stop();
    return;
  }
  const auto open = sessions_;
  for (const auto& [id, weak] : open)
    if (auto s = weak.lock()) s->end("servidor encerrado", true);
  // Sessions whose programs have not ended in their grace time are killed
  // as the loop stops.
  stop_timer_.expires_after(Settings::kGrace + 1s);
  stop_timer_.async_wait([this](beast::error_code ec) {
    if (!ec) io_.stop();
  });
}

// The newest file of a folder whose name ends as `download` does (its
// extension): the last drawing written. Empty when there is none.
std::string last_file(const std::string& folder, std::string_view download) {
  const std::string ext = std::filesystem::path(download).extension().string();
  std::error_code ec;
  std::string best;
  std::filesystem::file_time_type best_time{};
  for (const auto& e : std::filesystem::directory_iterator(platform::file_path(folder), ec)) {
    if (!e.is_regular_file(ec) || e.path().extension() != ext) continue;
    const auto t = e.last_write_time(ec);
    // Files written within the clock's resolution: the later name is the
    // newer (prumo-K counts up: a longer name, or the same length and later).
    // The pictures' names are plain letters and digits, the same text in
    // every encoding of the system's names.
    const std::string name = folder + "/" + e.path().filename().string();
    const bool later_name = name.size() > best.size() || (name.size() == best.size() && name > best);
    if (best.empty() || t > best_time || (t == best_time && later_name)) {
      best = name;
      best_time = t;
    }
  }
  return best;
}

// ---------------------------------------------------------------------------
// HTTP
// ---------------------------------------------------------------------------

HttpConnection::HttpConnection(Server& server, tcp::socket socket, std::string address)
    : server_(server),
      stream_(std::move(socket)),
      address_(std::move(address)),
      place_(std::make_unique<Place>(server.connected, address_)) {
  ++server_.connections;
}

HttpConnection::~HttpConnection() { --server_.connections; }

void HttpConnection::read() {
  parser_.emplace();
  parser_->header_limit(Settings::kHeaderLimit);
  parser_->body_limit(Settings::kBodyLimit);
  if (!unfinished_) unfinished_ = std::make_unique<Place>(server_.unfinished, address_);
  // The request line and headers must arrive within a short time, the first
  // byte included (a connection kept open between requests waits no longer).
  stream_.expires_after(Settings::kHeaderTime);
  http::async_read_header(stream_, buffer_, *parser_,
                          [self = shared_from_this()](beast::error_code ec, std::size_t) { self->on_header(ec); });
}

void HttpConnection::on_header(beast::error_code ec) {
  if (ec || parser_->is_done()) {
    on_read(ec);
    return;
  }
  stream_.expires_after(Settings::kBodyTime);
  http::async_read(stream_, buffer_, *parser_,
                   [self = shared_from_this()](beast::error_code e, std::size_t) { self->on_read(e); });
}

void HttpConnection::on_read(beast::error_code ec) {
  unfinished_.reset();
  if (ec == http::error::end_of_stream || ec == beast::error::timeout ||
      ec == net::error::operation_aborted || ec == net::error::connection_reset || ec == net::error::eof)
    return;  // gone or silent: nothing to answer
  if (ec == http::error::header_limit) {
    reply(http::status::request_header_fields_too_large, "cabecalho grande demais\n", "text/plain", false);
    return;
  }
  if (ec == http::error::body_limit) {
    reply(http::status::payload_too_large, "corpo grande demais\n", "text/plain", false);
    return;
  }
  if (ec) {
    reply(http::status::bad_request, "pedido invalido\n", "text/plain", false);
    return;
  }
  handle(parser_->release());
}

// The headers every answer carries.
template <class Body>
void common_headers(http::response<Body>& res, std::string_view type, bool keep_alive,
                    std::string_view disposition) {
  res.set(http::field::server, "prumo");
  res.set(http::field::content_type, std::string(type));
  res.set(http::field::cache_control, "no-store");
  res.set("Content-Security-Policy",
          "default-src 'none'; script-src 'self'; style-src 'self'; connect-src 'self'; "
          "img-src 'self'; base-uri 'none'; form-action 'none'; frame-ancestors 'none'");
  res.set("X-Content-Type-Options", "nosniff");
  res.set("Referrer-Policy", "no-referrer");
  if (!disposition.empty()) res.set(http::field::content_disposition, std::string(disposition));
  res.keep_alive(keep_alive);
}

void HttpConnection::reply(http::status status, std::string body, std::string_view type,
                           bool keep_alive, std::string_view disposition) {
  auto res = std::make_shared<http::response<http::string_body>>(status, 11);
  common_headers(*res, type, keep_alive, disposition);
  if (status == http::status::too_many_requests) res->set(http::field::retry_after, "2");
  res->body() = std::move(body);
  res->prepare_payload();
  stream_.expires_after(Settings::kStallTime);
  http::async_write(stream_, *res, [self = shared_from_this(), res, keep_alive](beast::error_code ec, std::size_t) {
    if (ec || !keep_alive) {
      beast::error_code ignored;
      self->stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
      return;
    }
    self->read();
  });
}

// A file sent from the disk in pieces as the client takes them: the server
// holds one piece of it at a time, never the whole file.
struct HttpConnection::FileReply {
  explicit FileReply(std::unique_ptr<Place> p) : place(std::move(p)) {}
  http::response<http::file_body> res;
  std::optional<http::response_serializer<http::file_body>> writer;
  std::unique_ptr<Place> place;  // among its address's downloads
};

void HttpConnection::download(const std::string& path, const SessionOutput& o, bool keep_alive) {
  auto f = std::make_shared<FileReply>(std::make_unique<Place>(server_.downloading, address_));
  beast::error_code ec;
  f->res.body().open(path.c_str(), beast::file_mode::scan, ec);
  if (ec) {
    reply(http::status::not_found, file_not_found_page(server_.settings().token), "text/html; charset=utf-8",
          keep_alive);
    return;
  }
  f->res.result(http::status::ok);
  f->res.version(11);
  // A download with no name of its own: the page's link names it (the
  // session's date, module and structure); a bare address saves it under the
  // address's last part, the download name.
  common_headers(f->res, o.mime, keep_alive, "attachment");
  f->res.prepare_payload();
  f->writer.emplace(f->res);
  send_file(std::move(f), keep_alive);
}

void HttpConnection::send_file(std::shared_ptr<FileReply> f, bool keep_alive) {
  // Each piece has its own time: a slow client may take long over a large
  // file, but one that takes nothing for a while is gone.
  stream_.expires_after(Settings::kStallTime);
  http::async_write_some(stream_, *f->writer,
                         [self = shared_from_this(), f, keep_alive](beast::error_code ec, std::size_t) {
                           if (!ec && !f->writer->is_done()) {
                             self->send_file(f, keep_alive);
                             return;
                           }
                           if (ec || !keep_alive) {
                             beast::error_code ignored;
                             self->stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
                             return;
                           }
                           self->read();
                         });
}

void HttpConnection::handle(http::request<http::string_body>&& req) {
  const auto header = [&](http::field f) {
    const auto v = req[f];
    return std::string_view(v.data(), v.size());
  };
  Request request;
  request.get = req.method() == http::verb::get;
  request.target = std::string_view(req.target().data(), req.target().size());
  request.host = header(http::field::host);
  request.origin = header(http::field::origin);
  request.upgrade = websocket::is_upgrade(req);
  request.keep_alive = req.keep_alive();
  const Settings& settings = server_.settings();
  const auto offered = [this](const std::string& session, std::size_t output) {
    const auto s = server_.find(session);
    return s ? s->offered(output) : std::string();
  };
  const ServerState state{settings.names,   settings.token,
                          settings.outputs, server_.full(),
                          server_.font(),   Server::count(server_.downloading, address_),
                          Settings::kDownloadsPerAddress, offered};
  Answer a = answer(request, state);
  switch (a.kind) {
    case Answer::kReply:
      reply(static_cast<http::status>(a.status), std::move(a.body), a.type, a.keep_alive);
      return;
    case Answer::kDownload:
      download(a.path, *a.output, a.keep_alive);
      return;
    case Answer::kSession: {
      stream_.expires_never();
      auto s = std::make_shared<Session>(server_, stream_.release_socket(), address_, std::move(place_),
                                         std::move(a.route.heading), std::move(a.route.heading_fault));
      s->accept(std::move(req));
      return;
    }
  }
}

// ---------------------------------------------------------------------------
// Sessions
// ---------------------------------------------------------------------------

Session::Session(Server& server, tcp::socket socket, std::string address, std::unique_ptr<Place> place,
                 outputs::MemorialHeading heading, std::string heading_fault)
    : server_(server),
      ws_(std::move(socket)),
      address_(std::move(address)),
      place_(std::move(place)),
      heading_(std::move(heading)),
      heading_fault_(std::move(heading_fault)),
      to_child_(server.io()),
      from_child_(server.io()),
      idle_(server.io()),
      reaper_(server.io()),
      grace_(server.io()),
      watch_(server.io()),
      rebuild_timer_(server.io()) {}

void Session::accept(http::request<http::string_body> req) {
  ws_.read_message_max(Settings::kKeyMessageMax);
  auto timeouts = websocket::stream_base::timeout::suggested(beast::role_type::server);
  // A browser that vanished without closing (a machine switched off) is
  // found by the pings and its session ended.
  timeouts.idle_timeout = 60s;
  timeouts.keep_alive_pings = true;
  ws_.set_option(timeouts);
  ws_.binary(true);
  ws_.async_accept(req, [self = shared_from_this()](beast::error_code ec) {
    if (!ec) self->start();
  });
}

void Session::start() {
  if (!heading_fault_.empty()) {
    // The page's form checks the same rule: only a page of another making
    // gets here. Said to it, and no program started.
    log_line("sessao recusada, " + address_ + ": " + heading_fault_);
    send(std::make_shared<std::string>("Fdados do memorial recusados: " + heading_fault_));
    closing_ = true;
    return;
  }
  if (server_.full()) {
    // Another session took the last place during the handshake.
    send(std::make_shared<std::string>("Fservidor ocupado"));
    closing_ = true;
    return;
  }
  id_ = random_token();
  std::string error;
  // Named after this server's process, so that a later server knows whose it is.
  const std::optional<std::string> folder = platform::make_private_folder(
      "prumo-sessao-" + std::to_string(platform::own_process_number()) + "-", error);
  if (!folder) {
    log_line("nao foi possivel criar a pasta da sessao: " + error);
    send(std::make_shared<std::string>("Fsem pasta para a sessao"));
    closing_ = true;
    return;
  }
  folder_ = *folder;
  number_ = server_.add(shared_from_this());
  log_line("sessao " + std::to_string(number_) + " iniciada, " + address_);
  if (!spawn()) {
    end("o programa nao iniciou", true);
    return;
  }
  send(std::make_shared<std::string>("S" + id_));
  arm_idle();
  watch_client();
  read_frame_length();
  read_keys();
}

// The row of the session's outputs written through the program's option
// `option`, and that output.
std::size_t Session::output_row(std::string_view option) const {
  const std::vector<SessionOutput>& outputs = server_.settings().outputs;
  std::size_t k = 0;
  while (k + 1 < outputs.size() && outputs[k].option != option) ++k;
  return k;
}

const SessionOutput& Session::output_of(std::string_view option) const {
  return server_.settings().outputs[output_row(option)];
}

std::string Session::path_of(std::string_view option) const {
  return folder_ + "/" + output_of(option).path;
}

// The memorial header's texts as the program's options (--obra TEXT ...),
// each an argument of its own: the program is started with no shell between.
void Session::add_heading(std::vector<std::string>& arguments) const {
  for (const outputs::HeadingField& f : outputs::kHeadingFields)
    if (const std::string& text = heading_.*(f.text); !text.empty()) {
      arguments.push_back(std::string("--") + f.name);
      arguments.push_back(text);
    }
}

bool Session::spawn() {
  // The program: its own process group (a Ctrl-C at the server's terminal
  // reaches the server, which ends the sessions itself), keys on standard
  // input, screens on standard output, messages in the session folder.
  platform::ProcessStart start;
  start.arguments = {"prumo", "--sessao"};
  for (const SessionOutput& o : server_.settings().outputs) {
    start.arguments.push_back(o.option);
    start.arguments.push_back(folder_ + "/" + o.path);
  }
  add_heading(start.arguments);
  start.folder = folder_;
  start.messages = folder_ + "/mensagens.txt";
  const Settings& s = server_.settings();
  start.limits.address_space = kLimitAddressSpace ? s.memory_bytes : 0;
  start.limits.cpu_seconds = s.cpu_seconds;
  start.limits.file_bytes = kSessionFileBytes;
  const std::optional<platform::StartedProcess> child = platform::start_copy_of_program(start);
  if (!child) return false;
  pid_ = child->id;
  running_ = true;
  server_.child(pid_, true);
  to_child_.assign(native_pipe<PipeStream::native_handle_type>(child->input));
  from_child_.assign(native_pipe<PipeStream::native_handle_type>(child->output));
  return true;
}

void Session::arm_idle() {
  idle_.expires_after(std::chrono::seconds(server_.settings().idle_seconds));
  idle_.async_wait([self = shared_from_this()](beast::error_code ec) {
    if (ec) return;
    // Time the key rate holds keys back is not time without keys.
    if (beast::get_lowest_layer(self->ws_).rate_policy().holding_back()) self->arm_idle();
    else self->end("tempo sem teclas esgotado", false);
  });
}

// A browser that has gone is seen at once when its connection's end is read;
// but while the key rate holds its keys back the end waits behind them, so
// the connection is looked at every second as well.
void Session::watch_client() {
  watch_.expires_after(1s);
  watch_.async_wait([self = shared_from_this()](beast::error_code ec) {
    if (ec || self->finished_) return;
    auto& socket = beast::get_lowest_layer(self->ws_).socket();
    if (socket.is_open() && platform::peer_has_closed(socket.native_handle())) {
      // The keys it left unread are dropped with the connection.
      if (!self->ended_) self->end("navegador fechado", false);
      beast::get_lowest_layer(self->ws_).close();
      return;  // the pending read ends with an error, and the session with it
    }
    self->watch_client();
  });
}

void Session::read_keys() {
  ws_.async_read(in_, [self = shared_from_this()](beast::error_code ec, std::size_t n) { self->on_keys(ec, n); });
}

void Session::on_keys(beast::error_code ec, std::size_t) {
  if (ec) {
    // The tab was closed, the connection lost, or a message broke the rules
    // (too long, not WebSocket): the session is over.
    if (!ended_) end("navegador fechado", false);
    finish();
    return;
  }
  const std::string msg = beast::buffers_to_string(in_.data());
  in_.consume(in_.size());
  if (!ended_ && !asked_to_end_) {
    if (keys_.size() + msg.size() > Settings::kKeysQueued) {
      end("teclas demais sem resposta do programa", false);
    } else {
      keys_ += msg;
      if (!msg.empty()) arm_idle();
      write_keys();
    }
  }
  read_keys();
}

void Session::write_keys() {
  if (!keys_writing_.empty() || keys_.empty() || !to_child_.is_open()) return;
  keys_writing_.swap(keys_);
  net::async_write(to_child_, net::buffer(keys_writing_),
                   [self = shared_from_this()](beast::error_code ec, std::size_t) {
                     self->keys_writing_.clear();
                     if (ec) return;  // the program has ended; its end is read from its screens
                     self->write_keys();
                   });
}

void Session::read_frame_length() {
  net::async_read(from_child_, net::buffer(length_), [self = shared_from_this()](beast::error_code ec, std::size_t) {
    if (ec) {
      self->child_gone();
      return;
    }
    const std::size_t n = std::size_t(self->length_[0]) | std::size_t(self->length_[1]) << 8 |
                          std::size_t(self->length_[2]) << 16 | std::size_t(self->length_[3]) << 24;
    if (n == 0 || n > frontends::web::kMaxFrame) {
      self->end("quadro invalido do programa", false);
      self->child_gone();  // nothing more is read from it
      return;
    }
    self->read_frame(n);
  });
}

void Session::read_frame(std::size_t length) {
  frame_.resize(length);
  net::async_read(from_child_, net::buffer(frame_), [self = shared_from_this()](beast::error_code ec, std::size_t) {
    if (ec) {
      self->child_gone();
      return;
    }
    if (self->frame_.size() > 5 && self->frame_[0] == 'T' &&
        shell::module_numbered(self->frame_[5]) != nullptr)
      self->modules_.insert(self->frame_[5]);
    self->send(std::make_shared<std::string>(self->frame_.begin(), self->frame_.end()));
    self->send(std::make_shared<std::string>(self->downloads_message()));
    self->read_frame_length();
  });
}

std::string Session::offered(std::size_t row) const {
  const std::vector<SessionOutput>& outputs = server_.settings().outputs;
  if (folder_.empty() || finished_ || row >= outputs.size()) return {};
  const SessionOutput& o = outputs[row];
  const std::string path = folder_ + "/" + o.path;
  if (o.last_in_folder) return last_file(path, o.download);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(platform::file_path(path), ec)) return {};
  if (o.at_end && !ended_) return {};
  if (o.end_mark && (rebuilding_ || !file_whole(path, o.end_mark))) return {};
  return path;
}

// The downloads as "L" followed by one "name\n" for each file offered now.
std::string Session::downloads_message() const {
  std::string m = "L";
  const std::vector<SessionOutput>& outputs = server_.settings().outputs;
  for (std::size_t k = 0; k < outputs.size(); ++k)
    if (!offered(k).empty()) m += std::string(outputs[k].download) + "\n";
  return m;
}

void Session::child_gone() {
  beast::error_code ec;
  from_child_.close(ec);
  to_child_.close(ec);
  reap(0);
}

void Session::reap(int tries) {
  if (!running_) return;
  if (const std::optional<platform::ProcessEnd> e = platform::process_end(pid_)) {
    running_ = false;
    grace_.cancel();
    server_.child(pid_, false);
    program_ended(*e);
    return;
  }
  // Its screens are closed but it has not ended: given a moment, then asked
  // to end.
  if (tries == 20) stop_program();
  reaper_.expires_after(50ms);
  reaper_.async_wait([self = shared_from_this(), tries](beast::error_code e) {
    if (!e || self->server_.stopping()) self->reap(tries + 1);
  });
}

// Asks the program to end, as a termination: it completes its files (the
// memorial) and ends; past the grace time it is killed.
void Session::stop_program() {
  if (!running_ || asked_to_end_) return;
  asked_to_end_ = true;
  keys_.clear();  // keys it has not been given are dropped
  beast::error_code ec;
  to_child_.close(ec);
  platform::terminate_process(pid_);
  grace_.expires_after(Settings::kGrace);
  grace_.async_wait([self = shared_from_this()](beast::error_code e) {
    if (!e && self->running_) platform::kill_process(self->pid_);
  });
}

void Session::program_ended(const platform::ProcessEnd& end) {
  std::string how = why_;
  if (how.empty()) {
    switch (end.kind) {
      case platform::ProcessEnd::kExited:
        how = end.code == shell::kExitNormal        ? "fim normal"
              : end.code == shell::kExitFatal       ? "erro fatal"
              : end.code == shell::kExitInterrupted ? "interrompida"
                                                  : "saida " + std::to_string(end.code);
        break;
      case platform::ProcessEnd::kCpuLimit: how = "limite de tempo de processador"; break;
      // Killed, not by this server: past the hard limit of processor time
      // when it used it all, else by another program (the system's memory
      // killer, an administrator).
      case platform::ProcessEnd::kKilled:
        how = end.cpu_seconds + 0.5 >= static_cast<double>(server_.settings().cpu_seconds)
                  ? "limite de tempo de processador"
                  : "encerrada pelo sistema";
        break;
      case platform::ProcessEnd::kTerminated: how = "encerrada pelo sistema"; break;
      case platform::ProcessEnd::kFileLimit: how = "limite de tamanho de arquivo"; break;
      case platform::ProcessEnd::kSignal: how = "terminada pelo sinal " + std::to_string(end.code); break;
    }
  }
  idle_.cancel();
  std::string modules;
  for (int m : modules_)
    modules += std::string(modules.empty() ? "" : " ") + shell::module_numbered(m)->name;
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started_);
  log_line("sessao " + std::to_string(number_) + " terminada, " + address_ + ", modulo " +
           (modules.empty() ? "-" : modules) + ", " + how + ", " + std::to_string(seconds.count()) + " s");
  ended_ = true;
  // A program that died (killed, or ended by a signal) left its memorial
  // unwritten or half written; the key record is whole up to its last
  // answer, and the memorial is made again from it for the browser still
  // there.
  const SessionOutput& memorial = output_of("--pdf");
  std::error_code ec;
  const bool rebuild = end.kind != platform::ProcessEnd::kExited && !closing_ && !server_.stopping() &&
                       !file_whole(path_of("--pdf"), memorial.end_mark) &&
                       std::filesystem::file_size(platform::file_path(path_of("--record")), ec) > 0 && !ec;
  send(std::make_shared<std::string>(downloads_message()));
  send(std::make_shared<std::string>("F" + how));
  if (rebuild) rebuild_memorial();
  if (closing_) {
    close_socket();
    return;
  }
  // The files stay to be downloaded for as long as a session may sit idle.
  idle_.expires_after(std::chrono::seconds(server_.settings().idle_seconds));
  idle_.async_wait([self = shared_from_this()](beast::error_code ec) {
    if (!ec) self->close_socket();
  });
}

// The memorial made again: the program run on the session's key record
// (prumo --keys RECORD --pdf MEMORIAL, as anyone can), in the session's
// folder, within the session's limits.
void Session::rebuild_memorial() {
  const std::string memorial = path_of("--pdf");
  std::error_code ec;
  std::filesystem::remove(platform::file_path(memorial), ec);
  platform::ProcessStart start;
  start.arguments = {"prumo", "--keys", path_of("--record"), "--pdf", memorial, "--printer",
                     folder_ + "/refeito-impressao.txt"};
  add_heading(start.arguments);
  start.folder = folder_;
  start.messages = folder_ + "/refeito-mensagens.txt";
  start.piped = false;
  const Settings& s = server_.settings();
  start.limits.address_space = kLimitAddressSpace ? s.memory_bytes : 0;
  start.limits.cpu_seconds = s.cpu_seconds;
  start.limits.file_bytes = kSessionFileBytes;
  const std::optional<platform::StartedProcess> child = platform::start_copy_of_program(start);
  if (!child) {
    send(std::make_shared<std::string>("Mo memorial nao pode ser refeito"));
    return;
  }
  rebuild_ = child->id;
  rebuilding_ = true;
  server_.child(rebuild_, true);
  send(std::make_shared<std::string>("Mrefazendo o memorial a partir das teclas gravadas..."));
  watch_rebuild();
}

void Session::watch_rebuild() {
  const std::optional<platform::ProcessEnd> e = platform::process_end(rebuild_);
  if (!e) {
    rebuild_timer_.expires_after(100ms);
    rebuild_timer_.async_wait([self = shared_from_this()](beast::error_code) { self->watch_rebuild(); });
    return;
  }
  rebuilding_ = false;
  server_.child(rebuild_, false);
  if (closing_) {
    finish();
    return;
  }
  const bool whole = !offered(output_row("--pdf")).empty();
  log_line("sessao " + std::to_string(number_) + (whole ? ": memorial refeito das teclas gravadas"
                                                         : ": o memorial nao pode ser refeito"));
  send(std::make_shared<std::string>(downloads_message()));
  send(std::make_shared<std::string>(whole ? "Mmemorial refeito a partir das teclas gravadas"
                                           : "Mo memorial nao pode ser refeito"));
}

void Session::end(const std::string& why, bool close) {
  if (close) closing_ = true;
  if (running_) {
    if (why_.empty()) why_ = why;
    stop_program();
    return;  // its end arrives through child_gone()
  }
  if (!ended_ && !folder_.empty() && pid_ == platform::ProcessId{}) {
    // The program never started.
    ended_ = true;
    send(std::make_shared<std::string>("F" + why));
  }
  if (closing_) close_socket();
}

void Session::send(std::shared_ptr<std::string> msg) {
  // A browser that does not keep up is sent the newest screen and file list
  // only: past a backlog, one of the same kind not yet on its way is
  // replaced instead of queueing another.
  const char kind = (*msg)[0];
  if (out_.size() > kBacklog && (kind == 'T' || kind == 'L')) {
    for (auto it = out_.rbegin(); it + 1 != out_.rend(); ++it)
      if ((**it)[0] == kind) {
        *it = std::move(msg);
        return;
      }
  }
  out_.push_back(std::move(msg));
  write_next();
}

void Session::write_next() {
  if (writing_ || out_.empty()) {
    // A program asked to end may still send screens before it ends; the
    // connection is closed only after its end has been told.
    if (!writing_ && out_.empty() && closing_ && !running_) close_socket();
    return;
  }
  writing_ = true;
  ws_.async_write(net::buffer(*out_.front()), [self = shared_from_this()](beast::error_code ec, std::size_t) {
    self->writing_ = false;
    self->out_.pop_front();
    if (ec) {
      self->out_.clear();
      return;  // the read side sees the end of the connection
    }
    self->write_next();
  });
}

void Session::close_socket() {
  closing_ = true;
  if (writing_ || !out_.empty()) return;  // closed once the last message is out
  if (!ws_.is_open()) {
    finish();
    return;
  }
  ws_.async_close(websocket::close_code::normal, [self = shared_from_this()](beast::error_code) { self->finish(); });
}

void Session::finish() {
  if (finished_) return;
  if (running_) {
    // The connection is gone while the program runs: end it first.
    if (why_.empty()) why_ = "navegador fechado";
    end(why_, false);
    reaper_.expires_after(10ms);
    reaper_.async_wait([self = shared_from_this()](beast::error_code) {
      if (self->running_) self->reap(0);
      self->finish();
    });
    return;
  }
  if (rebuilding_) {
    // Nobody is left to download it: the memorial's rebuild is stopped, and
    // the folder removed once it has ended (watch_rebuild comes back here).
    closing_ = true;
    platform::kill_process(rebuild_);
    return;
  }
  finished_ = true;
  idle_.cancel();
  watch_.cancel();
  if (!folder_.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(platform::file_path(folder_), ec);
    server_.remove(*this);
  }
}

}  // namespace

int server_main(const ServerOptions& options) {
  Settings s;
  static_cast<ServerOptions&>(s) = options;
  s.names = s.allowed_hosts;
  bool loopback = s.listen.address.empty();
  if (!loopback) {
    beast::error_code ec;
    const auto addr = net::ip::make_address(s.listen.address, ec);
    loopback = !ec && addr.is_loopback();
  }
  if (!s.token_file.empty()) {
    std::ifstream in(platform::file_path(s.token_file));
    std::getline(in, s.token);
    while (!s.token.empty() && (s.token.back() == '\r' || s.token.back() == ' ')) s.token.pop_back();
    const bool plain = std::all_of(s.token.begin(), s.token.end(), [](char c) {
      return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_';
    });
    if (!in.good() && !in.eof()) {
      std::cerr << "prumo: nao foi possivel ler a chave em " << s.token_file << "\n";
      return shell::kExitCannotStart;
    }
    if (s.token.size() < 16 || !plain) {
      std::cerr << "prumo: a chave em " << s.token_file
                << " deve ter ao menos 16 letras, algarismos, '-' ou '_'\n";
      return shell::kExitCannotStart;
    }
  } else if (!loopback) {
    s.token = random_token();
  }

  // Writes to a closed connection or a finished program are errors to handle,
  // not a reason to stop; the server holds many connections at once.
  platform::ignore_broken_pipe();
  platform::raise_open_file_limit(65536);
  try {
    Server server(std::move(s));
    return server.run();
  } catch (const std::exception& e) {
    std::cerr << "prumo: erro do servidor: " << e.what() << "\n";
    return shell::kExitCannotStart;
  }
}

}  // namespace frontends::web
