// The screen dump of scripted mode and of the transcript.
#include "outputs/screen_dump.h"

namespace console {

std::string screen_dump(const Console& con, int k) {
  return "=== screen " + std::to_string(k) +
         (con.mode() == ScreenMode::kGraphics ? " graphics\n" : " text\n") + screen_text(con);
}

void ScreenDumper::notify(Event event, const Console& con) {
  if (event == Event::kInput && !dump_inputs_) return;
  out_ << screen_dump(con, ++count_);
  out_.flush();
}

}  // namespace console
