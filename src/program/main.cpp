// prumo: the program's entry point. Reads the options and runs the program
// on the front end they choose: the key-file replay that writes the screens
// on standard output, the terminal, the desktop window (--janela), or the
// web server (--web) and its sessions; double-clicked on Windows, the window
// with the memorial and the key record in the documents folder.
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "frontends/window/window_part.h"
#include "outputs/memorial/memorial_part.h"
#include "platform/desktop.h"
#include "platform/image.h"
#include "platform/parts.h"
#include "platform/signals.h"
#include "platform/streams.h"
#include "platform/system.h"
#include "program/build.h"
#include "program/desktop_start.h"
#include "program/front_ends.h"
#include "shell/menu.h"
#include "program/options.h"
#include "program/run.h"

namespace {

// In the window (the desktop entry's way in) the memorial and the key record
// are kept unless asked otherwise: in the user's documents folder, under the
// run's date and time (prumo-2027-01-03-140530-memorial.pdf), the folder made
// when missing; the memorial only where its part is there (a default is no
// reason not to start). Returns the files it chose, for the message at the
// end.
std::vector<std::string> keep_in_documents(program::Options& opt) {
  // Without a desktop, or without the window's part, the window is refused
  // at once: nothing to keep, and no folder made for it.
  const auto set = [](const char* name) {
    const char* v = std::getenv(name);
    return v != nullptr && *v != '\0';
  };
  if (!set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("SDL_VIDEODRIVER")) return {};
  std::string why;
  if (!program::build::kWindow ||
      !console::part_function<PrumoWindowOpen>(kPrumoWindowPart, kPrumoWindowEntry, why))
    return {};
  const std::string folder = platform::documents_folder().string();
  if (folder.empty() || (!opt.pdf.empty() && !opt.record.empty())) return {};
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (!std::filesystem::is_directory(folder, ec)) return {};
  const std::tm tm = platform::local_time(std::time(nullptr));
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M%S", &tm);
  const std::string base = folder + "/prumo-" + stamp;
  std::vector<std::string> chosen;
  if (opt.pdf.empty() && program::build::kMemorial &&
      console::part_function<PrumoMemorialFactories>(kPrumoMemorialPart, kPrumoMemorialEntry, why))
    chosen.push_back(opt.pdf = base + "-memorial.pdf");
  if (opt.record.empty()) chosen.push_back(opt.record = base + "-teclas.txt");
  return chosen;
}

}  // namespace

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
  Options options = command.options;
  const std::vector<std::string> kept =
      options.front_end == FrontEndKind::kWindow ? keep_in_documents(options) : std::vector<std::string>{};
  int signal = 0;
  const int status = run(row, options, signal);
  for (const std::string& file : kept) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec))
      std::cout << "prumo: " << (file == options.pdf ? "memorial gravado em " : "teclas gravadas em ")
                << file << "\n";
  }
  if (desktop.active) platform::tell_on_desktop("PRUMO", desktop.told);
  if (signal != 0) {
    // End as the signal asked, now that the terminal and the files are closed.
    platform::raise_again(signal);
  }
  return status;
}
