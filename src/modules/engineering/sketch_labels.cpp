// Labels of the module sketches.
#include "modules/engineering/sketch_labels.h"

namespace engineering {

// Both functions move the cursor before writing. Only label_line ends the line, once after its
// last item, so the items follow one another.
void label_in_place(console::Console& con, int row, int col, std::string_view text) {
  con.set_cursor(row, col);
  con.write_text(text);
}

void label_line(console::Console& con, int row, int col,
                std::initializer_list<std::string_view> items) {
  con.set_cursor(row, col);
  for (std::string_view t : items) con.write_text(t);
  con.new_line();
}

}  // namespace engineering
