// The web server's routes: what a request asks for and what is answered,
// as plain values. No socket, no connection and no session here: the HTTP
// server (http_server.cpp) reads a request into a `Request`, hands it to
// `answer` with what the server knows now, and sends what comes back.
#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "frontends/web/web_server.h"
#include "outputs/memorial_heading.h"

namespace frontends::web {

// What a request target asks for.
enum class Asset { kPage, kScript, kStyle, kFont, kIcon, kSocket, kDownload, kNotFound };
struct Route {
  Asset asset = Asset::kNotFound;
  std::string session;   // kDownload: the session's identifier
  int output = -1;       // kDownload: the row of the session's outputs
  std::string token;     // the value of the query's t=, empty when absent
  // The memorial's header that the page's form gives a session: the query's
  // obra=, cliente=, responsavel= and registro=, each the UTF-8 bytes of its
  // text in hexadecimal digits (two a byte); absent or empty, no text.
  outputs::MemorialHeading heading;
  // Why a value of the heading cannot be taken ("obra: 130 caracteres (...)"),
  // empty when every one can; the heading's texts are then all empty.
  std::string heading_fault;
};
// Reads a request target: only the fixed names are served, and a download
// is /sessao/ID/NAME with ID 32 hexadecimal digits and NAME the download
// name of one of `outputs`; anything else (a "..", an encoded character, a
// folder) is kNotFound. The query's other names are passed over.
Route route(std::string_view target, std::span<const SessionOutput> outputs);

// Whether `outputs` hold the one written through the program's option
// `option` (a build without the memorial offers no --pdf).
bool has_output(std::span<const SessionOutput> outputs, std::string_view option);

// Whether a request's Host header names this server, against DNS
// rebinding (a page of another name that resolves to this machine): an
// address in digits (IPv4, or IPv6 in brackets), localhost, or one of
// `names` (compared without case; "*" takes any name). The port, when there
// is one, is not compared. An empty header names none.
bool host_allowed(std::string_view host, const std::vector<std::string>& names);

// Whether the file at `path` is whole: there, not empty, and ending with
// `end_mark` followed by nothing but blanks and line ends.
bool file_whole(const std::string& path, std::string_view end_mark);

// A request as read whole from a connection.
struct Request {
  bool get = true;        // the method is GET
  std::string_view target;
  std::string_view host;    // the Host header
  std::string_view origin;  // the Origin header, empty when absent
  bool upgrade = false;     // asks for a WebSocket
  bool keep_alive = true;   // the connection may serve another request after it
};

// What the server knows that an answer depends on, as it is now.
struct ServerState {
  const std::vector<std::string>& names;  // further names the Host header may give
  std::string_view token;                 // the access key, empty when none is asked for
  std::span<const SessionOutput> outputs;  // what a session writes and offers
  bool full = false;                       // no place for another session
  std::string_view font;                   // the font script (/fonte.js)
  std::size_t downloads_here = 0;          // downloads under way to the request's address
  std::size_t downloads_per_address = 0;   // the most at once to one address
  // The file that row `output` of session `session`'s outputs would send
  // now; empty when the session is gone or the file is not offered.
  std::function<std::string(const std::string& session, std::size_t output)> offered;
};

// What to answer a request with.
struct Answer {
  enum Kind {
    kReply,     // `status`, `body` of `type`
    kDownload,  // the file at `path` of `output`, from the disk
    kSession,   // the WebSocket's handshake: a session with `route`'s heading
  };
  Kind kind = kReply;
  int status = 200;  // HTTP's status code
  std::string body;
  std::string type = "text/plain";
  bool keep_alive = true;
  std::string path;                         // kDownload
  const SessionOutput* output = nullptr;    // kDownload
  Route route;                              // the target as read
};

// The answer to `request`: the checks of the Host, the token and the
// origin, then the asset asked for.
Answer answer(const Request& request, const ServerState& state);

// The query that every link of a page carries: the token, when there is one.
std::string query_of(std::string_view token);

// A page of the server's own (in the page's style, with a link back to the
// start carrying the token): a session's file that is not offered.
std::string file_not_found_page(std::string_view token);

}  // namespace frontends::web
