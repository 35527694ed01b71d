// The command line.
#include "program/options.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <stdexcept>
#include <utility>

#include "outputs/memorial_heading.h"
#include "program/build.h"
#include "shell/menu.h"

namespace program {

// Turns the command line into a Command: either a run with its Options filled in, or texts to
// print and an exit status. When the server is built, parse() looks for --web first and hands the
// whole line to parse_server(); otherwise it walks the arguments itself, asking output_row() and
// heading_field() about option names kept in tables. Both parsers read numbers with read_count().
// A refused value ends the reading at once, with the message in the Command and its run left
// false; nothing is printed or opened here.
const char* const kAbout =
    "PRUMO calcula pequenas estruturas de concreto armado numa tela de texto de\n"
    "80x25, em portugues e nas unidades usadas no Brasil, em seis modulos: VIGAL\n"
    "(viga alavanca), VIBAL (viga balcao, calculada como grelha plana), SAPIL\n"
    "(sapata corrida sob pilares), CAIXA (reservatorio superior aberto), TANQUE\n"
    "(reservatorio inferior enterrado) e MUROL (muro de arrimo em L). Cada projeto\n"
    "e conferido por verificacoes independentes; o memorial de calculo sai em PDF.\n"
    "\n";

// The hand-written lines keep the column of outputs_usage(): two spaces, 18 characters for the
// option and its value, one more space, then the text.
std::string usage() {
  return std::string("uso: prumo [opcoes]\n"
                     "  --keys ARQ         le as teclas de ARQ e escreve as telas na saida padrao\n"
                     "  --dump-inputs      com --keys, escreve tambem a tela antes de cada pergunta\n"
                     "  --janela           mostra a tela numa janela em vez do terminal\n") +
         outputs_usage() +
         "  --obra TEXTO       nome da obra, no cabecalho do memorial\n"
         "  --cliente TEXTO    cliente, no cabecalho do memorial\n"
         "  --responsavel NOME engenheiro responsavel, no cabecalho do memorial\n"
         "  --registro TEXTO   registro profissional do responsavel (CREA), idem\n"
         "  --balcao-fck MPA   fck da viga balcao nas verificacoes (padrao 20, de 20 a 50)\n"
         "  --balcao-aco CA-N  aco da viga balcao nas verificacoes (padrao CA-50)\n"
         "  --web [END:]PORTA  serve o programa a navegadores (--web --help: opcoes)\n"
         "  --help, -h         mostra esta ajuda\n"
         "  --version          mostra a versao\n";
}

const char* const kServerUsage =
    "uso: prumo --web [ENDERECO:]PORTA [opcoes]\n"
    "  --token-file ARQ      chave de acesso lida de ARQ (senao, uma chave aleatoria)\n"
    "  --max-sessions N      sessoes ao mesmo tempo (padrao 32)\n"
    "  --session-memory MB   memoria de cada sessao em MiB (padrao 1024)\n"
    "  --session-cpu S       tempo de processador de cada sessao em segundos (padrao 600)\n"
    "  --idle-timeout S      fim de uma sessao sem teclas em segundos (padrao 1800)\n"
    "  --max-per-address N   conexoes ao mesmo tempo de um mesmo endereco (padrao 64)\n"
    "  --allow-host NOME     aceita tambem o nome NOME no cabecalho Host (repetivel; * aceita\n"
    "                        qualquer nome); sempre aceitos: localhost e enderecos numericos\n";

namespace {

// Leaves run at its default, false, so main writes the texts and exits with `status`.
Command texts(std::string out, std::string err, int status) {
  Command c;
  c.out = std::move(out);
  c.err = std::move(err);
  c.status = status;
  return c;
}

// A whole number from lo to hi, nothing else in the text.
bool read_count(const char* text, long lo, long hi, long& out) {
  char* end = nullptr;
  // strtol sets errno on overflow but does not clear it on success, so an older error would refuse
  // a good number.
  errno = 0;
  const long v = std::strtol(text, &end, 10);
  // `end == text` catches a text with no digits, and `*end` anything left after them: "12x" stops
  // at the x and is refused. `out` is written only on success.
  if (errno != 0 || end == text || *end != '\0' || v < lo || v > hi) return false;
  out = v;
  return true;
}

// The server's options: each with its value.
Command parse_server(int argc, const char* const* argv) {
  // A pass of its own before any option is read, so that --help wins even behind a wrong option or
  // in the place of a value.
  for (int i = 1; i < argc; ++i)
    if (std::string_view(argv[i]) == "--help" || std::string_view(argv[i]) == "-h")
      return texts(kServerUsage, "", shell::kExitNormal);
  Command c;
  frontends::web::ServerOptions& s = c.options.server;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Each turn takes a name and its value, and the missing value is tested before the name: an
    // unknown option at the end of the line is told as lacking a value, not as unknown.
    if (i + 1 >= argc)
      return texts("", "prumo: a opcao " + a + " precisa de um valor\n" + kServerUsage, shell::kExitCannotStart);
    const char* v = argv[++i];
    long n = 0;
    const auto number = [&](long lo, long hi) { return read_count(v, lo, hi, n); };
    // Takes the same bounds as `number`, so that the range in the message is the one tested; keep
    // the two calls in each branch alike.
    const auto invalid = [&](long lo, long hi) {
      return texts("", "prumo: valor invalido para " + a + ": " + v + " (de " + std::to_string(lo) +
                           " a " + std::to_string(hi) + ")\n",
                   shell::kExitCannotStart);
    };
    if (a == "--web") {
      s.listen = parse_listen(v);
      if (!s.listen.error.empty()) return texts("", "prumo: " + s.listen.error + "\n", shell::kExitCannotStart);
    } else if (a == "--token-file") {
      s.token_file = v;
    } else if (a == "--max-sessions") {
      if (!number(1, 4096)) return invalid(1, 4096);
      s.max_sessions = static_cast<std::size_t>(n);
    } else if (a == "--session-memory") {
      if (!number(64, 1 << 20)) return invalid(64, 1 << 20);
      // Widened to 64 bits before the shift from MiB to bytes: 1024 becomes 1073741824, and the
      // highest value accepted, 2^20 MiB, becomes 2^40, too large for 32 bits.
      s.memory_bytes = static_cast<std::uint64_t>(n) << 20;
    } else if (a == "--session-cpu") {
      if (!number(1, 86400)) return invalid(1, 86400);
      s.cpu_seconds = n;
    } else if (a == "--idle-timeout") {
      if (!number(1, 86400)) return invalid(1, 86400);
      s.idle_seconds = n;
    } else if (a == "--max-per-address") {
      if (!number(1, 100000)) return invalid(1, 100000);
      s.max_per_address = static_cast<std::size_t>(n);
    } else if (a == "--allow-host") {
      // Adds to the list, where the other options replace what an earlier use of them set.
      s.allowed_hosts.emplace_back(v);
    } else {
      return texts("", "prumo: opcao desconhecida com --web: " + a + "\n" + kServerUsage, shell::kExitCannotStart);
    }
  }
  s.outputs = session_outputs();
  c.run = true;
  c.options.front_end = FrontEndKind::kWebServer;
  return c;
}

// A steel as the option names it: "CA-50", "CA50" or "50".
bool read_steel(const char* text, int& grade) {
  std::string_view t = text;
  // "CA-50" loses "CA", then the hyphen, and leaves "50"; "ca50" gives the same. A bare "CA"
  // leaves an empty text, which read_count() refuses.
  if (t.size() >= 2 && (t[0] == 'C' || t[0] == 'c') && (t[1] == 'A' || t[1] == 'a')) {
    t.remove_prefix(2);
    if (!t.empty() && t[0] == '-') t.remove_prefix(1);
  }
  long v = 0;
  // The range 1 to 100 is only a first sieve that keeps the cast to int exact; known_steel_grade()
  // decides. `grade` keeps its earlier value when the text is refused.
  if (!read_count(std::string(t).c_str(), 1, 100, v) || !engineering::known_steel_grade(static_cast<int>(v)))
    return false;
  grade = static_cast<int>(v);
  return true;
}

// The memorial heading's field that option `a` gives (--obra ...), or none.
const outputs::HeadingField* heading_field(std::string_view a) {
  // The table's names have no dashes. The prefix is compared first because substr(2) throws on a
  // text shorter than two characters.
  for (const outputs::HeadingField& f : outputs::kHeadingFields)
    if (a.substr(0, 2) == "--" && a.substr(2) == f.name) return &f;
  return nullptr;
}

}  // namespace

