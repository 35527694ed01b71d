// The screen of the Windows console front end as the console is given it:
// the text of every row of the console, the cursor, and the VT sequences
// that take the console over and give it back. Nothing here calls the
// system, so that the tests of every build check it.
#pragma once

#include <string>
#include <vector>

#include "console/console.h"
#include "outputs/checks_text.h"

namespace frontends {

// Takes the console over: the alternate screen (the user's own text is kept
// aside until kVtLeave), with normal attributes, cleared.
inline constexpr char kVtEnter[] = "\x1b[?1049h\x1b[0m\x1b[2J";
// Gives it back: normal attributes, the user's own screen.
inline constexpr char kVtLeave[] = "\x1b[0m\x1b[?1049l";

// The whole console of `lines` by `cols` cells, as
// frontends/cell_screen/cell_screen.h says: every row as UTF-8 text of
// exactly `cols` characters, the screen's rows in its place and every other
// cell blank; the cursor at the input position, shown, while the program
// reads a line. A console smaller than the screen shows the request to
// enlarge it on its middle row, cut to its width, and no cursor. The lines
// `below` (cell_screen.h's below_screen) go on the rows under the screen,
// from its first column, cut to the console's width; an ATENCAO line
// (outputs::SideKind::kNotMet) in bold (a VT attribute around its text).
struct ConsoleFrame {
  std::vector<std::string> rows;
  bool cursor_shown = false;
  int cursor_row = 0, cursor_col = 0;  // in the console's cells, from 0
};
ConsoleFrame console_frame(const console::Console& con, int lines, int cols,
                           const std::vector<outputs::SideLine>& below = {});

}  // namespace frontends
