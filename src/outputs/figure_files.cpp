// The numbering, the folder and the failure message of the figure files.
#include "outputs/figure_files.h"

#include <filesystem>
#include <system_error>

#include "platform/files.h"

namespace outputs {

void FigureExporter::notify(console::Event event, const console::Console& con) {
  if (event != console::Event::kPause || con.mode() != console::ScreenMode::kGraphics || failed_) return;
  // Pre-increment from 0 makes the first graphics pause prumo-1; other pauses returned above
  // without using up a number.
  const std::string path = dir_ + "/prumo-" + std::to_string(++count_) + "." + ext_;
  std::string why;
  std::error_code ec;
  const std::filesystem::path dir = platform::file_path(dir_);
  // Tested at every such pause, so a folder removed during the run is made again.
  if (!std::filesystem::is_directory(dir, ec)) {
    std::filesystem::create_directories(dir, ec);
    if (ec) why = "a pasta " + dir_ + " nao existe e nao pode ser criada: " + ec.message();
  }
  // An empty reason means success so far; a folder failure skips the write and keeps its own
  // message.
  if (why.empty()) why = write_file(path, con);
  if (why.empty()) {
    ++written_;
    return;
  }
  // Set for good: later pauses return at the first test, so the message appears once.
  failed_ = true;
  messages_ << "prumo: nao foi possivel gravar a figura " << path << " (" << why
            << "); a execucao continua sem " << files_ << "\n";
  messages_.flush();
}

}  // namespace outputs
