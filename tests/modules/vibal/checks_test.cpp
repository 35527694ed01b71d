// The balcony beam's equilibrium check, run through the menu: the supports'
// reactions from the member table against the loads.
#include <gtest/gtest.h>

#include <string>

#include "support/collected_checks.h"

namespace {

// A straight beam of `nodes` nodes 0.15 m apart, 20 x 40 cm, 1 t at every
// interior node.
std::string straight_beam(int nodes) {
  std::string k = "2\nn\nVB\n" + std::to_string(nodes) + "\n";
  for (int i = 0; i < nodes; ++i) k += std::to_string(15 * i) + "E-2,0\n";
  k += "20,40\n";
  for (int i = 2; i < nodes; ++i) k += "1\n";
  return k + "   7\n";
}

TEST(VibalVerification, ReactionsAgainstTheLoads) {
  const struct {
    const char* what;
    std::string keys;
    double reactions, loads;
    bool ok;
  } cases[] = {
      // the L-shaped beam of the examples, 2 t at its corner
      {"three nodes", "2\nn\nVB-L\n3\n0,0\n3,0\n3,3\n20,40\n2\n   7\n", 2, 2, true},
      {"ten nodes", straight_beam(10), 8, 8, true},
      // single precision no longer solves a beam of 100 short members
      {"a hundred nodes", straight_beam(100), 100.632, 98, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto checks = support::run_checks(c.keys);
    ASSERT_EQ(checks.rows.size(), 1u);
    support::expect_rows(checks, {{"reacoes verticais dos engastes", c.reactions, c.loads, c.ok}},
                         0.001);
  }
}

}  // namespace
