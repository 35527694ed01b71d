// The tanks' thickness estimate and the checks of their typed dimensions.
#include "modules/engineering/plate_loads.h"

#include <gtest/gtest.h>

#include "modules/engineering/answer_checks.h"

namespace engineering {
namespace {

TEST(PlateLoads, ThicknessEstimateTakesTheLargerRule) {
  const struct {
    float H, L;
    // Both rows fit e1 = cbrt(H^4 / 10^4) and e2 = L cbrt(H) / 75: H 2.5 and L 3 give
    // cbrt(0.00390625) = 0.15749 and 3 x 1.35721 / 75 = 0.05429.
    double e1, e2, estimate;
  } cases[] = {
      {2.5, 3, 0.15749, 0.05429, 0.15749},  // deep tank: the bending rule
      {1, 6, 0.04642, 0.08, 0.08},          // wide shallow tank: the span rule
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.H);
    const ThicknessEstimate t = thickness_estimate(c.H, c.L);
    // The expected figures are written to five decimals, hence a tolerance instead of equality.
    EXPECT_NEAR(t.e1.f(), c.e1, 1e-5);
    EXPECT_NEAR(t.e2.f(), c.e2, 1e-5);
    EXPECT_NEAR(t.estimate.f(), c.estimate, 1e-5);
  }
}

TEST(PlateLoads, DimensionChecks) {
  EXPECT_EQ(refusal_unless_positive("A", 2.5f), "");
  EXPECT_EQ(refusal_unless_positive("A", 0), "A = 0 nao aceito: deve ser maior que zero");
  EXPECT_EQ(refusal_unless_positive("L", -3), "L = -3 nao aceito: deve ser maior que zero");
  EXPECT_EQ(refusal_of_thickness_and_cover(12, 2.5f), "");
  // EL = 0 also makes EL - 2 CF negative, so EL's own sign must be tested first to get this text.
  EXPECT_EQ(refusal_of_thickness_and_cover(0, 2.5f), "EL = 0 nao aceito: deve ser maior que zero");
  EXPECT_EQ(refusal_of_thickness_and_cover(12, 0), "CF = 0 nao aceito: deve ser maior que zero");
  // Equality is refused: 12 - 2 x 6 = 0, while a cover of 5.9 leaves 0.2 and passes.
  EXPECT_EQ(refusal_of_thickness_and_cover(12, 6),
            "CF = 6 nao aceito com EL = 12: EL - 2 CF <= 0");
  EXPECT_EQ(refusal_of_thickness_and_cover(12, 5.9f), "");
}

}  // namespace
}  // namespace engineering
