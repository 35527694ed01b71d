// The Windows console's screen as its rows of text (console_frame.h).
#include "frontends/wincon/console_frame.h"

#include "console/charset.h"
#include "frontends/cell_screen/cell_screen.h"

namespace console {

ConsoleFrame console_frame(const Console& con, int lines, int cols) {
  ConsoleFrame frame;
  if (lines <= 0 || cols <= 0) return frame;
  const std::string blank(static_cast<std::size_t>(cols), ' ');
  frame.rows.assign(static_cast<std::size_t>(lines), blank);
  const ScreenPlace place = place_screen(lines, cols);
  if (!place.fits) {
    std::string request = enlarge_request(lines, cols);
    request.resize(static_cast<std::size_t>(cols), ' ');
    frame.rows[static_cast<std::size_t>(lines / 2)] = request;
    return frame;
  }
  for (int r = 1; r <= kRows; ++r) {
    std::string row(static_cast<std::size_t>(place.left), ' ');
    for (int c = 1; c <= kCols; ++c) append_utf8(row, shown_char(con, r, c));
    row.append(static_cast<std::size_t>(cols - place.left - kCols), ' ');
    frame.rows[static_cast<std::size_t>(place.top + r - 1)] = std::move(row);
  }
  if (con.reading_input()) {
    frame.cursor_shown = true;
    frame.cursor_row = place.top + con.row() - 1;
    frame.cursor_col = place.left + con.col() - 1;
  }
  return frame;
}

}  // namespace console
