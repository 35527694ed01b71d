// The web server's routes.
#include "frontends/web/web_routes.h"

#include <algorithm>
#include <utility>  // before Asio, whose 1.74 headers use std::exchange without it
#include <boost/asio/ip/address.hpp>
#include <charconv>
#include <fstream>
#include <optional>

#include "frontends/web/web_assets.h"
#include "outputs/checks_text.h"
#include "platform/files.h"

namespace frontends::web {

namespace net = boost::asio;

namespace {

bool is_hex_id(std::string_view s) {
  return s.size() == 32 && std::all_of(s.begin(), s.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

}  // namespace

namespace {

// The bytes that hexadecimal digits give, two digits a byte; none when the
// text is not such digits.
std::optional<std::string> from_hex(std::string_view digits) {
  if (digits.size() % 2 != 0) return std::nullopt;
  std::string bytes;
  bytes.reserve(digits.size() / 2);
  for (std::size_t k = 0; k < digits.size(); k += 2) {
    unsigned int byte = 0;
    const char* const first = digits.data() + k;
    const auto [end, ec] = std::from_chars(first, first + 2, byte, 16);
    if (ec != std::errc{} || end != first + 2) return std::nullopt;
    bytes += static_cast<char>(byte);
  }
  return bytes;
}

// The heading's value of the query's pair name=digits into `r`, or why it
// cannot be taken.
void read_heading_value(Route& r, const outputs::HeadingField& f, std::string_view digits) {
  const std::string name = f.name;
  // Four bytes at most to a character: longer digits are too many characters
  // before a byte of them is read.
  if (digits.size() > 2 * 4 * outputs::kHeadingMaxCharacters) {
    r.heading_fault = name + ": mais de " + std::to_string(outputs::kHeadingMaxCharacters) + " caracteres";
    return;
  }
  const std::optional<std::string> text = from_hex(digits);
  if (!text) {
    r.heading_fault = name + ": valor que nao e hexadecimal";
    return;
  }
  if (const std::string fault = outputs::heading_text_fault(*text); !fault.empty()) {
    r.heading_fault = name + ": " + fault;
    return;
  }
  r.heading.*(f.text) = *text;
}

}  // namespace

bool has_output(std::span<const SessionOutput> outputs, std::string_view option) {
  return std::any_of(outputs.begin(), outputs.end(), [&](const SessionOutput& o) { return o.option == option; });
}

Route route(std::string_view target, std::span<const SessionOutput> outputs) {
  Route r;
  std::string_view path = target, query;
  if (const auto q = target.find('?'); q != std::string_view::npos) {
    path = target.substr(0, q);
    query = target.substr(q + 1);
  }
  // The token is the value of t= among the query's name=value pairs, the
  // heading's texts those of its fields' names.
  while (!query.empty()) {
    const auto amp = query.find('&');
    const std::string_view pair = query.substr(0, amp);
    const auto equals = pair.find('=');
    const std::string_view name = pair.substr(0, equals);
    const std::string_view value = equals == std::string_view::npos ? std::string_view{} : pair.substr(equals + 1);
    if (equals != std::string_view::npos && name == "t") r.token = std::string(value);
    for (const outputs::HeadingField& f : outputs::kHeadingFields)
      if (equals != std::string_view::npos && name == f.name && r.heading_fault.empty())
        read_heading_value(r, f, value);
    query = amp == std::string_view::npos ? std::string_view{} : query.substr(amp + 1);
  }
  if (!r.heading_fault.empty()) {
    r.heading = {};
    r.heading_fault += std::string(" (") + outputs::kHeadingRule + ")";
  }
  if (path == "/") r.asset = Asset::kPage;
  else if (path == "/prumo.js") r.asset = Asset::kScript;
  else if (path == "/prumo.css") r.asset = Asset::kStyle;
  else if (path == "/fonte.js") r.asset = Asset::kFont;
  else if (path == "/icone") r.asset = Asset::kIcon;
  else if (path == "/sessao") r.asset = Asset::kSocket;
  else if (path.substr(0, 8) == "/sessao/") {
    const std::string_view rest = path.substr(8);
    const auto slash = rest.find('/');
    if (slash == std::string_view::npos) return r;
    const std::string_view id = rest.substr(0, slash), name = rest.substr(slash + 1);
    if (!is_hex_id(id)) return r;
    for (std::size_t k = 0; k < outputs.size(); ++k)
      if (name == std::string_view(outputs[k].download)) {
        r.asset = Asset::kDownload;
        r.session = std::string(id);
        r.output = static_cast<int>(k);
      }
  }
  return r;
}

namespace {

std::string lower_case(std::string_view text) {
  std::string s(text);
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

}  // namespace

bool host_allowed(std::string_view host, const std::vector<std::string>& names) {
  if (host.empty()) return false;
  if (host.front() == '[') {
    // An IPv6 address in brackets, then perhaps a port.
    const auto close = host.find(']');
    if (close == std::string_view::npos) return false;
    boost::system::error_code ec;
    net::ip::make_address_v6(std::string(host.substr(1, close - 1)), ec);
    return !ec && (close + 1 == host.size() || host[close + 1] == ':');
  }
  const auto colon = host.find(':');
  std::string name = lower_case(host.substr(0, colon));
  if (colon != std::string_view::npos) {
    const std::string_view port = host.substr(colon + 1);
    if (port.empty() || port.size() > 5 ||
        !std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; }))
      return false;
  }
  if (!name.empty() && name.back() == '.') name.pop_back();  // the root of the name, written out
  if (name.empty()) return false;
  boost::system::error_code ec;
  net::ip::make_address_v4(name, ec);
  if (!ec) return true;
  const std::string_view local = ".localhost";
  if (name == "localhost" ||
      (name.size() > local.size() && name.compare(name.size() - local.size(), local.size(), local) == 0))
    return true;
  return std::any_of(names.begin(), names.end(),
                     [&](const std::string& n) { return n == "*" || lower_case(n) == name; });
}

bool file_whole(const std::string& path, std::string_view end_mark) {
  std::ifstream in(platform::file_path(path), std::ios::binary | std::ios::ate);
  if (!in) return false;
  const std::streamoff size = in.tellg();
  if (size <= 0) return false;
  const std::streamoff tail = std::min<std::streamoff>(size, 64);
  in.seekg(size - tail);
  std::string last(static_cast<std::size_t>(tail), '\0');
  if (!in.read(last.data(), tail)) return false;
  while (!last.empty() && (last.back() == '\n' || last.back() == '\r' || last.back() == ' ')) last.pop_back();
  return last.size() >= end_mark.size() && last.compare(last.size() - end_mark.size(), end_mark.size(), end_mark) == 0;
}

namespace {

// Equal texts, compared in a time that does not depend on where they differ.
bool same_secret(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  unsigned char d = 0;
  for (std::size_t i = 0; i < a.size(); ++i) d |= static_cast<unsigned char>(a[i] ^ b[i]);
  return d == 0;
}

// A plain page of the server's own, in the page's style (its style sheet,
// with the token the request carried): the bar, then the paragraphs.
std::string plain_page(std::string_view paragraphs, const std::string& query) {
  return "<!DOCTYPE html>\n<html lang=\"pt\"><head><meta charset=\"utf-8\">"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"><title>PRUMO</title>"
         "<link rel=\"stylesheet\" href=\"/prumo.css" + query + "\"></head>"
         "<body><header><span>PRUMO</span></header><main class=\"aviso\">" + std::string(paragraphs) +
         "</main></body></html>\n";
}

std::string busy_page(const std::string& query) {
  return plain_page("<p>O servidor PRUMO esta ocupado: todas as sessoes estao em uso. "
                    "Tente de novo em alguns minutos.</p>", query);
}

// An address the server does not have, or a file of a session that is gone:
// what happened and a link back to the start, with the token the request
// carried (the token is letters, digits, '-' and '_', safe in the link).
std::string not_found_page(std::string_view what, const std::string& query) {
  return plain_page("<p>" + std::string(what) + "</p><p><a href=\"/" + query +
                    "\">Voltar ao inicio do PRUMO</a></p>", query);
}

const char* const kHtml = "text/html; charset=utf-8";

}  // namespace

std::string query_of(std::string_view token) { return token.empty() ? "" : "?t=" + std::string(token); }

std::string file_not_found_page(std::string_view token) {
  return not_found_page("Arquivo nao encontrado: a sessao ja terminou, ou o arquivo ainda nao existe.",
                        query_of(token));
}

Answer answer(const Request& request, const ServerState& state) {
  Answer a;
  a.route = route(request.target, state.outputs);
  const Route& r = a.route;
  a.keep_alive = request.keep_alive;
  const auto refuse = [&](int status, std::string body) {
    a.status = status;
    a.body = std::move(body);
    a.keep_alive = false;
    return a;
  };
  const auto reply = [&](int status, std::string body, std::string type) {
    a.status = status;
    a.body = std::move(body);
    a.type = std::move(type);
    return a;
  };
  // A page of another name that resolves to this machine (DNS rebinding)
  // must not reach the sessions.
  if (!host_allowed(request.host, state.names)) return refuse(421, "nome de servidor nao reconhecido\n");
  if (!state.token.empty() && !same_secret(r.token, state.token))
    return refuse(403, "acesso negado: falta a chave\n");
  const std::string query = query_of(state.token);
  if (r.asset == Asset::kSocket && request.upgrade) {
    // A page of another site must not open sessions here: the browser names
    // the page's origin, which must be this server.
    const std::string host(request.host);
    if (!request.origin.empty() && request.origin != "http://" + host && request.origin != "https://" + host)
      return refuse(403, "origem nao permitida\n");
    if (state.full) return refuse(503, "servidor ocupado\n");
    a.kind = Answer::kSession;
    return a;
  }
  if (!request.get) return refuse(405, "metodo nao permitido\n");
  switch (r.asset) {
    case Asset::kPage: {
      if (state.full) return reply(503, busy_page(query), kHtml);
      std::string page(kPageHtml);
      for (std::size_t at; (at = page.find("@Q@")) != std::string::npos;) page.replace(at, 3, query);
      if (const std::size_t at = page.find("@N@"); at != std::string::npos)
        page.replace(at, 3, has_output(state.outputs, "--pdf") ? outputs::kPageAttentionNote
                                                               : outputs::kPageNoMemorialNote);
      return reply(200, std::move(page), kHtml);
    }
    case Asset::kScript:
      return reply(200, std::string(kScriptJs), "text/javascript; charset=utf-8");
    case Asset::kStyle:
      return reply(200, std::string(kStyleCss), "text/css; charset=utf-8");
    case Asset::kFont:
      return reply(200, std::string(state.font), "text/javascript; charset=utf-8");
    case Asset::kIcon:  // the page has no icon; the browser need not ask elsewhere
      return reply(204, "", "text/plain");
    case Asset::kDownload: {
      const auto row = static_cast<std::size_t>(r.output);
      const std::string path = state.offered ? state.offered(r.session, row) : "";
      if (path.empty()) return reply(404, file_not_found_page(state.token), kHtml);
      if (state.downloads_here >= state.downloads_per_address)
        return reply(429, "downloads demais ao mesmo tempo: espere um terminar\n", "text/plain");
      a.kind = Answer::kDownload;
      a.path = path;
      a.output = &state.outputs[row];
      return a;
    }
    case Asset::kSocket:
      return refuse(426, "use WebSocket\n");
    case Asset::kNotFound:
      break;
  }
  return reply(404, not_found_page("Pagina nao encontrada: este endereco nao existe no servidor PRUMO.", query),
               kHtml);
}

}  // namespace frontends::web
