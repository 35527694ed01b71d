// The bar table the beam and footing modules (and, up to 1 in, the tanks)
// choose from, and the choices by count and by spacing.
#include "modules/engineering/bars.h"

#include <gtest/gtest.h>

namespace engineering {
namespace {

TEST(BarTable, NamesAndAreas) {
  const struct {
    const char* name;
    float area;
  } rows[] = {
      {"3/16", 0.18f}, {"1/4", 0.32f}, {"5/16", 0.49f}, {"3/8", 0.71f},
      {"1/2", 1.27f},  {"5/8", 1.98f}, {"3/4", 2.85f},  {"7/8", 3.88f},
      {"1", 5.07f},    {"1 1/8", 6.41f}, {"1 1/4", 7.92f},
  };
  ASSERT_EQ(std::size(rows), static_cast<std::size_t>(kBarRows));
  for (int k = 1; k <= kBarRows; ++k) {
    SCOPED_TRACE(k);
    EXPECT_STREQ(bar(k).name, rows[k - 1].name);
    EXPECT_EQ(bar(k).area.f(), rows[k - 1].area);
    // The choices take the first row that fits: the rows must grow.
    if (k > 1) {
      EXPECT_GT(bar(k).area.f(), bar(k - 1).area.f());
    }
  }
}

TEST(BarTable, SelectionByCount) {
  const struct {
    const char* where;
    float area, nmax;
    int row;  // 0: past the table
  } cases[] = {
      // continuous footing beam: "1/2" would need 6.30 bars, "5/8" 4.04, counted as 6
      {"footing example", 8.00f, 6, 6},
      // "3/4" would need 7.02 bars: "7/8"
      {"thick", 20, 6, 8},
      // six or four bars of the largest size hold 47.52 or 31.68 cm2
      {"largest of 6", 47.5f, 6, 11},
      {"none of 6", 47.6f, 6, 0},
      {"largest of 4", 31.6f, 4, 11},
      {"none of 4", 31.7f, 4, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    const auto b = bars_by_count(c.area, c.nmax);
    if (c.row == 0) {
      EXPECT_FALSE(b.has_value());
      continue;
    }
    ASSERT_TRUE(b.has_value());
    EXPECT_EQ(b->row, c.row);
    EXPECT_EQ(b->n.f(), c.nmax);
  }
}

TEST(BarTable, SelectionBySpacing) {
  const struct {
    const char* where;
    float area, W, min_spacing;
    int row;  // 0: past the table
    double spacing;
  } cases[] = {
      // footing slab of the example: "3/8" at 9.7 cm is too close, "1/2" at 17.35 cm
      {"footing slab", 7.32f, 100, 10, 5, 17.35},
      // footing stirrups of the example: "3/16" at 10.60 cm
      {"footing stirrups", 3.395f, 200, 10, 1, 10.60},
      // a small area spaces the thinnest bar at the cap of 20 cm
      {"cap", 0.5f, 100, 10, 1, 20},
      // above 7.92 x 100 / 10 = 79.2 cm2 every row is closer than 10 cm
      {"none at 10", 79.3f, 100, 10, 0, 0},
      // 3.16 / 0.18 = 17.56 bars of "3/16" at 11.39 cm: enough at 10 cm, not
      // at the lever beam's 12 cm, where "1/4" at 20.25 cm is capped at 20
      {"3/16 at 10", 3.16f, 200, 10, 1, 11.39},
      {"1/4 at 12", 3.16f, 200, 12, 2, 20},
      // 100 / 12 x 7.92 = 66 cm2 per metre at 12 cm
      {"none at 12", 66.1f, 100, 12, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    const auto b = bars_by_spacing(c.area, c.W, c.min_spacing);
    if (c.row == 0) {
      EXPECT_FALSE(b.has_value());
      continue;
    }
    ASSERT_TRUE(b.has_value());
    EXPECT_EQ(b->row, c.row);
    EXPECT_NEAR(b->spacing.f(), c.spacing, 0.01);
  }
}

}  // namespace
}  // namespace engineering
