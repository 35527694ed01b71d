// What the web server serves for a request target, and the frames and keys
// of a session, without sockets.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "frontends/web/web_routes.h"
#include "frontends/web/web_session.h"
#include "frontends/scripted/scripted.h"
#include "outputs/checks_text.h"
#include "program/output_table.h"

namespace {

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
      {"/sessao/" + id + "/prumo-desenho.png?t=x", frontends::web::Asset::kDownload},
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

TEST(WebKeys, TheTypedTextAsTheProgramsKeys) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  // 511 letters put the two bytes of the phi on both sides of a read.
  const std::string text =
      std::string(511, 'a') + "\xCF\x86" "b\r\nc\x08\x7f\x1b\xC3\xA3\t\xFF" "d";
  ASSERT_EQ(::write(fds[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
  ::close(fds[1]);
  frontends::web::SessionFrontEnd front(fds[0], -1);
  std::vector<int> keys;
  EXPECT_THROW(
      for (;;) keys.push_back(front.read_key()), console::UserQuit);  // at the end of the keys
  ::close(fds[0]);
  std::vector<int> want(511, 'a');
  want.insert(want.end(), {console::kDiameterSign, 'b', console::kKeyEnter, 'c',
                           console::kKeyBackspace, console::kKeyBackspace, console::kKeyEsc, 'd'});
  EXPECT_EQ(keys, want);
}

TEST(WebFrame, CellsTextCursorAndPixels) {
  frontends::ScriptKeys keys("");
  console::Console con(keys);
  con.set_cursor(2, 3);
  con.write_text("AB");
  auto f = frontends::web::screen_frame(con, frontends::web::Waiting::kPause, 4);
  ASSERT_EQ(f.size(), frontends::web::kScreenHeader + frontends::web::kCellBytes + 2 + console::screen_text(con).size());
  EXPECT_EQ(f[0], 'T');
  EXPECT_EQ(f[1], 0);  // text screen
  EXPECT_EQ(f[2], 1);  // at a pause
  EXPECT_EQ(f[3], 2);
  EXPECT_EQ(f[4], 5);
  EXPECT_EQ(f[5], 4);  // the module
  EXPECT_EQ(f[6 + 80 + 2], 'A');
  EXPECT_EQ(f[6 + 80 + 3], 'B');
  const std::size_t length = f[2006] | f[2007] << 8;
  EXPECT_EQ(std::string(f.begin() + 2008, f.begin() + 2008 + length), console::screen_text(con));

  // On the graphics screen the pixels follow, 8 to a byte, bit 7 leftmost.
  con.select_graphics_screen();
  con.draw_point(9, 1);
  con.draw_point(639, 199);
  f = frontends::web::screen_frame(con, frontends::web::Waiting::kInput, 0);
  const std::size_t text = 2008 + (f[2006] | f[2007] << 8);
  ASSERT_EQ(f.size(), text + frontends::web::kPixelBytes);
  EXPECT_EQ(f[1], 1);
  EXPECT_EQ(f[text + 80 + 1], 0x40);
  EXPECT_EQ(f[text + 199 * 80 + 79], 0x01);
  int lit = 0;
  for (std::size_t i = text; i < f.size(); ++i) lit += __builtin_popcount(f[i]);
  EXPECT_EQ(lit, 2);
}

TEST(WebFrame, TheModuleFromTheConsolesNotice) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  frontends::ScriptKeys keys("");
  console::Console con(keys);
  frontends::web::SessionFrontEnd front(-1, fds[1]);
  con.add_observer(&front);
  // The module of the frame sent at a pause.
  const auto module = [&] {
    front.notify(console::Event::kPause, con);
    std::uint8_t length[4];
    EXPECT_EQ(::read(fds[0], length, 4), 4);
    std::vector<std::uint8_t> frame(length[0] | length[1] << 8 | length[2] << 16);
    std::size_t got = 0;
    while (got < frame.size()) {
      const ssize_t n = ::read(fds[0], frame.data() + got, frame.size() - got);
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    EXPECT_EQ(got, frame.size());
    return frame.size() > 5 ? frame[5] : -1;
  };
  EXPECT_EQ(module(), 0);
  con.module_started("SAPIL sapata sob pilares");
  EXPECT_EQ(module(), 3);
  con.line("..........Viga Alavanca.......(viala)");  // the screen says nothing
  EXPECT_EQ(module(), 3);
  con.module_started("MUROL muro em L");
  EXPECT_EQ(module(), 6);
  ::close(fds[0]);
  ::close(fds[1]);
}

// The frames a session sent so far, as their kinds and, for a checks frame,
// its text.
std::vector<std::string> frames_sent(int fd) {
  std::vector<std::string> out;
  for (;;) {
    std::uint8_t length[4];
    if (::read(fd, length, 4) != 4) return out;
    std::string frame(length[0] | length[1] << 8 | length[2] << 16, '\0');
    std::size_t got = 0;
    while (got < frame.size()) {
      const ssize_t n = ::read(fd, frame.data() + got, frame.size() - got);
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    out.push_back(frame[0] == 'V' ? frame : frame.substr(0, 1));
  }
}

TEST(WebFrame, TheAttentionRowsBeforeTheScreenWhenTheyChange) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  ASSERT_EQ(::fcntl(fds[0], F_SETFL, O_NONBLOCK), 0);
  frontends::ScriptKeys keys("");
  console::Console con(keys);
  frontends::web::SessionFrontEnd front(-1, fds[1]);
  con.add_observer(&front);
  const auto pause = [&] {
    front.notify(console::Event::kPause, con);
    return frames_sent(fds[0]);
  };
  using Sent = std::vector<std::string>;
  con.module_started("VIGAL viga alavanca");
  EXPECT_EQ(pause(), Sent{"T"});
  con.verify({"momento (tm/m)", "4.1", ">= 2.8", true, "NBR 6118"});
  EXPECT_EQ(pause(), Sent{"T"}) << "a check met is not shown";
  con.verify({"pressao no solo (t/m2)", "23.4", "<= 20", false, "NBR 6122"});
  con.verify({"estribos (cm2/m)", "32.3", ">= 61", false, "NBR 6118"});
  con.verify({"largura (m)", "0.30", ">= 0.40", false, "NBR 6118", false, "largura >= 0.40 m"});
  EXPECT_EQ(pause(), (Sent{"VNATENCAO pressao no solo (t/m2) = 23.4, limite <= 20\n"
                           "NATENCAO estribos (cm2/m) = 32.3, limite >= 61\n"
                           "NATENCAO largura (m) = 0.30, limite >= 0.40\n"
                           "R  para atender: largura >= 0.40 m\n",
                           "T"}));
  EXPECT_EQ(pause(), Sent{"T"}) << "sent once";
  con.module_started("SAPIL sapata sob pilares");
  EXPECT_EQ(pause(), (Sent{"V", "T"})) << "gone when the next module starts";
  con.module_started("CAIXA reservatorio superior");
  EXPECT_EQ(pause(), Sent{"T"}) << "nothing to take away";
  ::close(fds[0]);
  ::close(fds[1]);
}

TEST(WebFrame, TheChecksFrameHoldsWholeRowsWithinTheLargestFrame) {
  const std::vector<outputs::SideLine> many(1000, {std::string(80, 'x'), outputs::SideKind::kNotMet});
  const std::vector<std::uint8_t> f = frontends::web::checks_frame(many);
  EXPECT_LE(f.size(), frontends::web::kMaxFrame);
  EXPECT_GT(f.size(), frontends::web::kMaxFrame - 82);
  EXPECT_EQ((f.size() - 1) % 82, 0u);
  EXPECT_EQ(f.back(), '\n');
  EXPECT_EQ(frontends::web::checks_frame({}), std::vector<std::uint8_t>{'V'});
}

}  // namespace
