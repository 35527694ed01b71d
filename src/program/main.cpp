// prumo: the program's entry point. Reads the options and runs the program
// on the front end they choose: the key-file replay that writes the screens
// on standard output, the terminal, the desktop window (--janela), or the
// web server (--web) and its sessions; double-clicked on Windows, the window
// with the memorial and the key record in the documents folder (as the Linux
// desktop entry's window keeps them).
#include <iostream>
#include <string>
#include <vector>

#include "platform/desktop.h"
#include "platform/image.h"
#include "platform/signals.h"
#include "platform/streams.h"
#include "program/desktop_start.h"
#include "program/front_ends.h"
#include "shell/menu.h"
#include "program/options.h"
#include "program/run.h"

int main(int argc, char** argv) {
  using namespace program;
  platform::use_binary_standard_streams();
  std::vector<std::string> arguments = platform::program_arguments(argc, argv);
  // Double-clicked: the window, with the memorial and the record kept.
  const std::vector<std::string> desktop =
      desktop_arguments(arguments, front_end(FrontEndKind::kWindow).built);
  if (!desktop.empty()) {
    arguments = desktop;
    platform::leave_console();
  }
  std::vector<const char*> args;
  for (const std::string& a : arguments) args.push_back(a.c_str());
  const Command command =
      parse(static_cast<int>(args.size()), args.data(), front_end(FrontEndKind::kWebServer).built);
  std::cout << command.out;
  std::cerr << command.err;
  if (!command.run) return command.status;

  const FrontEndRow& row = front_end(command.options.front_end);
  if (!row.built) {
    std::cerr << row.missing << "\n";
    return shell::kExitCannotStart;
  }
  Options options = command.options;
  const std::vector<std::string> kept = options.front_end == FrontEndKind::kWindow
                                            ? keep_in_documents(options, !desktop.empty())
                                            : std::vector<std::string>{};
  int signal = 0;
  // The window tells where the kept files are before it closes, unless a
  // message box will (after a double-click).
  const int status = run(row, options, signal, shell::run_program,
                         desktop.empty() ? kept : std::vector<std::string>{});
  std::string told;
  for (const frontends::KeptFile& file : kept_files(kept, options)) {
    const std::string line = file.what + " " + file.path;
    std::cout << "prumo: " << line << "\n";
    told += line + "\n\n";
  }
  if (!desktop.empty() && !told.empty())
    platform::tell_on_desktop("PRUMO", told + "(prumo --keys TECLAS --pdf MEMORIAL refaz o memorial)");
  if (signal != 0) {
    // End as the signal asked, now that the terminal and the files are closed.
    platform::raise_again(signal);
  }
  return status;
}
