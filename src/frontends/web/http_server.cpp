// The web server's HTTP server: HTTP and WebSocket through Boost.Beast on one
// thread; the requests answered as the routes say (web_routes.h), a
// WebSocket handed to a session relay (session_relay.h).
#include "frontends/web/http_server.h"

#include <algorithm>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <vector>

#include "console/charset.h"
#include "console/framebuffer.h"
#include "frontends/front_end.h"
#include "frontends/web/session_relay.h"
#include "frontends/web/web_routes.h"
#include "platform/desktop.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/signals.h"
#include "platform/system.h"
#include "shell/menu.h"

namespace frontends::web {

namespace http = beast::http;
namespace websocket = beast::websocket;
using namespace std::chrono_literals;

namespace {

std::string now_text() {
  const std::time_t t = std::time(nullptr);
  const std::tm tm = platform::utc_time(t);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return buf;
}

// The glyphs of the 256 characters and their Unicode text, as a script, so
// that the page draws text exactly as the program's screen does; and what
// every front end says at a pause, so that the page says it too.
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
  js << "];\nconst PRUMO_PAUSA = \"";
  for (const char c : frontends::kPauseHint) {
    if (c == '"' || c == '\\') js << '\\';
    js << c;
  }
  js << "\";\n";
  return js.str();
}

}  // namespace

// One write for each whole line: the sessions' processes log to the same
// stream, and whoever reads the log (a person tailing it, a test waiting for
// the address) never sees half a line or two lines run into each other.
void write_line(const std::string& line) {
  const std::string whole = line + "\n";
  std::cerr.write(whole.data(), static_cast<std::streamsize>(whole.size()));
  std::cerr.flush();
}

void log_line(const std::string& text) { write_line(now_text() + " prumo: " + text); }

std::string random_token() {
  unsigned char bytes[16];
  if (!platform::random_bytes(bytes, sizeof bytes))
    throw std::runtime_error("sem numeros aleatorios para a chave");
  static const char* hex = "0123456789abcdef";
  std::string s;
  for (unsigned char b : bytes) s += hex[b >> 4], s += hex[b & 15];
  return s;
}

namespace {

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

}  // namespace

// ---------------------------------------------------------------------------
// The server
// ---------------------------------------------------------------------------

Server::Server(Settings s) : settings_(std::move(s)), signals_(io_, SIGINT, SIGTERM), stop_timer_(io_) {
  font_ = font_script();
}

int Server::add(const std::shared_ptr<SessionRelay>& s) {
  sessions_[s->id()] = s;
  folders_.insert(s->folder());
  return ++started_;
}

void Server::remove(const SessionRelay& s) {
  sessions_.erase(s.id());
  folders_.erase(s.folder());
  if (stopping_ && sessions_.empty()) io_.stop();
}

std::shared_ptr<SessionRelay> Server::find(const std::string& id) const {
  const auto it = sessions_.find(id);
  return it == sessions_.end() ? nullptr : it->second.lock();
}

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

namespace {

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
      auto s = std::make_shared<SessionRelay>(server_, stream_.release_socket(), address_, std::move(place_),
                                         std::move(a.route.heading), std::move(a.route.heading_fault));
      s->accept(std::move(req));
      return;
    }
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
