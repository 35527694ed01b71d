// The screen dump of scripted mode and of the transcript.
#include "outputs/screen_dump.h"

namespace outputs {

std::string screen_dump(const console::Console& con, int k) {
  return "=== screen " + std::to_string(k) +
         (con.mode() == console::ScreenMode::kGraphics ? " graphics\n" : " text\n") + console::screen_text(con);
}

void ScreenDumper::notify(console::Event event, const console::Console& con) {
  if (event == console::Event::kInput && !dump_inputs_) return;
  out_ << screen_dump(con, ++count_);
  out_.flush();
}

}  // namespace outputs
