// Design material constants and the design steel stress.
#include "modules/engineering/material.h"
#include "modules/engineering/steel.h"

#include <gtest/gtest.h>

#include "support/material.h"

namespace engineering {
namespace {

using support::material;

// The expected figures build on one another: fcd = 180 / 1400, fyd = 50 / 11.5, eyd = fyd / 2.1,
// elim = eyd for "a" but eyd + 2 for "b", then xilim = 3.5 / (3.5 + elim), zetalim = 1 - 0.4 xilim
// and mulim = 0.68 xilim zetalim.
TEST(Material, ConstantsOfTheWorkedExamples) {
  const struct {
    float fck, grade;
    const char* type;
    double fcd, fyd, eyd, elim, xilim, zetalim, mulim;
  } cases[] = {
      // fck 180, grade 50, "a" and "b"
      {180, 50, "a", 0.128571, 4.347826, 2.070393, 2.070393, 0.628322, 0.748671, 0.319876},
      {180, 50, "b", 0.128571, 4.347826, 2.070393, 4.070394, 0.462327, 0.815069, 0.256244},
      // fck 150, grade 60, "b"
      {150, 60, "b", 0.107143, 5.217391, 2.484472, 4.484472, 0.438351, 0.824660, 0.245813},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    const Material m = material(c.fck, c.grade, c.type);
    EXPECT_NEAR(m.fcd.f(), c.fcd, 1e-6);
    EXPECT_NEAR(m.fyd.f(), c.fyd, 1e-6);
    EXPECT_NEAR(m.eyd.f(), c.eyd, 1e-6);
    EXPECT_NEAR(m.elim.f(), c.elim, 1e-6);
    EXPECT_NEAR(m.xilim.f(), c.xilim, 1e-6);
    EXPECT_NEAR(m.zetalim.f(), c.zetalim, 1e-6);
    EXPECT_NEAR(m.mulim.f(), c.mulim, 1e-6);
  }
}

// Strains are per mille, so 1.0 gives 2.1 t/cm2. Type "a" keeps to that line until fyd caps it;
// type "b" bends away earlier, with 0.85 fyd at 2.070393, and is at fyd by strain 5.
TEST(Steel, DesignSteelStress) {
  const Material a = material(200, 50, "a");
  const Material b = material(200, 50, "b");
  const struct {
    const Material* m;
    float eps;
    double sigma;
  } cases[] = {
      {&a, 1.0f, 2.1},       {&a, 2.5f, 4.347826},  {&a, 10, 4.347826},   {&a, -1.0f, -2.1},
      {&b, 1.0f, 2.1},       {&b, 1.8f, 3.459834},  {&b, 2.070393f, 3.695652},
      {&b, 3.070393f, 4.021739}, {&b, 5, 4.347826},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.eps);
    EXPECT_NEAR(sigma_s(*c.m, c.eps).f(), c.sigma, 2e-6);
  }
  // The unknown type "x" gives exactly zero stress, not an error.
  EXPECT_EQ(sigma_s(material(200, 50, "x"), 1).f(), 0.0f);
}

}  // namespace
}  // namespace engineering
