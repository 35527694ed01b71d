// The texts the module sketches write at a text cell over the drawing. Two
// behaviours, as the modules have always drawn them: label_in_place leaves
// the cursor after its text, like Console::write_text, so that a label on
// row 24 cannot scroll the picture; label_line ends the line after it, like
// Console::line, and on row 24 that new line scrolls the whole screen,
// drawing included, up by one text row.
#pragma once

#include <initializer_list>
#include <string_view>

#include "console/console.h"

namespace engineering {

// The text at (row, col); the line is not ended.
void label_in_place(console::Console& con, int row, int col, std::string_view text);

// The items at (row, col), each written on its own, so that an item that
// would cross column 80 starts on the next row; then a new line.
void label_line(console::Console& con, int row, int col,
                std::initializer_list<std::string_view> items);

}  // namespace engineering
