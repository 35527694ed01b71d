// The web server's routes, no socket: what a request target asks for (the
// names served, the token, the memorial's header from the query), the Host
// header against DNS rebinding, whether a file is whole, and what a plain
// request is answered with.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "frontends/web/web_routes.h"
#include "outputs/checks_text.h"
#include "program/build.h"
#include "program/output_table.h"

namespace {

using frontends::web::Answer;

// The downloads of the program's sessions.
const std::vector<frontends::web::SessionOutput> kOutputs = program::session_outputs();

frontends::web::Route route(std::string_view target) { return frontends::web::route(target, kOutputs); }

TEST(WebRoute, ServesOnlyItsOwnNamesAndTheSessionsDownloads) {
  const std::string id(32, 'a');
  struct Case {
    std::string target;
    frontends::web::Asset asset;
  } cases[] = {
      {"/", frontends::web::Asset::kPage},
      {"/?t=abc", frontends::web::Asset::kPage},
      {"/prumo.js", frontends::web::Asset::kScript},
      {"/prumo.css?t=x", frontends::web::Asset::kStyle},
      {"/fonte.js", frontends::web::Asset::kFont},
      {"/icone", frontends::web::Asset::kIcon},
      {"/sessao", frontends::web::Asset::kSocket},
      {"/sessao/" + id + "/prumo-impressao.txt", frontends::web::Asset::kDownload},
      // A build without the pictures offers none.
      {"/sessao/" + id + "/prumo-desenho.png?t=x",
       program::build::kPng ? frontends::web::Asset::kDownload : frontends::web::Asset::kNotFound},
      // Everything else, however it climbs or encodes.
      {"", frontends::web::Asset::kNotFound},
      {"/index.html", frontends::web::Asset::kNotFound},
      {"/../etc/passwd", frontends::web::Asset::kNotFound},
      {"/prumo.js/../../etc/passwd", frontends::web::Asset::kNotFound},
      {"/%2e%2e/etc/passwd", frontends::web::Asset::kNotFound},
      {"/sessao/", frontends::web::Asset::kNotFound},
      {"/sessao/" + id, frontends::web::Asset::kNotFound},
      {"/sessao/" + id + "/", frontends::web::Asset::kNotFound},
      {"/sessao/" + id + "/../../etc/passwd", frontends::web::Asset::kNotFound},
      {"/sessao/" + id + "/impressao.txt", frontends::web::Asset::kNotFound},  // the file's own name
      {"/sessao/" + id + "/mensagens.txt", frontends::web::Asset::kNotFound},
      {"/sessao/" + std::string(32, 'A') + "/prumo-impressao.txt", frontends::web::Asset::kNotFound},
      {"/sessao/" + std::string(31, 'a') + "/prumo-impressao.txt", frontends::web::Asset::kNotFound},
      {"/sessao/../" + id + "/prumo-impressao.txt", frontends::web::Asset::kNotFound},
  };
  for (const Case& c : cases) EXPECT_EQ(route(c.target).asset, c.asset) << c.target;
}

TEST(WebRoute, TheTokenIsTheValueOfT) {
  EXPECT_EQ(route("/?t=abc").token, "abc");
  EXPECT_EQ(route("/sessao?x=1&t=abc&y=2").token, "abc");
  EXPECT_EQ(route("/?tt=abc").token, "");
  EXPECT_EQ(route("/").token, "");
  const frontends::web::Route r = route("/sessao/" + std::string(32, '0') + "/prumo-transcricao.txt");
  EXPECT_EQ(r.session, std::string(32, '0'));
  EXPECT_STREQ(kOutputs[static_cast<std::size_t>(r.output)].path, "transcricao.txt");
}

// The memorial's header from the page's form: each text's UTF-8 bytes in
// hexadecimal digits; a value that cannot be taken leaves the whole heading
// empty and says which and why.
std::string hex(std::string_view text) {
  static const char* digits = "0123456789abcdef";
  std::string h;
  for (const unsigned char b : text) h += digits[b >> 4], h += digits[b & 15];
  return h;
}

TEST(WebRoute, TheHeadingFromTheQuery) {
  const std::string rule = " (ate 120 caracteres, sem caracteres de controle)";
  const std::string long_name(120, 'a');
  // 120 characters of two bytes each: characters, not bytes, are counted.
  std::string accents;
  for (int k = 0; k < 120; ++k) accents += "\u00e3";
  struct Case {
    std::string query;
    outputs::MemorialHeading heading;
    std::string fault;
  } cases[] = {
      {"", {}, ""},
      {"t=abc", {}, ""},
      {"obra=" + hex("Residencia Silva") + "&cliente=" + hex("Jo\u00e3o Silva") + "&responsavel=" +
           hex("Eng. Maria Souza") + "&registro=" + hex("CREA-SP 5061234567") + "&t=abc",
       {"Residencia Silva", "Jo\u00e3o Silva", "Eng. Maria Souza", "CREA-SP 5061234567"}, ""},
      // Upper-case digits; an empty value and a name without a value are no text.
      {"registro=" + std::string("4352454120") + "&obra=&cliente", {"", "", "", "CREA "}, ""},
      {"obra=4F42524120", {"OBRA ", "", "", ""}, ""},
      // What a shell or the option reader would make something of, taken as it is.
      {"obra=" + hex("$(rm -rf ~); `x` 'a' \"b\" | & ;") + "&cliente=" + hex("--help"),
       {"$(rm -rf ~); `x` 'a' \"b\" | & ;", "--help", "", ""}, ""},
      {"obra=" + hex(long_name), {long_name, "", "", ""}, ""},
      {"cliente=" + hex(accents), {"", accents, "", ""}, ""},
      // Refused.
      {"obra=" + hex(long_name + "b"), {}, "obra: 121 caracteres" + rule},
      {"cliente=" + hex(accents + "\u00e3"), {}, "cliente: 121 caracteres" + rule},
      {"obra=" + std::string(961, 'a'), {}, "obra: mais de 120 caracteres" + rule},
      {"obra=" + hex("linha\num") + "&cliente=" + hex("ok"), {}, "obra: caractere de controle na posicao 6" + rule},
      {"responsavel=" + hex("a\tb"), {}, "responsavel: caractere de controle na posicao 2" + rule},
      {"registro=" + hex("\x7f"), {}, "registro: caractere de controle na posicao 1" + rule},
      {"obra=" + hex("x\u0085"), {}, "obra: caractere de controle na posicao 2" + rule},
      {"obra=" + hex(std::string("a\0b", 3)), {}, "obra: caractere de controle na posicao 2" + rule},
      {"obra=" + hex("Jo\xc3o"), {}, "obra: texto que nao e UTF-8" + rule},
      {"obra=" + hex("\xed\xa0\x80"), {}, "obra: texto que nao e UTF-8" + rule},  // a surrogate
      {"obra=abc", {}, "obra: valor que nao e hexadecimal" + rule},
      {"obra=zz", {}, "obra: valor que nao e hexadecimal" + rule},
      {"obra=%41", {}, "obra: valor que nao e hexadecimal" + rule},
      {"obra=-1", {}, "obra: valor que nao e hexadecimal" + rule},
      {"cliente=" + hex("ok") + "&obra=+1", {}, "obra: valor que nao e hexadecimal" + rule},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.query);
    const frontends::web::Route r = route("/sessao?" + c.query);
    EXPECT_EQ(r.asset, frontends::web::Asset::kSocket);
    EXPECT_EQ(r.heading_fault, c.fault);
    EXPECT_EQ(r.heading.project, c.heading.project);
    EXPECT_EQ(r.heading.client, c.heading.client);
    EXPECT_EQ(r.heading.engineer, c.heading.engineer);
    EXPECT_EQ(r.heading.registration, c.heading.registration);
  }
}

