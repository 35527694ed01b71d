// The keys of the Windows console front end: the console's key events, as
// its input records give them, read as the program's keys. Nothing here
// calls the system, so that the tests of every build check it.
#pragma once

#include <deque>

namespace frontends {

// The virtual-key codes of the keys read by their code.
inline constexpr unsigned kVkBack = 0x08;
inline constexpr unsigned kVkReturn = 0x0D;
inline constexpr unsigned kVkMenu = 0x12;  // Alt
inline constexpr unsigned kVkEscape = 0x1B;
inline constexpr unsigned kVkLeft = 0x25;

// One key event of the console: a key pressed (`down`) or let go, the
// console's repeat count, its virtual-key code and the UTF-16 unit it typed
// (0 for none).
struct ConsoleKeyEvent {
  bool down = true;
  unsigned repeat = 1;
  unsigned virtual_key = 0;
  char16_t unit = 0;
};

// Reads key events as console keys (console/charset.h), each pressed key as
// many times as the console repeated it:
//   - Esc, Backspace, Left arrow and Enter by their virtual-key codes (some
//     consoles give Esc without a character, or with character 0);
//   - any other key by the character it typed, as
//     key_from_terminal_character reads it: Ctrl-C is kQuitKey, a character
//     code page 437 lacks is no key, nor is a key that types none (Shift,
//     the other arrows, the function keys);
//   - a character typed as an Alt code arrives as Alt is let go;
//   - a character beyond U+FFFF, in two events, is no key either.
class ConsoleKeyReader {
 public:
  // Appends the keys of `event` to `keys`.
  void feed(const ConsoleKeyEvent& event, std::deque<int>& keys);

 private:
  char16_t high_ = 0;  // the first half of a surrogate pair
};

}  // namespace frontends
