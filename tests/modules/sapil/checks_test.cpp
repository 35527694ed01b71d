// The continuous footing's independent checks, run through the menu, against
// the figures worked by hand in docs/verificacoes.md (within 0.01).
#include <gtest/gtest.h>

#include <string>

#include "support/collected_checks.h"

namespace {

using support::expect_rows;
using support::run_checks;

// Columns of 100 t and 50 t 4 m apart, beam 25 cm, cover 3 cm.
const char kS1[] = "3\nS1\n200\n50\na\n15\n2\n100\n0.5\n50\n4\n25,3\n  7\n";
// Four columns of 50 t 1.5 m apart.
const char kS3[] = "3\nS3\n180\n50\na\n15\n4\n50\n0.75\n50\n1.5\n50\n1.5\n50\n1.5\n25,3\n  7\n";

TEST(SapilVerification, StirrupsAndSlabAgainstTheHandFigures) {
  expect_rows(run_checks(kS1),
              {
                  {"pressao no solo sob a sapata", 15, 15, true},
                  // 3/16 c/ 11 against the truss with Vc = 30.67 t
                  {"estribos da viga", 3.27, 7.49, false},
                  {"cortante na viga contra a biela", 84.87, 164.12, true},
                  {"momento resistente da viga", 94.12, 62.18, true},
              },
              0.01);
  expect_rows(run_checks(kS3),
              {
                  // 1/4 c/ 11 = 2.91 cm2/m for 10.21 tm/m (3.20 cm2/m)
                  {"momento resistente da aba", 9.29, 10.21, false},
                  // 3/16 c/ 20 below the minimum ratio of a 25 cm web
                  {"estribos da viga", 1.80, 2.06, false},
              },
              0.01);
}

TEST(SapilVerification, AFootingWithMarginMeetsEveryCheck) {
  // two columns of 40 t 2 m apart on 10 t/m2, a beam 20 cm wide
  const auto c = run_checks("3\nS\n200\n50\na\n10\n2\n40\n0.5\n40\n2\n20,3\n  7\n");
  ASSERT_EQ(c.rows.size(), 5u);
  for (const auto& v : c.rows) EXPECT_TRUE(v.ok) << v.what << " " << v.value << " " << v.limit;
}

}  // namespace