// The Host header against DNS rebinding: a name that resolves to this
// machine but is not one of its own gets nothing.
TEST(WebHost, TheNamesTheServerAnswersFor) {
  const std::vector<std::string> none, office = {"Prumo.Escritorio"}, any = {"*"};
  const struct {
    const char* host;
    const std::vector<std::string>& names;
    bool allowed;
  } cases[] = {
      {"127.0.0.1", none, true},
      {"127.0.0.1:8080", none, true},
      {"192.168.0.7:8080", none, true},  // an address in digits is its own page's origin
      {"[::1]:8080", none, true},
      {"[::1]", none, true},
      {"localhost:8080", none, true},
      {"LocalHost", none, true},
      {"localhost.", none, true},
      {"prumo.localhost:8080", none, true},
      {"prumo.escritorio:8080", office, true},
      {"PRUMO.ESCRITORIO", office, true},
      {"qualquer.nome:1", any, true},
      // Names of others, and what is not a Host at all.
      {"", none, false},
      {"evil.example", none, false},
      {"evil.example:8080", office, false},
      {"127.0.0.1.evil.example", none, false},
      {"localhost.evil.example", none, false},
      {"evillocalhost", none, false},
      {"127.0.0.1:", none, false},
      {"127.0.0.1:80a", none, false},
      {"[::1", none, false},
      {"[zz::1]:80", none, false},
      {"[::1]x", none, false},
      {":8080", none, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.host);
    EXPECT_EQ(frontends::web::host_allowed(c.host, c.names), c.allowed);
  }
}

