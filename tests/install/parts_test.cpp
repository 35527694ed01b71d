// Finding and loading parts: the test program stands where the build puts
// the executable, with the probe part prumo-probe.so beside it.
#include "platform/parts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace {

using Answer = int();

TEST(Parts, EntryPointOfAPartBesideTheProgram) {
  std::string error;
  Answer* answer = platform::part_function<Answer>("probe", "prumo_probe_answer", error);
  ASSERT_NE(answer, nullptr) << error;
  EXPECT_EQ(answer(), 42);
  // loaded once, the same entry point after
  EXPECT_EQ(platform::part_function<Answer>("probe", "prumo_probe_answer", error), answer);
}

TEST(Parts, EachFailureSaysWhichPartAndWhy) {
  namespace fs = std::filesystem;
  // a file with a part's name that is no shared object
  const fs::path here = fs::read_symlink("/proc/self/exe").parent_path();
  const fs::path broken = here / "prumo-broken.so";
  std::ofstream(broken) << "not a shared object\n";

  struct Case {
    const char* part;
    const char* symbol;
    std::string starts;
  };
  const Case cases[] = {
      {"absent", "prumo_absent_open", "prumo-absent.so nao foi instalado com o programa"},
      {"probe", "prumo_probe_nothing", "prumo-probe.so nao tem o ponto de entrada prumo_probe_nothing"},
      {"broken", "prumo_broken_open", "nao foi possivel carregar prumo-broken.so: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.part);
    std::string error;
    EXPECT_EQ(platform::part_entry(c.part, c.symbol, error), nullptr);
    EXPECT_EQ(error.rfind(c.starts, 0), 0u) << error;
  }
  std::error_code ec;
  fs::remove(broken, ec);
}

}  // namespace
