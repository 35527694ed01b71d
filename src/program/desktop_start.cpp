// The window as the desktop starts it.
#include "program/desktop_start.h"

#include <ctime>
#include <filesystem>
#include <system_error>

#include "frontends/window/window_part.h"
#include "outputs/memorial/memorial_part.h"
#include "platform/desktop.h"
#include "platform/files.h"
#include "platform/parts.h"
#include "platform/system.h"
#include "program/build.h"

namespace program {
namespace {

// A path as the UTF-8 text that the options take.
std::string utf8(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  // u8string gives char8_t, which std::string does not take directly, so the bytes are copied one
  // by one, unchanged.
  return {text.begin(), text.end()};
}

}  // namespace

std::vector<std::string> desktop_arguments(const std::vector<std::string>& arguments,
                                           bool window_built) {
  // A single argument is the program's own name: no option was given.
  if (arguments.size() != 1 || !window_built || !platform::started_from_desktop()) return {};
  return {arguments[0], "--janela"};
}

std::vector<std::string> keep_in_documents(Options& opt, bool desktop) {
  if (!desktop && !platform::graphic_desktop_present()) return {};
  // The part is looked up before a folder is made, so a window that cannot open leaves nothing
  // behind.
  std::string why;
  if (!build::kWindow ||
      !platform::part_function<PrumoWindowOpen>(kPrumoWindowPart, kPrumoWindowEntry, why))
    return {};
  const std::filesystem::path folder = platform::documents_folder();
  // With both outputs already named there is nothing to choose; with only --pdf named, the record
  // is still chosen below.
  if (folder.empty() || (!opt.output("--pdf").empty() && !opt.output("--record").empty())) return {};
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  // The error of the creation is not looked at: what counts is that the folder is there now.
  if (!std::filesystem::is_directory(folder, ec)) return {};
  // Read once, so that both files carry the same stamp.
  const std::tm tm = platform::local_time(std::time(nullptr));
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M%S", &tm);
  const std::string base = utf8(folder / ("prumo-" + std::string(stamp)));
  std::vector<std::string> chosen;
  if (opt.output("--pdf").empty() && build::kMemorial &&
      platform::part_function<PrumoMemorialFactories>(kPrumoMemorialPart, kPrumoMemorialEntry, why))
    chosen.push_back(opt.output("--pdf") = base + "-memorial.pdf");
  if (opt.output("--record").empty()) chosen.push_back(opt.output("--record") = base + "-teclas.txt");
  return chosen;
}

std::vector<frontends::KeptFile> kept_files(const std::vector<std::string>& kept, const Options& opt) {
  std::vector<frontends::KeptFile> files;
  for (const std::string& file : kept) {
    std::error_code ec;
    // A file whose state cannot be read counts as not written, since the error only makes this
    // false.
    const bool written = std::filesystem::is_regular_file(platform::file_path(file), ec);
    // The memorial is known by its path being the --pdf option's; any other kept file is worded as
    // the key record.
    if (file == opt.output("--pdf"))
      files.push_back({written ? "memorial gravado em" : "memorial nao gravado em", file});
    else
      files.push_back({written ? "teclas gravadas em" : "teclas nao gravadas em", file});
  }
  return files;
}

}  // namespace program