// A memorial is offered only when whole: a file cut short (a program
// killed while it wrote) is not.
TEST(WebFiles, AFileIsWholeWhenItEndsWithItsMark) {
  const std::string path = ::testing::TempDir() + "prumo-whole-" + std::to_string(::getpid());
  const struct {
    const char* text;
    bool whole;
  } cases[] = {
      {"%PDF-1.5\n...\n%%EOF\n", true},
      {"%PDF-1.5\n...\n%%EOF", true},
      {"%PDF-1.5\n...\n%%EOF\r\n \n", true},
      {"%PDF-1.5\n...\nstartxref\n12", false},
      {"%PDF-1.5\n%%EOF\nmais", false},
      {"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    const std::string text = c.text;
    ASSERT_EQ(::write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    ::close(fd);
    EXPECT_EQ(frontends::web::file_whole(path, "%%EOF"), c.whole);
  }
  ::unlink(path.c_str());
  EXPECT_FALSE(frontends::web::file_whole(path, "%%EOF"));  // not there
}

const std::vector<std::string> kNoNames;
const std::string kId(32, 'a');

// A server with the token "chave-de-acesso-1", one place left, and a session
// kId whose transcript is offered at /tmp/t.txt.
struct Server {
  bool full = false;
  std::size_t downloads_here = 0;
  std::string token = "chave-de-acesso-1";
  std::span<const frontends::web::SessionOutput> outputs = kOutputs;
  Answer answer(std::string target, std::string host = "localhost:8080", bool get = true, bool upgrade = false,
                std::string origin = "") const {
    frontends::web::Request r;
    r.get = get;
    r.target = target;
    r.host = host;
    r.origin = origin;
    r.upgrade = upgrade;
    const auto offered = [](const std::string& session, std::size_t row) {
      return session == kId && std::string(kOutputs[row].option) == "--transcript" ? std::string("/tmp/t.txt")
                                                                                  : std::string();
    };
    const frontends::web::ServerState state{kNoNames, token, outputs, full, "const PRUMO_FONTE = [];",
                                            downloads_here, 8, offered};
    return frontends::web::answer(r, state);
  }
};

TEST(WebAnswer, RepliesToPlainRequests) {
  const Server server;
  const std::string t = "?t=chave-de-acesso-1";
  struct Case {
    const char* what;
    std::string target, host;
    bool get, upgrade;
    std::string origin;
    Answer::Kind kind;
    int status;
    bool keep_alive;
  } cases[] = {
      {"the page", "/" + t, "localhost:8080", true, false, "", Answer::kReply, 200, true},
      {"a name of another machine", "/" + t, "exemplo.com", true, false, "", Answer::kReply, 421, false},
      {"no token", "/", "localhost", true, false, "", Answer::kReply, 403, false},
      {"a wrong token", "/?t=chave-de-acesso-2", "localhost", true, false, "", Answer::kReply, 403, false},
      {"not GET", "/" + t, "localhost", false, false, "", Answer::kReply, 405, false},
      {"the icon", "/icone" + t, "127.0.0.1", true, false, "", Answer::kReply, 204, true},
      {"an address it does not have", "/index.html" + t, "localhost", true, false, "", Answer::kReply, 404, true},
      {"the session's address without WebSocket", "/sessao" + t, "localhost", true, false, "", Answer::kReply,
       426, false},
      {"a session", "/sessao" + t, "localhost:8080", true, true, "http://localhost:8080", Answer::kSession, 200,
       true},
      {"a session asked by a page of another site", "/sessao" + t, "localhost:8080", true, true,
       "http://exemplo.com", Answer::kReply, 403, false},
      {"a file offered", "/sessao/" + kId + "/prumo-transcricao.txt" + t, "localhost", true, false, "",
       Answer::kDownload, 200, true},
      {"a file not offered yet", "/sessao/" + kId + "/prumo-memorial.pdf" + t, "localhost", true, false, "",
       Answer::kReply, 404, true},
      {"a file of a session that is gone", "/sessao/" + std::string(32, 'b') + "/prumo-transcricao.txt" + t,
       "localhost", true, false, "", Answer::kReply, 404, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Answer a = server.answer(c.target, c.host, c.get, c.upgrade, c.origin);
    EXPECT_EQ(a.kind, c.kind);
    if (a.kind == Answer::kReply) {
      EXPECT_EQ(a.status, c.status);
    }
    EXPECT_EQ(a.keep_alive, c.keep_alive);
  }
}

TEST(WebAnswer, ThePageAndItsLinksCarryTheToken) {
  const Answer page = Server{}.answer("/?t=chave-de-acesso-1");
  EXPECT_EQ(page.type, "text/html; charset=utf-8");
  EXPECT_EQ(page.body.find("@Q@"), std::string::npos);
  EXPECT_NE(page.body.find("?t=chave-de-acesso-1"), std::string::npos);
  // A file not offered: a page with the way back to the start.
  const Answer missing = Server{}.answer("/sessao/" + kId + "/prumo-teclas.txt?t=chave-de-acesso-1");
  EXPECT_NE(missing.body.find("<a href=\"/?t=chave-de-acesso-1\">"), std::string::npos);
  // No token asked for: none in the links, and a request without one served.
  Server open;
  open.token = "";
  const Answer plain = open.answer("/");
  EXPECT_EQ(plain.status, 200);
  EXPECT_EQ(plain.body.find("?t="), std::string::npos);
}

TEST(WebAnswer, ThePageSaysWhereAllTheChecksAre) {
  // A session's files with the memorial and without it (a build without
  // the memorial part): the memorial, or the key record, under the checks.
  std::vector<frontends::web::SessionOutput> without;
  for (const auto& o : kOutputs)
    if (std::string_view(o.option) != "--pdf") without.push_back(o);
  std::vector<frontends::web::SessionOutput> with = without;
  frontends::web::SessionOutput memorial;
  memorial.option = "--pdf";
  memorial.path = "memorial.pdf";
  memorial.download = "prumo-memorial.pdf";
  with.push_back(memorial);
  const struct {
    const char* what;
    const std::vector<frontends::web::SessionOutput>& outputs;
    std::string_view note, not_there;
  } cases[] = {
      {"with the memorial", with, outputs::kPageAttentionNote, "--verificacoes"},
      {"without it", without, outputs::kPageNoMemorialNote, "prumo-memorial.pdf"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Server server;
    server.outputs = c.outputs;
    const Answer page = server.answer("/?t=chave-de-acesso-1");
    EXPECT_EQ(page.status, 200);
    EXPECT_NE(page.body.find("<p>" + std::string(c.note) + "</p>"), std::string::npos);
    EXPECT_EQ(page.body.find(c.not_there), std::string::npos);
    EXPECT_EQ(page.body.find("@N@"), std::string::npos);
  }
}

TEST(WebAnswer, AFullServerOpensNoSession) {
  Server server;
  server.full = true;
  const std::string t = "?t=chave-de-acesso-1";
  const Answer page = server.answer("/" + t);
  EXPECT_EQ(page.status, 503);
  EXPECT_NE(page.body.find("ocupado"), std::string::npos);
  EXPECT_EQ(server.answer("/sessao" + t, "localhost", true, true).status, 503);
  // What a running session offers is still served.
  EXPECT_EQ(server.answer("/sessao/" + kId + "/prumo-transcricao.txt" + t).kind, Answer::kDownload);
}

TEST(WebAnswer, ADownloadSendsTheOfferedFileUnderItsRowsType) {
  Server server;
  const std::string target = "/sessao/" + kId + "/prumo-transcricao.txt?t=chave-de-acesso-1";
  const Answer a = server.answer(target);
  ASSERT_EQ(a.kind, Answer::kDownload);
  EXPECT_EQ(a.path, "/tmp/t.txt");
  ASSERT_NE(a.output, nullptr);
  EXPECT_STREQ(a.output->mime, "text/plain; charset=utf-8");
  // Past the downloads one address may have at once: asked to wait.
  server.downloads_here = 8;
  EXPECT_EQ(server.answer(target).status, 429);
}

TEST(WebAnswer, ASessionTakesTheHeadingOfItsQuery) {
  const Answer a = Server{}.answer("/sessao?t=chave-de-acesso-1&obra=4f6272612031", "localhost", true, true);
  ASSERT_EQ(a.kind, Answer::kSession);
  EXPECT_EQ(a.route.heading.project, "Obra 1");
  EXPECT_EQ(a.route.heading_fault, "");
}

}  // namespace
