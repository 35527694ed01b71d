// The command line: which front end it chooses, the values it keeps, and the
// texts and exit statuses of help, errors and the web server's options.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program/build.h"
#include "program/front_ends.h"
#include "program/options.h"

namespace {

using program::FrontEndKind;

// Parses a command line given without the program's name, as a test writes it. The server_built
// flag takes the place of the front-end table's entry for the web server, so one test program can
// check both kinds of build. The list is taken by value because it is changed here, and the
// pointers handed on point into this copy.
program::Command parse(std::vector<std::string> args, bool server_built = true) {
  // The name goes in before the pointers are collected: inserting afterwards could move the
  // strings and leave those pointers dangling. Without a name in the first place, the first real
  // option would stand where argv holds the program.
  args.insert(args.begin(), "prumo");
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  return program::parse(static_cast<int>(argv.size()), argv.data(), server_built);
}

// Held as std::string, these three can be joined with + to build the expected texts in the tables
// below.
const std::string kUsage = program::usage();
const std::string kAbout = program::kAbout;
const std::string kServerUsage = program::kServerUsage;

// The options' lines of --help, those of the outputs made from their table,
// in their columns and order.
TEST(Options, TheUsageAsTheReaderSeesIt) {
  // One exact comparison, so a reordered option or a shifted column fails. The descriptions start
  // after 21 characters: "  --verificacoes ARQ" takes 20 and leaves a single blank, so a longer
  // option text would not fit the column.
  EXPECT_EQ(kUsage,
            "uso: prumo [opcoes]\n"
            "  --keys ARQ         le as teclas de ARQ e escreve as telas na saida padrao\n"
            "  --dump-inputs      com --keys, escreve tambem a tela antes de cada pergunta\n"
            "  --janela           mostra a tela numa janela em vez do terminal\n"
            "  --printer ARQ      arquivo da impressora (padrao prumo-impressao.txt)\n"
            "  --png DIR          grava cada tela grafica como DIR/prumo-K.png\n"
            "  --transcript ARQ   acrescenta a ARQ cada tela mostrada\n"
            "  --record ARQ       grava em ARQ as teclas da sessao (para --keys)\n"
            "  --pdf ARQ          grava no fim o memorial de calculo da sessao em ARQ\n"
            "  --svg DIR          grava cada tela grafica como DIR/prumo-K.svg\n"
            "  --verificacoes ARQ grava em ARQ as verificacoes independentes de cada calculo\n"
            "  --obra TEXTO       nome da obra, no cabecalho do memorial\n"
            "  --cliente TEXTO    cliente, no cabecalho do memorial\n"
            "  --responsavel NOME engenheiro responsavel, no cabecalho do memorial\n"
            "  --registro TEXTO   registro profissional do responsavel (CREA), idem\n"
            "  --balcao-fck MPA   fck da viga balcao nas verificacoes (padrao 20, de 20 a 50)\n"
            "  --balcao-aco CA-N  aco da viga balcao nas verificacoes (padrao CA-50)\n"
            "  --web [END:]PORTA  serve o programa a navegadores (--web --help: opcoes)\n"
            "  --help, -h         mostra esta ajuda\n"
            "  --version          mostra a versao\n");
}

TEST(Options, TheFrontEndChosen) {
  // Pairs of options show which one prevails. A key file that is not empty gives the scripted
  // front end over --janela and --sessao, whether --keys comes first or last; --sessao prevails
  // over --janela. An empty value for --keys counts as no key file, so the terminal stays.
  struct Case {
    std::vector<std::string> args;
    FrontEndKind kind;
  } cases[] = {
      {{}, FrontEndKind::kTerminal},
      {{"--keys", "k"}, FrontEndKind::kScripted},
      {{"--keys", ""}, FrontEndKind::kTerminal},  // no key file after all
      {{"--janela"}, FrontEndKind::kWindow},
      {{"--sessao"}, FrontEndKind::kWebSession},
      {{"--janela", "--sessao"}, FrontEndKind::kWebSession},
      {{"--janela", "--keys", "k"}, FrontEndKind::kScripted},
      {{"--keys", "k", "--sessao"}, FrontEndKind::kScripted},
      {{"--web", "8080"}, FrontEndKind::kWebServer},
      {{"--keys", "k", "--dump-inputs", "--printer", "p"}, FrontEndKind::kScripted},
  };
  for (const Case& c : cases) {
    const program::Command r = parse(c.args);
    EXPECT_TRUE(r.run) << testing::PrintToString(c.args);
    EXPECT_EQ(r.options.front_end, c.kind) << testing::PrintToString(c.args);
    // The two texts are joined so that one check shows both are empty: a command line that runs
    // prints nothing of its own.
    EXPECT_EQ(r.out + r.err, "") << testing::PrintToString(c.args);
  }
}

TEST(Options, ValuesKeptTheLastOneWinning) {
  // The first --printer says "a" and the one at the very end says "b"; the other options between
  // them must not be disturbed by the repeat.
  const program::Command r =
      parse({"--keys", "k", "--dump-inputs", "--printer", "a", "--png", "d", "--transcript", "t",
             "--record", "r", "--pdf", "m.pdf", "--svg", "s", "--printer", "b"});
  ASSERT_TRUE(r.run);
  const program::Options& o = r.options;
  EXPECT_EQ(o.keys, "k");
  EXPECT_TRUE(o.dump_inputs);
  EXPECT_EQ(o.output("--printer"), "b");
  EXPECT_EQ(o.output("--png"), "d");
  EXPECT_EQ(o.output("--transcript"), "t");
  EXPECT_EQ(o.output("--record"), "r");
  EXPECT_EQ(o.output("--pdf"), "m.pdf");
  EXPECT_EQ(o.output("--svg"), "s");
  // An output that was not asked for reads back as an empty string, while the printer, on the next
  // line, has a file name even with no options at all.
  EXPECT_EQ(o.output("--verificacoes"), "");
  EXPECT_EQ(parse({}).options.output("--printer"), "prumo-impressao.txt");

  // The heading's texts as given, an option's name among them; 120
  // characters (not bytes) at most.
  std::string accents;
  // This letter takes two bytes in UTF-8, so the text is 120 characters but 240 bytes, and a limit
  // counted in bytes would refuse it. The other side of the limit, 121 letters, is among the
  // errors below.
  for (int k = 0; k < 120; ++k) accents += "\u00e7";
  // The word after --obra is taken as its value whatever it looks like. Were --help read as an
  // option here, the command would print the help and not run.
  const program::Command h = parse({"--obra", "--help", "--cliente", accents, "--responsavel", "Eng. Maria Souza",
                                    "--registro", "CREA-SP 5061234567"});
  ASSERT_TRUE(h.run) << h.err;
  EXPECT_EQ(h.options.heading.project, "--help");
  EXPECT_EQ(h.options.heading.client, accents);
  EXPECT_EQ(h.options.heading.engineer, "Eng. Maria Souza");
  EXPECT_EQ(h.options.heading.registration, "CREA-SP 5061234567");
}

TEST(Options, TheServersValues) {
  // Most numbers sit on an end of their range: 4096 sessions, 64 of memory, 1 second of processor,
  // 86400 idle seconds, 100000 per address. The errors below take values just outside some of
  // these ranges, such as 63 and 86401. An option of the server also stands before --web here, so
  // the server's options must be accepted on both sides of it.
  const program::Command r = parse({"--max-sessions", "4096", "--web", "[::1]:8080", "--token-file", "f",
                                    "--session-memory", "64", "--session-cpu", "1", "--idle-timeout",
                                    "86400", "--max-per-address", "100000", "--allow-host", "prumo.lan",
                                    "--allow-host", "*"});
  ASSERT_TRUE(r.run) << r.err;
  const frontends::web::ServerOptions& s = r.options.server;
  // The brackets only keep the colons of an IPv6 address apart from the one before the port:
  // "[::1]:8080" gives "::1" and 8080.
  EXPECT_EQ(s.listen.address, "::1");
  EXPECT_EQ(s.listen.port, 8080);
  EXPECT_EQ(s.token_file, "f");
  EXPECT_EQ(s.max_sessions, 4096u);
  // The option counts in units of 2^20 bytes, so 64 becomes 67108864. The shift is done in 64
  // bits; the highest value accepted, 1048576, comes to 2^40 bytes, which 32 bits cannot hold.
  EXPECT_EQ(s.memory_bytes, 64ull << 20);
  EXPECT_EQ(s.cpu_seconds, 1);
  EXPECT_EQ(s.idle_seconds, 86400);
  EXPECT_EQ(s.max_per_address, 100000u);
  // Unlike --printer, a repeated --allow-host adds to the list, in the order given.
  EXPECT_EQ(s.allowed_hosts, (std::vector<std::string>{"prumo.lan", "*"}));

  // Only --web is given, so the rest are the defaults. Port 0 is a valid value, not a missing one.
  const frontends::web::ServerOptions d = parse({"--web", "0"}).options.server;
  EXPECT_EQ(d.max_sessions, 32u);
  EXPECT_EQ(d.memory_bytes, 1ull << 30);
  EXPECT_EQ(d.cpu_seconds, 600);
  EXPECT_EQ(d.idle_seconds, 1800);
  EXPECT_EQ(d.token_file, "");
  EXPECT_EQ(d.max_per_address, 64u);
  EXPECT_TRUE(d.allowed_hosts.empty());
}

// A command line that runs nothing: its text (on standard output for status
// 0, on standard error otherwise) and its exit status. The first option that
// settles it wins.
TEST(Options, HelpVersionAndErrors) {
  const std::string unknown = "prumo: opcao desconhecida: ";
  const std::string unknown_web = "prumo: opcao desconhecida com --web: ";
  // Ends after its own line. The cases add the usage themselves, because a missing value among the
  // server's options is followed by the server's usage and one among the ordinary options is not.
  const auto no_value = [](const std::string& option) { return "prumo: a opcao " + option + " precisa de um valor\n"; };
  // Takes everything up to the closing bracket, which it adds: "--max-sessions: 0 (de 1 a 4096"
  // becomes "prumo: valor invalido para --max-sessions: 0 (de 1 a 4096)" and a newline.
  const auto invalid = [](const std::string& option_value_range) {
    return "prumo: valor invalido para " + option_value_range + ")\n";
  };
  // Order matters in the pairs: --version before --colour prints the version, the other way round
  // is an error. With the server built, --web anywhere changes the rules, and --help then wins
  // even where --token-file would expect its value. Positions in the messages count from 1: in
  // "CREA\nSP" the newline is character 5. The byte \xe3 followed by "o" is not valid UTF-8, so
  // that name is refused for its encoding, not its length.
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string text;
    // Last in the struct and with a default, so that only the cases for a build without the server
    // need to write it.
    bool server_built = true;
  } cases[] = {
      {{"--help"}, 0, kAbout + kUsage},
      {{"-h"}, 0, kAbout + kUsage},
      {{"--keys", "k", "--help", "--colour"}, 0, kAbout + kUsage},
      {{"--version", "--colour"}, 0, std::string("prumo ") + program::build::kVersion + "\n"},
      {{"--colour", "--version"}, 2, unknown + "--colour\n" + kUsage},
      {{"--keys"}, 2, no_value("--keys")},
      {{"--janela", "--printer"}, 2, no_value("--printer")},
      {{"--png"}, 2, no_value("--png")},
      {{"--transcript"}, 2, no_value("--transcript")},
      {{"--record"}, 2, no_value("--record")},
      {{"--pdf"}, 2, no_value("--pdf")},
      {{"--svg"}, 2, no_value("--svg")},
      {{"--token-file", "x"}, 2, unknown + "--token-file\n" + kUsage},
      // The memorial heading's texts: what the web page's form is held to.
      {{"--cliente"}, 2, no_value("--cliente")},
      {{"--obra", std::string(121, 'a')}, 2,
       "prumo: valor invalido para --obra: 121 caracteres (ate 120 caracteres, sem caracteres de controle)\n"},
      {{"--registro", "CREA\nSP"}, 2,
       "prumo: valor invalido para --registro: caractere de controle na posicao 5 (ate 120 caracteres, sem "
       "caracteres de controle)\n"},
      {{"--responsavel", "Jo\xe3o"}, 2,
       "prumo: valor invalido para --responsavel: texto que nao e UTF-8 (ate 120 caracteres, sem caracteres "
       "de controle)\n"},
      // --web anywhere: the server's options, --help anywhere among them.
      {{"--help", "--web"}, 0, kServerUsage},
      {{"--web", "8080", "--token-file", "--help"}, 0, kServerUsage},
      {{"--web", "8080", "-h"}, 0, kServerUsage},
      {{"--web"}, 2, no_value("--web") + kServerUsage},
      {{"--web", "8080", "--janela"}, 2, no_value("--janela") + kServerUsage},
      {{"--keys", "k", "--web", "8080"}, 2, unknown_web + "--keys\n" + kServerUsage},
      {{"--web", "abc"}, 2, "prumo: porta invalida: abc (deve ser um numero de 0 a 65535)\n"},
      {{"--web", "1", "--web", ":80"}, 2, "prumo: endereco vazio em :80\n"},
      {{"--web", "1", "--max-sessions", "0"}, 2, invalid("--max-sessions: 0 (de 1 a 4096")},
      {{"--web", "1", "--max-sessions", "12x"}, 2, invalid("--max-sessions: 12x (de 1 a 4096")},
      {{"--web", "1", "--max-sessions", ""}, 2, invalid("--max-sessions:  (de 1 a 4096")},
      {{"--web", "1", "--session-memory", "63"}, 2, invalid("--session-memory: 63 (de 64 a 1048576")},
      {{"--web", "1", "--session-cpu", "86401"}, 2, invalid("--session-cpu: 86401 (de 1 a 86400")},
      {{"--web", "1", "--idle-timeout", "-5"}, 2, invalid("--idle-timeout: -5 (de 1 a 86400")},
      {{"--web", "1", "--max-per-address", "0"}, 2, invalid("--max-per-address: 0 (de 1 a 100000")},
      {{"--web", "1", "--allow-host"}, 2, no_value("--allow-host") + kServerUsage},
      // Without the server --web is an option like the others.
      {{"--help", "--web"}, 0, kAbout + kUsage, false},
      {{"--colour", "--web", "1"}, 2, unknown + "--colour\n" + kUsage, false},
  };
  for (const Case& c : cases) {
    const program::Command r = parse(c.args, c.server_built);
    const std::string what = testing::PrintToString(c.args) + (c.server_built ? "" : " without the server");
    EXPECT_FALSE(r.run) << what;
    EXPECT_EQ(r.status, c.status) << what;
    const std::string& text = c.status == 0 ? r.out : r.err;
    // The stream not in use must stay empty, so a text sent to both, or to the wrong one, fails
    // here.
    EXPECT_EQ(c.status == 0 ? r.err : r.out, "") << what;
    EXPECT_EQ(text, c.text) << what;
  }
}

