// The graphics screen's list of primitives: kept only when an observer asks
// for it, emptied with the screen, scrolled with it.
#include <gtest/gtest.h>

#include "console/console.h"
#include "frontends/scripted/scripted.h"
#include "outputs/session_log.h"

namespace console {
namespace {

TEST(Drawing, KeptOnlyWhenAnObserverWantsIt) {
  frontends::ScriptKeys keys{""};
  Console con{keys};
  con.select_graphics_screen();
  con.draw_line(0, 0, 10, 10);
  EXPECT_TRUE(con.drawing().empty());
  outputs::SessionLog log;
  con.add_observer(&log);
  con.draw_line(0, 0, 10, 10);
  EXPECT_EQ(con.drawing().items().size(), 1u);
}

TEST(Drawing, ClearingTheGraphicsScreenEmptiesTheList) {
  frontends::ScriptKeys keys{""};
  Console con{keys};
  con.keep_drawing();
  con.select_graphics_screen();
  con.draw_line(0, 0, 10, 10);
  con.clear_screen();
  EXPECT_TRUE(con.drawing().empty());
  con.draw_line(0, 0, 10, 10);
  con.select_text_screen();
  EXPECT_TRUE(con.drawing().empty());
}

TEST(Drawing, ScrollingKeepsOnlyWhatStillShows) {
  frontends::ScriptKeys keys{""};
  Console con{keys};
  con.keep_drawing();
  con.select_graphics_screen();
  con.draw_line(0, 10, 639, 20);  // gone after three rows of text scroll
  con.set_cursor(25, 1);
  con.write_text("x");  // row 25 never scrolls
  con.set_cursor(24, 1);
  for (int i = 0; i < 100; ++i) con.new_line();
  ASSERT_EQ(con.drawing().items().size(), 1u);
  EXPECT_EQ(con.drawing().items()[0].kind, Primitive::Kind::kGlyph);
  EXPECT_EQ(con.drawing().items()[0].y1, 192);
}
}  // namespace
}  // namespace console
