// What the web server answers a plain request with, no socket: the checks of
// the Host, the token and the origin, the pages, the session's handshake and
// the downloads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontends/web/web_routes.h"
#include "program/output_table.h"

namespace {

using frontends::web::Answer;

const std::vector<frontends::web::SessionOutput> kOutputs = program::session_outputs();
const std::vector<std::string> kNoNames;
const std::string kId(32, 'a');

// A server with the token "chave-de-acesso-1", one place left, and a session
// kId whose transcript is offered at /tmp/t.txt.
struct Server {
  bool full = false;
  std::size_t downloads_here = 0;
  std::string token = "chave-de-acesso-1";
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
    const frontends::web::ServerState state{kNoNames, token, kOutputs, full, "const PRUMO_FONTE = [];",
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
