// prumo: the program's entry point. Chooses the front end from the options
// and runs the main menu: the key-file replay that writes the screens on
// standard output when a key file is given, otherwise the desktop window
// (--janela) or the terminal.
#include <csignal>
#include <cstring>
#include <exception>
#include <functional>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "console/console.h"
#include "outputs/key_record.h"
#include "console/printer.h"
#include "frontends/scripted/scripted.h"
#include "outputs/screen_dump.h"
#include "shell/menu.h"
#ifdef PRUMO_HAVE_PNG
#include "outputs/png/png_writer.h"
#endif
#ifdef PRUMO_HAVE_TTY
#include "frontends/terminal/tty.h"
#endif
#ifdef PRUMO_HAVE_WINDOW
#include "platform/parts.h"
#include "frontends/window/window_part.h"
#endif
#ifdef PRUMO_HAVE_CAIRO
#include "outputs/memorial/memorial_part.h"
#endif
#ifdef PRUMO_HAVE_WEB
#include "frontends/web/web_server.h"
#include "frontends/web/web_session.h"
#endif

namespace {

struct Options {
  std::string keys;
  bool dump_inputs = false;
  bool window = false;
  bool session = false;  // a session of the web server: keys on stdin, screens on stdout
  std::string printer = "prumo-impressao.txt";
  std::string png_dir;
  std::string transcript;
  std::string record;
  std::string pdf;
  std::string svg_dir;
};

constexpr const char* kVersion = "1.0.0";

void usage(std::ostream& out) {
  out << "uso: prumo [opcoes]\n"
         "  --keys ARQ         le as teclas de ARQ e escreve as telas na saida padrao\n"
         "  --dump-inputs      com --keys, escreve tambem a tela antes de cada pergunta\n"
         "  --janela           mostra a tela numa janela em vez do terminal\n"
         "  --printer ARQ      arquivo da impressora (padrao prumo-impressao.txt)\n"
         "  --png DIR          grava cada tela grafica como DIR/prumo-K.png\n"
         "  --transcript ARQ   acrescenta a ARQ cada tela mostrada\n"
         "  --record ARQ       grava em ARQ as teclas da sessao (para --keys)\n"
         "  --pdf ARQ          grava no fim o memorial de calculo da sessao em ARQ\n"
         "  --svg DIR          grava cada tela grafica como DIR/prumo-K.svg\n"
         "  --web [END:]PORTA  serve o programa a navegadores (--web --help: opcoes)\n"
         "  --help             mostra esta ajuda\n"
         "  --version          mostra a versao\n";
}

// The observers that every front end may carry: the transcript, the
// pictures, the key record, the memorial and the SVG drawings. Their
// messages go to `messages`.
struct Records {
  std::ofstream transcript_file;
  std::optional<console::ScreenDumper> transcript;
#ifdef PRUMO_HAVE_PNG
  std::optional<console::PngExporter> png;
#endif
  std::ofstream record_file;
  std::optional<console::KeyRecorder> record;
  std::unique_ptr<console::Observer> pdf, svg;

  // False (with a message on standard error) when the transcript, the key
  // record or the memorial cannot be opened, or pictures were asked for in a
  // build without them.
  bool open(const Options& opt, std::ostream& messages) {
    if (!opt.transcript.empty()) {
      transcript_file.open(opt.transcript, std::ios::app | std::ios::binary);
      if (!transcript_file) {
        std::cerr << "prumo: nao foi possivel abrir o arquivo de transcricao " << opt.transcript
                  << ": " << std::strerror(errno) << "\n";
        return false;
      }
      transcript.emplace(transcript_file, opt.dump_inputs);
    }
    if (!opt.png_dir.empty()) {
#ifdef PRUMO_HAVE_PNG
      png.emplace(opt.png_dir, messages);
#else
      (void)messages;
      std::cerr << "prumo: esta versao foi compilada sem figuras PNG (--png)\n";
      return false;
#endif
    }
    if (!opt.record.empty()) {
      record_file.open(opt.record, std::ios::trunc | std::ios::binary);
      if (!record_file) {
        std::cerr << "prumo: nao foi possivel abrir o arquivo de teclas " << opt.record << ": "
                  << std::strerror(errno) << "\n";
        return false;
      }
      record.emplace(record_file);
    }
    if (!opt.pdf.empty() || !opt.svg_dir.empty()) {
#ifdef PRUMO_HAVE_CAIRO
      // cairo and its libraries are loaded only now, with the memorial part.
      std::string why;
      auto* factories =
          console::part_function<PrumoMemorialFactories>(kPrumoMemorialPart, kPrumoMemorialEntry, why);
      if (!factories) {
        std::cerr << "prumo: o memorial PDF e as figuras SVG nao estao disponiveis: " << why << "\n";
        return false;
      }
      const console::MemorialFactories& make = *factories();
      if (!opt.pdf.empty()) {
        pdf = make.pdf_memorial(opt.pdf, kVersion, messages, why);
        if (!pdf) {
          std::cerr << "prumo: nao foi possivel abrir o arquivo do memorial " << opt.pdf << ": "
                    << why << "\n";
          return false;
        }
      }
      if (!opt.svg_dir.empty()) svg = make.svg_exporter(opt.svg_dir, messages);
#else
      std::cerr << "prumo: esta versao foi compilada sem memorial PDF e figuras SVG (--pdf, --svg)\n";
      return false;
#endif
    }
    return true;
  }

