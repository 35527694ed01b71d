// prumo: the program's entry point. Reads the options and runs the program
// on the front end they choose: the key-file replay that writes the screens
// on standard output, the terminal, the desktop window (--janela), or the
// web server (--web) and its sessions; double-clicked on Windows, the window
// with the memorial and the key record in the documents folder.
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
  // Double-clicked: the window, the memorial and the record kept for the user.
  const DesktopStart desktop = desktop_start(arguments, front_end(FrontEndKind::kWindow).built);
  if (desktop.active) {
    arguments = desktop.arguments;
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
  int signal = 0;
  const int status = run(row, command.options, signal);
  if (desktop.active) platform::tell_on_desktop("PRUMO", desktop.told);
  if (signal != 0) {
    // End as the signal asked, now that the terminal and the files are closed.
    platform::raise_again(signal);
  }
  return status;
}
