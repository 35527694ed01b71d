// Scripted mode: keystrokes from a key file, the screens written as text on
// standard output (outputs/screen_dump.h), and the rows of the independent
// checks a design does not meet and the warnings on answers read otherwise
// than they look on standard error.
//
// The bytes of a key file mean their keys as console/charset.h says: a line
// feed is Enter (a carriage return right before it makes one Enter with it),
// a blank is the space bar, byte 8 or 127 is Backspace, byte 27 is Esc, and
// every other byte is that key.
//
// A key file is read as its keys are needed, as a terminal's keys are, so
// that a file of any length, a pipe or a FIFO runs in bounded memory. A
// file that gives no key the input line takes for ever (/dev/zero's endless
// zero bytes) is stopped by a bound: kMostIgnoredInRow control bytes in a row
// end the keys, as the end of the file does, with one message.
#pragma once

#include <cstddef>
#include <memory>
#include <ostream>
#include <string>

#include "console/console.h"
#include "frontends/front_end.h"
#include "outputs/screen_dump.h"
#include "platform/files.h"

namespace frontends {

// Control bytes in a row (every byte below 32 but the line feed, the
// carriage return, Backspace and Esc: keys that the input line ignores)
// after which the keys of a key file end.
inline constexpr std::size_t kMostIgnoredInRow = std::size_t{1} << 20;

class ScriptKeys : public console::KeySource {
 public:
  // The keys of a byte string.
  explicit ScriptKeys(std::string bytes) : bytes_(std::move(bytes)), end_(bytes_.size()) {}
  // The keys of an open key file, read as they are needed; `name` names it
  // in the messages on `messages` (a failed read, the bound above).
  ScriptKeys(std::unique_ptr<platform::InputFile> file, std::string name, std::ostream& messages);
  // Throws KeysExhausted at the end of the keys, UserQuit at a request to
  // end the program (platform/signals.h, once noted).
  int read_key() override;

 private:
  // More bytes of the file in the buffer; false at its end.
  bool refill();
  // The end of the keys, told once on `messages` when `why` says something.
  [[noreturn]] void end_of_keys(const std::string& why);

  std::string bytes_;
  std::size_t pos_ = 0, end_ = 0;
  std::unique_ptr<platform::InputFile> file_;
  std::string name_;
  std::ostream* messages_ = nullptr;
  std::size_t ignored_in_row_ = 0;
  console::KeyFileReader reader_;
};

// The screen dumps, and on `messages`, as they come, each check that is not
// met as its ATENCAO row (outputs/checks_text.h) and each answer's warning
// when it was read otherwise than it looks: the screens stay exactly those
// of the run.
class ScriptedScreens : public outputs::ScreenDumper {
 public:
  ScriptedScreens(std::ostream& screens, bool dump_inputs, std::ostream& messages)
      : ScreenDumper(screens, dump_inputs), messages_(messages) {}
  void verification(const console::Console& console, const console::Verification& check) override;
  // An answer read otherwise than it looks: its warning line on `messages`.
  void answer_read(const console::Console& console, const console::Reading& reading) override;

 private:
  std::ostream& messages_;
};

// The scripted front end: the keys of a key file, the screen dumps (with
// dump_inputs, also before every input line) written to `screens`, and the
// ATENCAO rows to `messages`.
class ScriptedFrontEnd : public frontends::FrontEnd {
 public:
  ScriptedFrontEnd(std::string key_bytes, std::ostream& screens, bool dump_inputs,
                   std::ostream& messages)
      : keys_(std::move(key_bytes)), dumper_(screens, dump_inputs, messages) {}
  // The keys of an open key file named `name`.
  ScriptedFrontEnd(std::unique_ptr<platform::InputFile> file, std::string name, std::ostream& screens,
                   bool dump_inputs, std::ostream& messages)
      : keys_(std::move(file), std::move(name), messages), dumper_(screens, dump_inputs, messages) {}
  console::KeySource& keys() override { return keys_; }
  console::Observer& observer() override { return dumper_; }
  void attach(const console::Console&) override {}

 private:
  ScriptKeys keys_;
  ScriptedScreens dumper_;
};

}  // namespace frontends
