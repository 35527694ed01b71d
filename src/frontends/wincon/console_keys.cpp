// The Windows console's key events as keys (console_keys.h).
#include "frontends/wincon/console_keys.h"

#include "console/charset.h"
#include "frontends/cell_screen/cell_screen.h"

namespace frontends {

namespace {

bool is_high_surrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool is_low_surrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

}  // namespace

void ConsoleKeyReader::feed(const ConsoleKeyEvent& event, std::deque<int>& keys) {
  // Alt let go without a unit is an ordinary release and gives nothing.
  const bool alt_code = !event.down && event.virtual_key == kVkMenu && event.unit != 0;
  if (!event.down && !alt_code) return;
  int key = console::kNoKey;
  // The codes are tested before the unit, so Esc with unit 0 still gives its key instead of
  // leaving at the u == 0 test.
  switch (event.virtual_key) {
    case kVkEscape: key = console::kKeyEsc; break;
    case kVkBack: key = console::kKeyBackspace; break;
    case kVkLeft: key = console::kKeyLeft; break;
    case kVkReturn: key = console::kKeyEnter; break;
    default: {
      const char16_t u = event.unit;
      if (u == 0) return;
      if (is_high_surrogate(u)) {
        high_ = u;
        return;
      }
      const bool pair = is_low_surrogate(u) && high_ != 0;
      high_ = 0;
      // No key of code page 437 lies beyond U+FFFF, nor is a lone half one.
      if (pair || is_low_surrogate(u)) return;
      key = key_from_terminal_character(u);
    }
  }
  if (key == console::kNoKey) return;
  // A repeat count of 0 still counts as one press, and kQuitKey is queued once whatever its count:
  // a letter repeated 3 times gives three keys, Ctrl-C repeated 3 times gives one.
  const unsigned times = key == kQuitKey || event.repeat == 0 ? 1 : event.repeat;
  for (unsigned i = 0; i < times; ++i) keys.push_back(key);
}

}  // namespace frontends