  void attach(console::Console& con) {
    if (record) con.add_observer(&*record);
    if (pdf) con.add_observer(pdf.get());
    if (svg) con.add_observer(svg.get());
    if (transcript) con.add_observer(&*transcript);
#ifdef PRUMO_HAVE_PNG
    if (png) con.add_observer(&*png);
#endif
  }
};

int run_scripted(const Options& opt, console::SpoolFile& spool) {
  std::ifstream in(opt.keys, std::ios::binary);
  if (!in) {
    std::cerr << "prumo: nao foi possivel ler o arquivo de teclas " << opt.keys << "\n";
    return 2;
  }
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Records records;
  if (!records.open(opt, std::cerr)) return 2;
  console::ScriptKeys keys(std::move(bytes));
  console::Console con(keys);
  console::ScreenDumper dumper(std::cout, opt.dump_inputs);
  con.add_observer(&dumper);
  records.attach(con);
  con.set_printer_port(&spool);
  return shell::run_program(con);
}

#if defined(PRUMO_HAVE_TTY) || defined(PRUMO_HAVE_WINDOW)
// The last row of the screen that holds anything: after a fatal error, the
// "Error" line the program wrote.
std::string last_written_row(const console::Console& con) {
  std::istringstream rows(console::screen_text(con));
  std::string row, last;
  while (std::getline(rows, row))
    if (!row.empty()) last = row;
  return last;
}

// A run of the menu on a screen front end, and what must be said once the
// screen has been given back: the "Error" line of a fatal error (written
// again on standard output, where it stays) and any internal failure.
struct ScreenRun {
  int status = shell::kExitFatal;
  std::string error_line, internal;

  // `on_fatal` runs while the screen still shows the "Error" line.
  ScreenRun(console::Console& con, const std::function<void()>& on_fatal) {
    try {
      status = shell::run_program(con);
      if (status == shell::kExitFatal) {
        error_line = last_written_row(con);
        on_fatal();
      }
    } catch (const std::exception& e) {
      internal = e.what();
    } catch (...) {
      internal = "excecao desconhecida";
    }
  }

