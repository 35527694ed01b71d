// The six calculation modules as the shell offers them: the one list that
// the menu, the web server's log and the soak run read.
#pragma once

#include <span>
#include <string_view>

namespace console {
class Console;
}

namespace shell {

struct Module {
  int number;            // its choice in the main menu, 1 to 6
  const char* name;      // short name, lower case (logs, reports)
  const char* title;     // the name the console's module notice gives
  const char* menu_row;  // its row in the main menu
  void (*run)(console::Console&);
  bool ends_program;     // the program ends with the module
};

// The modules in menu order (number 1 first).
std::span<const Module> modules();

// The module with menu number `number`; nullptr when there is none.
const Module* module_numbered(int number);

// The module whose notice title is `title`; nullptr when there is none.
const Module* module_titled(std::string_view title);

}  // namespace shell