TEST(Options, WithoutTheServerWebAsksForIt) {
  // The server that is not there is asked for where --web stands: what
  // follows is not read, what comes before is.
  for (const auto& args : {std::vector<std::string>{"--web", "8080"}, {"--web"}, {"--web", "--colour"},
                           {"--keys", "k", "--web", "x"}}) {
    // No value after --web, or an unknown option there, is no error in this build: the command
    // still runs, and the chosen front end is left to say that it is missing. An unknown option
    // before --web is still refused, as the last case of the table above shows.
    const program::Command r = parse(args, false);
    EXPECT_TRUE(r.run) << testing::PrintToString(args);
    EXPECT_EQ(r.options.front_end, FrontEndKind::kWebServer) << testing::PrintToString(args);
  }
}

TEST(Options, ListenAddressAndPort) {
  // A bare port leaves the address empty, but ":80" is refused: a colon promises an address. The
  // ports go up to 65535, and 65536 is the first one too many.
  struct Case {
    const char* text;
    const char* address;
    int port;  // -1: refused
  } cases[] = {
      {"8080", "", 8080},          {"0", "", 0},
      {"0.0.0.0:80", "0.0.0.0", 80}, {"[::]:8080", "::", 8080},
      {"[::1]:1", "::1", 1},       {"localhost:65535", "localhost", 65535},
      {"65536", "", -1},           {"", "", -1},
      {"x", "", -1},               {":80", "", -1},
      {"1.2.3.4:", "", -1},        {"1.2.3.4:-1", "", -1},
      {"123456", "", -1},
  };
  for (const Case& c : cases) {
    const frontends::web::Listen l = program::parse_listen(c.text);
    if (c.port < 0) {
      // For a refused text only the presence of an error is checked, not the address or port left
      // beside it. The wording is checked through --web in the errors above, for "abc" and ":80".
      EXPECT_FALSE(l.error.empty()) << c.text;
    } else {
      EXPECT_EQ(l.error, "") << c.text;
      EXPECT_EQ(l.address, c.address) << c.text;
      EXPECT_EQ(l.port, c.port) << c.text;
    }
  }
}

}  // namespace