  int tell() const {
    if (!error_line.empty()) std::cout << error_line << std::endl;
    if (!internal.empty()) std::cerr << "prumo: erro interno: " << internal << "\n";
    return status;
  }
};
#endif

#ifdef PRUMO_HAVE_TTY
// Runs the program in the terminal. `signal` receives the signal that ended
// the run (0 when none did), to be raised again once everything is closed.
int run_interactive(const Options& opt, console::SpoolFile& spool, int& signal) {
  // Messages written while the terminal shows the screen would garble it:
  // they are held until the terminal has been given back.
  std::ostringstream held;
  Records records;
  if (!records.open(opt, held)) return 2;
  std::unique_ptr<console::Terminal> term;
  try {
    term = std::make_unique<console::Terminal>();
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 2;
  }
  console::Console con(*term);
  term->attach(con);
  con.add_observer(term.get());
  records.attach(con);
  con.set_printer_port(&spool);

  const ScreenRun run(con, [] {});
  term->restore();
  signal = term->signal_received();
  std::cerr << held.str();
  return run.tell();
}
#endif

#ifdef PRUMO_HAVE_WINDOW
// Runs the program in a desktop window, from the part that is loaded only
// now. Closing the window ends the run as an interruption. After a fatal
// error the window stays on the screen with the "Error" line until it is
// dismissed, and the line is written again on standard output.
int run_window(const Options& opt, console::SpoolFile& spool) {
  Records records;
  if (!records.open(opt, std::cerr)) return 2;
  std::string error;
  auto* open = console::part_function<PrumoWindowOpen>(kPrumoWindowPart, kPrumoWindowEntry, error);
  if (!open) {
    std::cerr << "prumo: a janela nao esta disponivel: " << error << "\n";
    return 2;
  }
  std::unique_ptr<console::WindowFrontEnd> window(open(&error));
  if (!window) {
    std::cerr << error << "\n";
    return 2;
  }
  console::Console con(*window);
  window->attach(con);
  con.add_observer(window.get());
  records.attach(con);
  con.set_printer_port(&spool);

  const ScreenRun run(con, [&] { window->hold_until_dismissed(); });
  window.reset();
  return run.tell();
}
#endif

#ifdef PRUMO_HAVE_WEB
// Runs one session of the web server: keys from standard input, the screens
// as frames on standard output (nothing else may be written there).
int run_session(const Options& opt, console::SpoolFile& spool) {
  std::signal(SIGPIPE, SIG_IGN);
  Records records;
  if (!records.open(opt, std::cerr)) return 2;
  console::SessionFrontEnd front(0, 1);
  console::Console con(front);
  front.attach(con);
  // The pictures are written before the screen is sent, so the drawing of
  // a pause can be downloaded as soon as it is seen.
  records.attach(con);
  con.add_observer(&front);
  con.set_printer_port(&spool);
  try {
    return shell::run_program(con);
  } catch (const console::UserQuit&) {
    return shell::kExitInterrupted;  // the server went away at the end
  }
}
#endif

}  // namespace

int main(int argc, char** argv) {
#ifdef PRUMO_HAVE_WEB
  if (web::server_wanted(argc, argv)) return web::server_main(argc, argv);
#endif
  Options opt;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&](std::string& dest) {
      if (i + 1 >= argc) {
        std::cerr << "prumo: a opcao " << a << " precisa de um valor\n";
        std::exit(2);
      }
      dest = argv[++i];
    };
    if (a == "--keys") value(opt.keys);
    else if (a == "--dump-inputs") opt.dump_inputs = true;
    else if (a == "--janela") opt.window = true;
    else if (a == "--sessao") opt.session = true;
    else if (a == "--web") {
      std::cerr << "prumo: o servidor web nao esta disponivel nesta compilacao\n";
      return 2;
    }
    else if (a == "--printer") value(opt.printer);
    else if (a == "--png") value(opt.png_dir);
    else if (a == "--transcript") value(opt.transcript);
    else if (a == "--record") value(opt.record);
    else if (a == "--pdf") value(opt.pdf);
    else if (a == "--svg") value(opt.svg_dir);
    else if (a == "--help") { usage(std::cout); return 0; }
    else if (a == "--version") { std::cout << "prumo " << kVersion << "\n"; return 0; }
    else {
      std::cerr << "prumo: opcao desconhecida: " << a << "\n";
      usage(std::cerr);
      return 2;
    }
  }

  int status = 0;
  int signal = 0;
  {
    console::SpoolFile spool(opt.printer);
    if (!opt.keys.empty()) {
      status = run_scripted(opt, spool);
    } else if (opt.session) {
#ifdef PRUMO_HAVE_WEB
      status = run_session(opt, spool);
#else
      std::cerr << "prumo: o servidor web nao esta disponivel nesta compilacao\n";
      status = 2;
#endif
    } else if (opt.window) {
#ifdef PRUMO_HAVE_WINDOW
      status = run_window(opt, spool);
#else
      std::cerr << "prumo: a janela nao esta disponivel nesta compilacao\n";
      status = 2;
#endif
    } else {
#ifdef PRUMO_HAVE_TTY
      status = run_interactive(opt, spool, signal);
#else
      std::cerr << "prumo: esta versao nao tem o terminal interativo; use --keys ARQ\n";
      status = 2;
#endif
    }
  }
  if (signal != 0) {
    // End as the signal asked, now that the terminal and the files are closed.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
  }
  return status;
}
