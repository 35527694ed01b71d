// prumo: the program's entry point. Chooses the front end from the options
// and runs the main menu.
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>

#include "console/console.h"
#include "console/printer.h"
#include "console/scripted.h"
#include "shell/menu.h"

namespace {

// Filled from the whole command line before main acts on it: the defaults stand for options not
// given, a repeated option keeps its last value, and an empty `keys` counts as no key file.
struct Options {
  std::string keys;
  bool dump_inputs = false;
  std::string printer = "prumo-impressao.txt";
  std::string png_dir;
  std::string transcript;
};

void usage(std::ostream& out) {
  out << "uso: prumo [opcoes]\n"
         "  --keys ARQ         le as teclas de ARQ e escreve as telas na saida padrao\n"
         "  --dump-inputs      com --keys, escreve tambem a tela antes de cada pergunta\n"
         "  --printer ARQ      arquivo da impressora (padrao prumo-impressao.txt)\n"
         "  --png DIR          grava cada tela grafica como DIR/prumo-K.png\n"
         "  --transcript ARQ   acrescenta a ARQ cada tela mostrada\n"
         "  --help             mostra esta ajuda\n"
         "  --version          mostra a versao\n";
}

}  // namespace

int main(int argc, char** argv) {
  Options opt;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Takes the next argument as the option's value and moves `i` past it, so the loop does not
    // read it as an option. With "prumo --keys a.txt", argc is 3: at i = 1 the value is argv[2],
    // and i becomes 2. A missing value ends the run with status 2.
    auto value = [&](std::string& dest) {
      if (i + 1 >= argc) {
        std::cerr << "prumo: a opcao " << a << " precisa de um valor\n";
        std::exit(2);
      }
      dest = argv[++i];
    };
    if (a == "--keys") value(opt.keys);
    else if (a == "--dump-inputs") opt.dump_inputs = true;
    else if (a == "--printer") value(opt.printer);
    else if (a == "--png") value(opt.png_dir);
    else if (a == "--transcript") value(opt.transcript);
    else if (a == "--help") { usage(std::cout); return 0; }
    else if (a == "--version") { std::cout << "prumo 1.0.0\n"; return 0; }
    else {
      std::cerr << "prumo: opcao desconhecida: " << a << "\n";
      usage(std::cerr);
      return 2;
    }
  }

  // Made only once the options are accepted, and declared before the console so that it outlives
  // the console that prints to it.
  console::SpoolFile spool(opt.printer);
  if (!opt.keys.empty()) {
    std::ifstream in(opt.keys, std::ios::binary);
    if (!in) {
      std::cerr << "prumo: nao foi possivel ler o arquivo de teclas " << opt.keys << "\n";
      return 2;
    }
    // The stream-buffer iterators keep spaces and line ends, which may be keys. The extra
    // parentheses stop this line from being parsed as a function declaration.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    console::ScriptKeys keys(std::move(bytes));
    console::Console con(keys);
    console::ScreenDumper dumper(std::cout, opt.dump_inputs);
    con.add_observer(&dumper);
    con.set_printer_port(&spool);
    return shell::run_program(con);
  }
  std::cerr << "prumo: terminal interativo ainda nao disponivel; use --keys ARQ\n";
  return 2;
}