Command parse(int argc, const char* const* argv, bool server_built) {
  const auto is_web = [](const char* a) { return std::string_view(a) == "--web"; };
  if (server_built && std::any_of(argv + 1, argv + argc, is_web)) return parse_server(argc, argv);

  Command c;
  Options& opt = c.options;
  bool session = false, window = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Moves `i` onto the value, so the loop does not read it as an option. Whatever follows is
    // taken, dashes or not: after --keys, "--janela" is a file name. At the end of the line `dest`
    // is left alone.
    const auto value = [&](std::string& dest) {
      if (i + 1 >= argc) return false;
      dest = argv[++i];
      return true;
    };
    // The branches that only store a path leave a missing value to the common message after the
    // chain; those that must go on to check the value return their own.
    bool read = true;
    if (a == "--keys") read = value(opt.keys);
    else if (a == "--dump-inputs") opt.dump_inputs = true;
    else if (a == "--janela") window = true;
    else if (a == "--sessao") session = true;
    else if (a == "--web") {
      // The server is not in this build: the run says so.
      c.run = true;
      // Returns at once, so that the words after --web, its address and port included, are not
      // refused as unknown options.
      opt.front_end = FrontEndKind::kWebServer;
      return c;
    }
    else if (const std::size_t row = output_row(a); row < opt.output_paths.size()) read = value(opt.output_paths[row]);
    else if (const outputs::HeadingField* f = heading_field(a)) {
      // The member pointer of the table's row picks the field, and value() writes straight into it
      // before the check. A faulty text goes no further, since texts() returns a fresh Command.
      std::string& text = opt.heading.*(f->text);
      if (!value(text)) return texts("", "prumo: a opcao " + a + " precisa de um valor\n", shell::kExitCannotStart);
      if (const std::string fault = outputs::heading_text_fault(text); !fault.empty())
        return texts("", "prumo: valor invalido para " + a + ": " + fault + " (" + outputs::kHeadingRule + ")\n",
                     shell::kExitCannotStart);
    }
    else if (a == "--balcao-fck" || a == "--balcao-aco") {
      std::string v;
      if (!value(v)) return texts("", "prumo: a opcao " + a + " precisa de um valor\n", shell::kExitCannotStart);
      long fck = 0;
      if (a == "--balcao-fck") {
        if (!read_count(v.c_str(), engineering::kStatedFckLow, engineering::kStatedFckHigh, fck))
          return texts("", "prumo: valor invalido para --balcao-fck: " + v + " (MPa, de " +
                               std::to_string(engineering::kStatedFckLow) + " a " +
                               std::to_string(engineering::kStatedFckHigh) + ")\n",
                       shell::kExitCannotStart);
        opt.balcony_material.fck_mpa = static_cast<int>(fck);
      } else if (!read_steel(v.c_str(), opt.balcony_material.grade)) {
        return texts("", "prumo: valor invalido para --balcao-aco: " + v + " (CA-25, CA-50 ou CA-60)\n",
                     shell::kExitCannotStart);
      }
    }
    else if (a == "--help" || a == "-h") return texts(std::string(kAbout) + usage(), "", shell::kExitNormal);
    else if (a == "--version") return texts(std::string("prumo ") + build::kVersion + "\n", "", shell::kExitNormal);
    else return texts("", "prumo: opcao desconhecida: " + a + "\n" + usage(), shell::kExitCannotStart);
    if (!read) return texts("", "prumo: a opcao " + a + " precisa de um valor\n", shell::kExitCannotStart);
  }
  c.run = true;
  // Decided after the whole line is read, so the order of the options does not matter: --janela
  // with --keys is scripted either way round. An empty --keys value counts as none.
  opt.front_end = !opt.keys.empty() ? FrontEndKind::kScripted
                  : session         ? FrontEndKind::kWebSession
                  : window          ? FrontEndKind::kWindow
                                    : FrontEndKind::kTerminal;
  return c;
}

