// The balcony beam's node count against the memory there is: a count whose
// tables do not fit is refused and asked for again. The address space is
// capped by a POSIX resource limit.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstdlib>
#include <string>

#include "support/run_keys.h"

namespace {

bool has(const std::string& out, const std::string& block) {
  return out.find(block) != std::string::npos;
}

// From the menu through the three pauses and back to the menu's end.
std::string run_of(const std::string& printer, const std::string& nodes, const std::string& rest) {
  return "2\n" + printer + "\nVB1\n" + nodes + rest + "   7\n";
}
const std::string kLBeam = "3\n0,0\n3,0\n3,3\n";
const std::string kSectionAndLoad = "20,40\n2\n";

// The largest count (tables of about 3.8 GB) in an address space capped at
// 512 MB; 0 when it is refused and the count of 3 asked for again is solved.
int run_with_little_memory() {
  const rlimit cap{512L << 20, 512L << 20};
  setrlimit(RLIMIT_AS, &cap);
  const auto r = support::run_keys(run_of("N", "16777215\n" + kLBeam, kSectionAndLoad), true);
  const bool refused =
      has(r.out, "\nnumero de nos = 16777215 nao aceito: falta memoria para tantos nos\n"
                 "informe o numero de nos (posicao das cargas verticais) impostos na viga? 3\n");
  const bool solved =
      has(r.out, " 2          -0.17       -0.17        0.35       3           0          2.00\n");
  return r.status == 0 && refused && solved ? 0 : 1;
}

TEST(VibalDialogue, CountBeyondTheMemoryIsRefusedAndAskedAgain) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer's shadow memory does not fit a capped address space";
#endif
  EXPECT_EXIT(std::exit(run_with_little_memory()), ::testing::ExitedWithCode(0), "");
}

}  // namespace