namespace {

// The window part that cannot be loaded: a missing SDL2 is named with the
// package to install (the Debian package only recommends it); any other
// reason is told as the loader gave it. One line each.
TEST(WindowPart, WhyItCannotOpenInOneLine) {
  // Both reasons tried in this test name prumo-janela.so, so that name cannot decide the answer;
  // the missing library's own name appears only in this one.
  const std::string no_sdl =
      "nao foi possivel carregar /usr/lib/x86_64-linux-gnu/prumo/prumo-janela.so: libSDL2-2.0.so.0: "
      "cannot open shared object file: No such file or directory";
  const std::string said = program::window_unavailable(no_sdl);
  // Searching backwards from position 0 can only match at the start, so this checks a prefix. What
  // follows the open bracket is left free, apart from the check for newlines below.
  EXPECT_EQ(said.rfind("prumo: a janela (--janela) precisa da biblioteca SDL2: instale o pacote "
                       "libsdl2-2.0-0 (",
                       0),
            0u)
      << said;
  EXPECT_EQ(said.find('\n'), std::string::npos);
  EXPECT_EQ(program::window_unavailable("prumo-janela.so nao foi instalado com o programa"),
            "prumo: a janela nao esta disponivel: prumo-janela.so nao foi instalado com o programa");
}

}  // namespace
