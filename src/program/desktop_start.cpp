// The desktop's start.
#include "program/desktop_start.h"

#include <ctime>
#include <filesystem>

#include "platform/desktop.h"
#include "platform/system.h"

namespace program {
namespace {

// A path as the UTF-8 text that the options take.
std::string utf8(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return {text.begin(), text.end()};
}

}  // namespace

DesktopStart desktop_start(const std::vector<std::string>& arguments, bool window_built) {
  DesktopStart start;
  if (arguments.size() != 1 || !window_built || !platform::started_from_desktop()) return start;
  std::filesystem::path folder = platform::documents_folder();
  if (folder.empty()) folder = std::filesystem::current_path();
  const std::tm t = platform::local_time(std::time(nullptr));
  char date[32];
  std::strftime(date, sizeof date, "%Y-%m-%d-%H%M%S", &t);
  const std::string name = "prumo-" + std::string(date);
  const std::string pdf = utf8(folder / (name + ".pdf"));
  const std::string keys = utf8(folder / (name + ".keys"));
  start.active = true;
  start.arguments = {arguments[0], "--janela", "--pdf", pdf, "--record", keys};
  start.told = "O memorial de calculo desta sessao foi gravado em\n" + pdf +
               "\n\ne as teclas digitadas em\n" + keys +
               "\n\n(prumo --keys " + keys + " --pdf memorial.pdf refaz o memorial)";
  return start;
}

}  // namespace program