// The row number in output_table() is also the index in output_paths, so that vector must keep one
// entry a row, in the table's order. An unknown option is a mistake in the calling code, hence the
// exception.
const std::string& Options::output(std::string_view option) const {
  const std::size_t row = output_row(option);
  if (row >= output_paths.size()) throw std::logic_error("not an output's option: " + std::string(option));
  return output_paths[row];
}

std::string& Options::output(std::string_view option) {
  // as_const picks the const overload; without it this function would call itself without end.
  // Casting const away is allowed because the object is not const here.
  return const_cast<std::string&>(std::as_const(*this).output(option));
}

frontends::web::Listen parse_listen(std::string_view text) {
  frontends::web::Listen l;
  std::string_view port = text;
  // Split at the last colon, since an IPv6 address has its own: "[::1]:8080" gives port "8080" and
  // address "[::1]", then "::1" without the brackets. With no colon, the address keeps its
  // default.
  if (const auto colon = text.rfind(':'); colon != std::string_view::npos) {
    std::string_view addr = text.substr(0, colon);
    port = text.substr(colon + 1);
    if (addr.size() >= 2 && addr.front() == '[' && addr.back() == ']')
      addr = addr.substr(1, addr.size() - 2);
    // ":8080" and "[]:8080" are refused rather than read as the default address.
    if (addr.empty()) {
      l.error = "endereco vazio em " + std::string(text);
      return l;
    }
    l.address = std::string(addr);
  }
  unsigned long value = 0;
  // The order matters: stoul throws on a text without digits or out of range, so it runs only on
  // one to five digits. "65536" gets that far and falls to the last comparison; 0 is accepted.
  if (port.empty() || port.size() > 5 ||
      !std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
      (value = std::stoul(std::string(port))) > 65535) {
    l.error = "porta invalida: " + std::string(port) + " (deve ser um numero de 0 a 65535)";
    return l;
  }
  l.port = static_cast<std::uint16_t>(value);
  return l;
}

}  // namespace program
