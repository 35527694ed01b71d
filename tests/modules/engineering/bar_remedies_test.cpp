// What would meet a bar check, from the bar table: the stirrups' bar and
// spacing, and the least whole number the remedies search for.
#include "modules/engineering/bar_remedies.h"

#include <gtest/gtest.h>

#include "modules/engineering/bars.h"

namespace engineering {
namespace {

TEST(LeastWhole, TheFirstWholeNumberMetOrNone) {
  struct Case {
    long double from, to, threshold;  // met(n) when n >= threshold
    long double want;                 // -1: none
  } cases[] = {
      {10, 50, 23.5, 24},     // within
      {10, 50, 3, 10},        // met from the start
      {10, 50, 50, 50},       // met only at the end
      {10, 50, 51, -1},       // not even at the end
      {1, 1e15L, 123456789012.5L, 123456789013},  // a large range
      {20, 10, 0, -1},        // an empty range
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<double>(c.threshold));
    int trials = 0;
    const auto n = least_whole(c.from, c.to, [&](Ext x) {
      ++trials;
      return x.v >= c.threshold;
    });
    if (c.want < 0) {
      EXPECT_FALSE(n.has_value());
    } else {
      ASSERT_TRUE(n.has_value());
      EXPECT_EQ(n->v, c.want);
    }
    EXPECT_LE(trials, 60);
  }
}

TEST(StirrupsFor, TheThinnestBarAtAWholeSpacingThatCarriesTheArea) {
  struct Case {
    double required;  // cm2/m
    int legs, min_spacing;
    const char* bar;  // nullptr: none
    int spacing;
  } cases[] = {
      // 2 x 0.71 x 100 / 11.73 = 12.1: 3/8 c/ 12 (5/16 would stand at 8 cm)
      {11.73, 2, 10, "3/8", 12},
      // 4 x 1.98 x 100 / 47.38 = 16.7: 5/8 c/ 16 (1/2 at 10.7 cm < 12)
      {47.38, 4, 12, "5/8", 16},
      // little steel: the thinnest bar, at most 20 cm apart
      {0.5, 2, 10, "3/16", 20},
      // past the table: 2 x 7.92 x 100 / 200 = 7.9 cm < 10
      {200, 2, 10, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.required);
    const auto b = stirrups_for(c.required, c.legs, c.min_spacing);
    if (c.bar == nullptr) {
      EXPECT_FALSE(b.has_value());
      EXPECT_NE(stirrup_remedy(c.required, c.legs, c.min_spacing).find("nenhuma bitola"),
                std::string::npos);
      continue;
    }
    ASSERT_TRUE(b.has_value());
    EXPECT_STREQ(bar(b->row).name, c.bar);
    EXPECT_EQ(b->spacing, c.spacing);
    // it carries the area; one centimetre wider (below 20) it would not
    const double area = c.legs * static_cast<double>(bar(b->row).area.f()) * 100;
    EXPECT_GE(area / b->spacing, c.required);
    if (b->spacing < 20) {
      EXPECT_LT(area / (b->spacing + 1), c.required);
    }
  }
}

}  // namespace
}  // namespace engineering
