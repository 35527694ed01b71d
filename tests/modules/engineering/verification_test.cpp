// The rows of the independent checks: their number text, their comparisons
// and their hand-over to the console, which shows none of them.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "console/console.h"
#include "frontends/scripted/scripted.h"
#include "modules/engineering/shown_bars.h"
#include "modules/engineering/verification.h"
#include "support/collected_checks.h"

namespace engineering {
namespace {

TEST(VerificationRows, NumbersWithFixedDecimals) {
  const struct {
    long double x;
    int places;
    const char* text;
  } cases[] = {
      {23.3933L, 2, "23.39"},
      {0.775L, 3, "0.775"},
      {1.1L, 2, "1.10"},
      {-0.06L, 2, "-0.06"},
      {-0.001L, 2, "0.00"},  // no sign on a zero
      {0, 2, "0.00"},
      {1234.5678L, 1, "1234.6"},
      {1.2345e12L, 2, "1.234e+12"},  // scientific from a billion on, to stay on the row
      {std::numeric_limits<long double>::infinity(), 2, "inf"},
      {std::numeric_limits<long double>::quiet_NaN(), 2, "-"},
  };
  for (const auto& c : cases) EXPECT_EQ(decimal_text(c.x, c.places), c.text) << c.text;
}

TEST(VerificationRows, ComparisonsAsWritten) {
  const struct {
    console::Verification v;
    bool ok;
    const char* limit;
  } cases[] = {
      {at_most("p", 20, 20, 2, "m"), true, "<= 20.00"},
      {at_most("p", 20 * (1 + 5e-6L), 20, 2, "m"), true, "<= 20.00"},  // single rounding
      {at_most("p", 20.01L, 20, 2, "m"), false, "<= 20.00"},
      // compared as written: 8.62 against 8.62 is ok, 8.62 against 8.63 is not
      {at_least("M", 8.621L, 8.624L, 2, "m"), true, ">= 8.62"},
      {at_least("M", 8.6249L, 8.6251L, 2, "m"), false, ">= 8.63"},
      {at_most("big", 2e12L * (1 + 5e-6L), 2e12L, 2, "m"), true, "<= 2.000e+12"},
      {at_most("big", 2.1e12L, 2e12L, 2, "m"), false, "<= 2.000e+12"},
      {at_least("s", 1.5L, 1.5L, 2, "m"), true, ">= 1.50"},
      {at_least("s", 1.4999L, 1.5L, 2, "m"), true, ">= 1.50"},  // 1.50 as written
      {at_least("s", 1.494L, 1.5L, 2, "m"), false, ">= 1.50"},
      {at_least("s", std::numeric_limits<long double>::quiet_NaN(), 1.5L, 2, "m"), false,
       ">= 1.50"},
      {matches("L1", 0.55L, 0.775L, 0.02L, 3, "m"), false, "= 0.775"},
      {matches("L2", 0.44L, 0.4486L, 0.02L, 3, "m"), true, "= 0.449"},
      {not_met("n3", "sem barra", ">= 1.66", "m"), false, ">= 1.66"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.v.what + " " + c.v.value);
    EXPECT_EQ(c.v.ok, c.ok);
    EXPECT_EQ(c.v.limit, c.limit);
    EXPECT_EQ(c.v.method, "m");
  }
}

// The rows reach the observers; a fault in the middle keeps the rows made
// before it and adds one saying so; the screen stays as it was.
TEST(VerificationRows, HandedToTheObserversOnlyAndAFaultEndsThem) {
  frontends::ScriptKeys keys("");
  console::Console con(keys);
  support::CollectedChecks seen;
  con.add_observer(&seen);
  con.line("relatorio");
  const std::string before = console::screen_text(con);
  verify_all(con, [](Checks& rows) {
    rows.push_back(at_most("pressao (t/m2)", 23.39L, 20, 2, "R/Bf2"));
    const Ext zero = 0;
    rows.push_back(at_most("nunca", Ext(1) / zero, 1, 2, "-"));  // division fault
  });
  ASSERT_EQ(seen.rows.size(), 2u);
  EXPECT_EQ(seen.rows[0].what, "pressao (t/m2)");
  EXPECT_FALSE(seen.rows[0].ok);
  EXPECT_EQ(seen.rows[1].what, "verificacao interrompida");
  EXPECT_FALSE(seen.rows[1].ok);
  EXPECT_EQ(console::screen_text(con), before);
  EXPECT_EQ(con.row(), 2);
  EXPECT_EQ(con.col(), 1);
}

TEST(ShownBars, TheReportsTextsReadBack) {
  EXPECT_NEAR(shown_bar_area("1/2")->v, 1.27, 1e-6);
  EXPECT_NEAR(shown_bar_area("1 1/8")->v, 6.41, 1e-6);
  EXPECT_FALSE(shown_bar_area("2"));
  EXPECT_FALSE(shown_bar_area(""));
  EXPECT_EQ(shown_number(" 14")->v, 14);
  EXPECT_EQ(shown_number(" 12.5 ")->v, 12.5L);
  EXPECT_EQ(shown_number(".55")->v, 0.55L);
  EXPECT_FALSE(shown_number("14 cm"));
  EXPECT_FALSE(shown_number("  "));
  // 1/2 c/ 14 is 9.07 cm2/m; four legs of 1/2 c/ 16 are 31.75
  EXPECT_NEAR(area_per_metre("1/2", " 14", 1)->v, 9.0714, 1e-4);
  EXPECT_NEAR(area_per_metre("1/2", " 16", 4)->v, 31.75, 1e-4);
  EXPECT_FALSE(area_per_metre("1/2", " 0", 1));
  EXPECT_FALSE(area_per_metre("", " 14", 1));
  EXPECT_NEAR(area_of_count("7/8", " 6")->v, 23.28, 1e-4);
}

}  // namespace
}  // namespace engineering
