// The buried tank's independent checks, run through the menu, against the
// figures worked by hand in docs/verificacoes.md (within 0.01).
#include <gtest/gtest.h>

#include "modules/engineering/material.h"
#include "modules/tanque/tanque_checks.h"
#include "support/collected_checks.h"

namespace {

TEST(TanqueVerification, TheTankFloatsWithTheWaterAtThePrintedDrain) {
  const auto c = support::run_checks("5\n150\n50\na\n5,3,2.5\n12,2.5\n   7\n");
  ASSERT_EQ(c.rows.size(), 7u);
  // 16.86 t against 1.11 m of water under 5.24 x 3.24 m
  support::expect_rows(c, {{"seguranca a flutuacao", 0.89, 1.1, false}}, 0.01);
  for (int k = 1; k <= 6; ++k) {
    const auto* v = c.find("momento resistente n" + std::to_string(k));
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->ok) << v->what;
  }
}

TEST(TanqueVerification, WeightOfTheTankAsBuilt) {
  tanque::Answers in;
  in.C = 5;
  in.L = 3;
  in.Prof = 2.5;
  in.EL = 12;
  // 2.5 (5.24 x 3.24 x 2.5 - 5 x 3 x 2.38)
  EXPECT_NEAR(static_cast<double>(tanque::tank_weight(in).v), 16.86, 0.005);
}

TEST(TanqueVerification, AShallowHeavyTankNeedsNoDrainAndMeetsEveryCheck) {
  // the printed drain depth is above the ground: the water stands at the ground
  support::ScriptResult r;
  const auto c = support::run_checks("5\n200\n50\na\n3,2,0.5\n20,3\n   7\n", &r);
  EXPECT_NE(r.out.find("profundidade do dreno (ND)-"), std::string::npos);
  ASSERT_EQ(c.rows.size(), 7u);
  for (const auto& v : c.rows) EXPECT_TRUE(v.ok) << v.what << " " << v.value << " " << v.limit;
}

}  // namespace
