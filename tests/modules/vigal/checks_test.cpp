// The lever beam's independent checks, run through the menu, against the
// figures worked by hand in docs/verificacoes.md (within 0.01, their last
// place).
#include <gtest/gtest.h>

#include <string>

#include "support/collected_checks.h"

namespace {

using support::expect_rows;
using support::run_checks;

std::string lever(const std::string& material, const std::string& data) {
  return "1\n" + material + "V\n" + data + "  7\n";
}

TEST(VigalVerification, WorkedExampleOverloadsTheSoil) {
  support::ScriptResult r;
  const auto c = run_checks(lever("200\n50\na\n", "60\n40,30\n5\n20\n"), &r);
  EXPECT_EQ(r.status, 0);
  ASSERT_EQ(c.rows.size(), 7u);
  expect_rows(c,
              {
                  // R = 70.01 t on a footing 1.73 m wide
                  {"pressao no solo sob a sapata de divisa", 23.39, 20, false},
                  {"largura da sapata no relatorio", 1.73, 1.73, true},
                  // Mmax = 35.48 tm where the shear is zero (the report's 34.23 is at the edge)
                  {"momento resistente da viga", 51.60, 49.67, true},
                  {"estribos junto a divisa", 31.75, 22.74, true},
                  {"cortante na viga contra a biela", 67.00, 82.33, true},
                  {"estribos no vao", 7.00, 3.54, true},
                  // the cantilever (1.73 - 0.40)/2 under 23.39 t/m2
                  {"momento resistente da sapata", 22.24, 7.24, true},
              },
              0.01);
  for (const auto& v : c.rows) EXPECT_FALSE(v.method.empty()) << v.what;
}

TEST(VigalVerification, EachCheckFailsWhereTheMethodFallsShort) {
  const struct {
    const char* what;
    std::string keys;
    support::ExpectedRow row;
  } cases[] = {
      // the stirrup rule has no steel stress: CA-24 gets the CA-50 stirrups
      {"mild steel CA-24", lever("200\n24\na\n", "60\n40,30\n5\n20\n"),
       {"estribos junto a divisa", 31.75, 47.38, false}},
      {"CA-24's minimum ratio", lever("200\n24\na\n", "60\n40,30\n5\n20\n"),
       {"estribos no vao", 7.00, 7.37, false}},
      // the slab's moment by hand: (1.63 - 0.20)/2 under 16.77 t/m2, 4.29 tm/m
      {"V3 slab", lever("150\n60\nb\n", "40\n20,40\n6\n15\n"),
       {"momento resistente da sapata", 22.78, 1.4 * 4.2877, true}},
      {"V3 soil", lever("150\n60\nb\n", "40\n20,40\n6\n15\n"),
       {"pressao no solo", 16.77, 15, false}},
      // a stored 1.63 cut to hundredths prints 1.62
      {"V3 width", lever("150\n60\nb\n", "40\n20,40\n6\n15\n"),
       {"largura da sapata", 1.62, 1.63, false}},
      {"V3 web of 20 cm", lever("150\n60\nb\n", "40\n20,40\n6\n15\n"),
       {"cortante na viga contra a biela", 40.69, 37.53, false}},
      // a short lever: the moment over the footing far above the one at its edge
      {"short lever", lever("150\n50\na\n", "60.5\n20,20\n3\n10\n"),
       {"momento resistente da viga", 41.41, 56.47, false}},
      // a narrow beam leaves a long cantilever to the slab
      {"narrow beam", lever("300\n24\na\n", "20.3\n20,20\n3\n10\n"),
       {"momento resistente da sapata", 2.54, 3.29, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    expect_rows(run_checks(c.keys), {c.row}, 0.01);
  }
}

// A lever so long that the pull on the footing is small, and a footing
// whose rounding to the centimetre covers it: every check is ok.
TEST(VigalVerification, LongLeverMeetsEveryCheck) {
  const auto c = run_checks(lever("200\n50\na\n", "30.1\n30,100\n50\n20\n"));
  ASSERT_EQ(c.rows.size(), 7u);
  for (const auto& v : c.rows) EXPECT_TRUE(v.ok) << v.what << " " << v.value << " " << v.limit;
}

TEST(VigalVerification, NoneWithoutASolution) {
  // 150 t on a soil of 5 t/m2: no bar of the table carries the beam's steel
  support::ScriptResult r;
  const auto c = run_checks("1\n200\n50\na\nV1\n150\n40,30\n10\n5\n 7\n", &r);
  EXPECT_NE(r.out.find("sem solucao"), std::string::npos);
  EXPECT_TRUE(c.rows.empty());
}

}  // namespace
