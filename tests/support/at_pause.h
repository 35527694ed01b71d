// The screen as it stood at one space-bar pause of a run.
#pragma once

#include <optional>
#include <string>

#include "console/console.h"
#include "console/framebuffer.h"

namespace support {

// Keeps the picture, the screen mode and the cells as text at the k-th pause
// (k from 1), and counts the pauses that showed the graphics screen.
class AtPause : public console::Observer {
 public:
  explicit AtPause(int k) : k_(k) {}
  void notify(console::Event event, const console::Console& con) override;

  std::optional<console::FrameBuffer> pixels;  // empty until the k-th pause
  console::ScreenMode mode = console::ScreenMode::kText;
  std::string text;
  int graphics_pauses = 0;

 private:
  int k_, seen_ = 0;
};

}  // namespace support
