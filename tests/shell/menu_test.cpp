// The main menu: range check, redraw, dispatch and the ways the program ends.
#include <gtest/gtest.h>

#include <cstring>

#include "support/run_keys.h"

namespace {

TEST(Menu, ChoiceSevenEndsAtOnce) {
  // The choice is read as a number, so 7.0, 7E0 and leading blanks all count as 7.
  for (const char* keys : {"7\n", "7.0\n", "7E0\n", "  7\n"}) {
    SCOPED_TRACE(keys);
    const auto r = support::run_keys(keys);
    EXPECT_EQ(r.status, 0);
    // The echo keeps the answer as typed, less the final line end: "  7" must show as "?   7".
    EXPECT_EQ(support::dump_row(r.out, 1, 14), "? " + std::string(keys, std::strlen(keys) - 1));
    EXPECT_EQ(r.out.find("=== screen 2"), std::string::npos);
  }
}

TEST(Menu, OutOfRangeChoicesRedrawTheMenu) {
  // Numbers below and above the range, a word and an empty line are treated alike. The 7 that
  // follows each of them ends the run with status 0.
  for (const char* keys : {"0\n7\n", "-1\n7\n", "8\n7\n", "abc\n7\n", "\n7\n"}) {
    SCOPED_TRACE(keys);
    const auto r = support::run_keys(keys, true);
    EXPECT_EQ(r.status, 0);
    // The second question is asked on a freshly drawn menu.
    EXPECT_EQ(support::dump_row(r.out, 2, 1), "PRUMO........estruturas de concreto");
    // A question mark alone shows that the rejected answer was wiped and the new question is still
    // waiting.
    EXPECT_EQ(support::dump_row(r.out, 2, 14), "?");
  }
}

TEST(Menu, KeysRunningOutEndsWithStatus2) {
  // Without a line end the choice is echoed but never entered, so the keys run out while the menu
  // is still reading and no module starts.
  const auto r = support::run_keys("1");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(support::dump_row(r.out, 1, 14), "? 1");
}

TEST(Menu, ScreenRows) {
  const auto r = support::run_keys("7\n");
  const char* rows[] = {"PRUMO........estruturas de concreto",
                        "",
                        "www.prumo.example.org",
                        "contato@prumo.example.org",
                        "",
                        "(1).VIGAL......viga alavanca",
                        "(2).VIBAL......viga balcao",
                        "(3).SAPIL......sapata sob pilares",
                        "(4).CAIXA......reser.sup.(aberto)",
                        "(5).TANQUE.....reser.inf.(aberto)",
                        "(6).MUROL......muro em 'L'.(flexivel)",
                        "(7)...........fim de calculo.....",
                        "....entre com item desejado......"};
  // rows[i] is screen row i + 1, and the question comes right below on row 14, which the other
  // tests read. A row added to the menu changes this bound and that number too.
  for (int i = 0; i < 13; ++i) EXPECT_EQ(support::dump_row(r.out, 1, i + 1), rows[i]);
}

}  // namespace
