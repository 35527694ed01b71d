// The Windows console's screen as its rows of text (console_frame.h).
#include "frontends/wincon/console_frame.h"

#include "console/charset.h"
#include "frontends/cell_screen/cell_screen.h"

namespace frontends {

namespace {

// A character in reverse video (VT attributes around it).
std::string reversed(char32_t ch) {
  std::string s = "\x1b[7m";
  console::append_utf8(s, ch);
  return s + "\x1b[0m";
}

}  // namespace

// Starts from a grid of blank rows and overwrites those that the screen, the request or the
// `below` lines take, so the rest stay blank. A size of zero or less gives no rows, as when
// visible_grid() cannot read the console.
ConsoleFrame console_frame(const console::Console& con, int lines, int cols,
                           const std::vector<outputs::SideLine>& below) {
  ConsoleFrame frame;
  if (lines <= 0 || cols <= 0) return frame;
  const std::string blank(static_cast<std::size_t>(cols), ' ');
  frame.rows.assign(static_cast<std::size_t>(lines), blank);
  const ScreenPlace place = place_screen(lines, cols, con.row());
  if (!place.fits) {
    std::string request = enlarge_request(lines, cols);
    request.resize(static_cast<std::size_t>(cols), ' ');
    frame.rows[static_cast<std::size_t>(lines / 2)] = request;
    return frame;
  }
  const RowMark mark = out_of_view_mark(con, place, cols);
  for (int r = place.first; r < place.first + place.shown; ++r) {
    const int y = place.grid_row(r);
    const bool marked = mark.shown && mark.row == y;
    std::string row(static_cast<std::size_t>(place.left), ' ');
    for (int c = 1; c <= console::kCols; ++c) {
      // The mark's column counts from 0 and c from 1, hence the - 1: with place.left 10, c = 1 is
      // column 10.
      if (marked && mark.col == place.left + c - 1)
        row += reversed(mark.ch);
      else
        console::append_utf8(row, shown_char(con, r, c));
    }
    // The blanks right of the screen: 100 columns with place.left 10 and 80 screen columns leave
    // 10. A mark just past the screen's last column takes one, leaving 9, so the row keeps its
    // width.
    int pad = cols - place.left - console::kCols;
    if (marked && mark.col == place.left + console::kCols) {
      row += reversed(mark.ch);
      --pad;
    }
    row.append(static_cast<std::size_t>(pad), ' ');
    frame.rows[static_cast<std::size_t>(y)] = std::move(row);
  }
  const std::size_t room = static_cast<std::size_t>(cols - place.left);
  const int under = place.top + place.shown;
  for (std::size_t k = 0; k < below.size() && under + static_cast<int>(k) < lines; ++k) {
    std::string text = below[k].text.substr(0, room);
    // Measured before the bold sequences are added, as they take bytes but no cells.
    const std::size_t pad = room - text.size();
    if (below[k].kind == outputs::SideKind::kNotMet) text = "\x1b[1m" + text + "\x1b[0m";
    frame.rows[static_cast<std::size_t>(under) + k] =
        std::string(static_cast<std::size_t>(place.left), ' ') + text + std::string(pad, ' ');
  }
  // A negative grid row means the input row is out of view, and the cursor stays hidden.
  if (con.reading_input() && place.grid_row(con.row()) >= 0) {
    frame.cursor_shown = true;
    frame.cursor_row = place.grid_row(con.row());
    frame.cursor_col = place.left + con.col() - 1;
  }
  return frame;
}

}  // namespace frontends
