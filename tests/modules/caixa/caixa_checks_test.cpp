// The elevated tank's independent checks, run through the menu, against the
// figures worked by hand in docs/verificacoes.md (within 0.01).
#include <gtest/gtest.h>

#include "support/collected_checks.h"

namespace {

TEST(CaixaVerification, TheRingsTensionFactoredLikeItsMoment) {
  const auto c = support::run_checks("4\n150\n50\na\n4,3,3\n15,2.5\n   7\n");
  ASSERT_EQ(c.rows.size(), 7u);
  // 3/8 c/ 15 = 4.73 cm2/m under Nd = 8.32 t; the section asks 5.18
  support::expect_rows(c,
                       {
                           {"momento resistente n6", 1.45, 1.66, false},
                           {"momento resistente n7", 1.45, 1.66, false},
                           {"momento resistente n5", 4.81, 3.74, true},
                       },
                       0.01);
  for (const char* ok : {"momento resistente n1", "momento resistente n2", "momento resistente n3",
                         "momento resistente n4"})
    EXPECT_TRUE(c.find(ok)->ok) << ok;
}

TEST(CaixaVerification, ASmallTankMeetsEveryCheck) {
  const auto c = support::run_checks("4\n200\n50\na\n2,2,2\n15,2.5\n   7\n");
  ASSERT_EQ(c.rows.size(), 7u);
  for (const auto& v : c.rows) EXPECT_TRUE(v.ok) << v.what << " " << v.value << " " << v.limit;
}

TEST(CaixaVerification, APositionWithoutABarIsNotMet) {
  // a thin slab in a large tank: the table prints "sem solucao"
  support::ScriptResult r;
  const auto c = support::run_checks("4\n150\n50\na\n4,5,5\n8,2\n   7\n", &r);
  EXPECT_NE(r.out.find("sem solucao"), std::string::npos);
  int without = 0;
  for (const auto& v : c.rows) {
    if (v.value != "sem barra") continue;
    ++without;
    EXPECT_FALSE(v.ok) << v.what;
  }
  EXPECT_GT(without, 0);
}

}  // namespace
