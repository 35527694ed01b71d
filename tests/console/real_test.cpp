// The numeric layer: single-precision storage, extended evaluation, fatal codes.
#include "console/real.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

namespace console {
namespace {

// Runs small numeric operations and checks either their value or the code of the Fatal they throw,
// with 0 standing for no error. The operations come as lambdas without captures, which convert to
// the plain function pointer taken here.
int fatal_code(void (*f)()) {
  try {
    f();
  } catch (const Fatal& e) {
    return e.code;
  }
  return 0;
}

TEST(Real, StoresInSinglePrecisionAndEvaluatesInExtended) {
  const Real a = 45.3;
  EXPECT_EQ(a.f(), 45.3f);
  // 1/3 kept as a working value differs from the stored one.
  const Ext third = Ext(1) / Ext(3);
  const Real stored = third;
  // The stored third keeps 24 significant bits and the working one more, so they differ once
  // widened.
  EXPECT_NE(third.v, stored.x());
  EXPECT_EQ(stored.f(), 1.0f / 3.0f);
}

TEST(Real, FatalErrorCodes) {
  EXPECT_EQ(fatal_code([] { (void)(Ext(1) / Real(0)); }), kDivisionByZero);
  EXPECT_EQ(fatal_code([] { (void)sqrt(Ext(-1)); }), kInvalidOperation);
  EXPECT_EQ(fatal_code([] { Real r = Ext(1e39L); (void)r; }), kOverflow);
  EXPECT_EQ(fatal_code([] { (void)whole(Ext(32768)); }), kOverflow);
  EXPECT_EQ(fatal_code([] { (void)whole(Ext(-32769)); }), kOverflow);
  EXPECT_EQ(fatal_code([] { (void)whole(Ext(32767.4L)); }), 0);
  EXPECT_EQ(fatal_code([] { Real r = Ext(FLT_MAX); (void)r; }), 0);
  // the tangent checks its own result: no finite value for an infinite angle
  EXPECT_EQ(fatal_code([] { (void)tan(Ext(HUGE_VALL)); }), kInvalidOperation);
  EXPECT_EQ(fatal_code([] { (void)tan(Ext(1)); }), 0);
}

TEST(Real, WholeNumberConversionRoundsHalvesToEven) {
  const struct {
    long double x;
    int n;
  } cases[] = {{2.5L, 2}, {3.5L, 4}, {137.5L, 138}, {62.5L, 62}, {-2.5L, -2}, {2.4999L, 2}, {-0.6L, -1}};
  for (const auto& c : cases) EXPECT_EQ(whole(Ext(c.x)), c.n) << static_cast<double>(c.x);
}

// Kept out of line so that both calls run the same division instruction; inlined copies could
// report different places.
__attribute__((noinline)) unsigned long divide_by_zero_at_one_place() {
  try {
    (void)(Ext(1) / Ext(0));
  } catch (const Fatal& e) {
    return e.pgm_ctr;
  }
  return 0;
}

TEST(Real, FatalLocatesTheCallingStatement) {
  const unsigned long a = divide_by_zero_at_one_place();
  const unsigned long b = divide_by_zero_at_one_place();
  EXPECT_NE(a, 0u);
  EXPECT_EQ(a, b);  // the same statement gives the same number
}

}  // namespace
}  // namespace console
