// The Windows console's screen as its rows of text (console_frame.h).
#include "frontends/wincon/console_frame.h"

#include "console/charset.h"
#include "frontends/cell_screen/cell_screen.h"

namespace console {

ConsoleFrame console_frame(const Console& con, int lines, int cols,
                           const std::vector<std::string>& below) {
  ConsoleFrame frame;
  if (lines <= 0 || cols <= 0) return frame;
  const std::string blank(static_cast<std::size_t>(cols), ' ');
  // Every row starts blank, so rows not filled below still overwrite what the console showed.
  frame.rows.assign(static_cast<std::size_t>(lines), blank);
  const ScreenPlace place = place_screen(lines, cols);
  if (!place.fits) {
    std::string request = enlarge_request(lines, cols);
    // Pads a short request or cuts a long one, counting bytes as columns.
    request.resize(static_cast<std::size_t>(cols), ' ');
    frame.rows[static_cast<std::size_t>(lines / 2)] = request;
    return frame;
  }
  for (int r = 1; r <= kRows; ++r) {
    std::string row(static_cast<std::size_t>(place.left), ' ');
    for (int c = 1; c <= kCols; ++c) append_utf8(row, shown_char(con, r, c));
    // The padding comes from the column counts, not row.size(), since a UTF-8 character can take
    // several bytes: 100 columns with left 10 give 10 + 80 + 10.
    row.append(static_cast<std::size_t>(cols - place.left - kCols), ' ');
    frame.rows[static_cast<std::size_t>(place.top + r - 1)] = std::move(row);
  }
  const std::size_t room = static_cast<std::size_t>(cols - place.left);
  // Lines past the console's bottom are dropped: with 30 lines and top 2, only rows 27 to 29 are
  // free.
  for (std::size_t k = 0; k < below.size() && place.top + kRows + static_cast<int>(k) < lines; ++k) {
    std::string text = below[k].substr(0, room);
    // Measured before the bold sequences are added, as they take bytes but no columns.
    const std::size_t pad = room - text.size();
    if (text.rfind("ATENCAO", 0) == 0) text = "\x1b[1m" + text + "\x1b[0m";
    frame.rows[static_cast<std::size_t>(place.top + kRows) + k] =
        std::string(static_cast<std::size_t>(place.left), ' ') + text + std::string(pad, ' ');
  }
  if (con.reading_input()) {
    frame.cursor_shown = true;
    // From counting from 1 to counting from 0: top 2 and row 5 give 6.
    frame.cursor_row = place.top + con.row() - 1;
    frame.cursor_col = place.left + con.col() - 1;
  }
  return frame;
}

}  // namespace console
