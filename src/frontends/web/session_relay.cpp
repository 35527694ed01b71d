// The session relay.
#include "frontends/web/session_relay.h"

#include <boost/beast/websocket.hpp>
#include <filesystem>
#include <optional>
#include <type_traits>

#include "console/charset.h"
#include "console/console.h"
#include "frontends/web/web_routes.h"
#include "frontends/web/web_session.h"
#include "platform/files.h"
#include "platform/signals.h"
#include "platform/sockets.h"
#include "platform/system.h"
#include "shell/menu.h"
#include "shell/modules.h"

namespace frontends::web {

namespace http = beast::http;
namespace websocket = beast::websocket;
using namespace std::chrono_literals;

namespace {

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

// A pipe's handle as the stream takes it: a number, or the system's pointer.
template <class Native>
Native native_pipe(platform::PipeHandle h) {
  if constexpr (std::is_pointer_v<Native>) return reinterpret_cast<Native>(h);
  else return static_cast<Native>(h);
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

}  // namespace

SessionRelay::SessionRelay(Server& server, tcp::socket socket, std::string address, std::unique_ptr<Place> place,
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

void SessionRelay::accept(http::request<http::string_body> req) {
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

void SessionRelay::start() {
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
std::size_t SessionRelay::output_row(std::string_view option) const {
  const std::vector<SessionOutput>& outputs = server_.settings().outputs;
  std::size_t k = 0;
  while (k + 1 < outputs.size() && outputs[k].option != option) ++k;
  return k;
}

bool SessionRelay::has_output(std::string_view option) const {
  return web::has_output(server_.settings().outputs, option);
}

const SessionOutput& SessionRelay::output_of(std::string_view option) const {
  return server_.settings().outputs[output_row(option)];
}

std::string SessionRelay::path_of(std::string_view option) const {
  return folder_ + "/" + output_of(option).path;
}

// The memorial header's texts as the program's options (--obra TEXT ...),
// each an argument of its own: the program is started with no shell between.
void SessionRelay::add_heading(std::vector<std::string>& arguments) const {
  for (const outputs::HeadingField& f : outputs::kHeadingFields)
    if (const std::string& text = heading_.*(f.text); !text.empty()) {
      arguments.push_back(std::string("--") + f.name);
      arguments.push_back(text);
    }
}

bool SessionRelay::spawn() {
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

void SessionRelay::arm_idle() {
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
void SessionRelay::watch_client() {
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

void SessionRelay::read_keys() {
  ws_.async_read(in_, [self = shared_from_this()](beast::error_code ec, std::size_t n) { self->on_keys(ec, n); });
}

void SessionRelay::on_keys(beast::error_code ec, std::size_t) {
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

void SessionRelay::write_keys() {
  if (!keys_writing_.empty() || keys_.empty() || !to_child_.is_open()) return;
  keys_writing_.swap(keys_);
  net::async_write(to_child_, net::buffer(keys_writing_),
                   [self = shared_from_this()](beast::error_code ec, std::size_t) {
                     self->keys_writing_.clear();
                     if (ec) return;  // the program has ended; its end is read from its screens
                     self->write_keys();
                   });
}

void SessionRelay::read_frame_length() {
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

void SessionRelay::read_frame(std::size_t length) {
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

std::string SessionRelay::offered(std::size_t row) const {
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
std::string SessionRelay::downloads_message() const {
  std::string m = "L";
  const std::vector<SessionOutput>& outputs = server_.settings().outputs;
  for (std::size_t k = 0; k < outputs.size(); ++k)
    if (!offered(k).empty()) m += std::string(outputs[k].download) + "\n";
  return m;
}

void SessionRelay::child_gone() {
  beast::error_code ec;
  from_child_.close(ec);
  to_child_.close(ec);
  reap(0);
}

void SessionRelay::reap(int tries) {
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
void SessionRelay::stop_program() {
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

void SessionRelay::program_ended(const platform::ProcessEnd& end) {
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
  // there (where the build has the memorial).
  std::error_code ec;
  const bool rebuild = has_output("--pdf") && end.kind != platform::ProcessEnd::kExited && !closing_ &&
                       !server_.stopping() && !file_whole(path_of("--pdf"), output_of("--pdf").end_mark) &&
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
void SessionRelay::rebuild_memorial() {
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

void SessionRelay::watch_rebuild() {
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

void SessionRelay::end(const std::string& why, bool close) {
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

void SessionRelay::send(std::shared_ptr<std::string> msg) {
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

void SessionRelay::write_next() {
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

void SessionRelay::close_socket() {
  closing_ = true;
  if (writing_ || !out_.empty()) return;  // closed once the last message is out
  if (!ws_.is_open()) {
    finish();
    return;
  }
  ws_.async_close(websocket::close_code::normal, [self = shared_from_this()](beast::error_code) { self->finish(); });
}

void SessionRelay::finish() {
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

}  // namespace frontends::web
