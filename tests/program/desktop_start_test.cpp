// The end's word on the files a desktop session keeps in the documents
// folder: each named with its path, and one that could not be written named
// as such (the window's user never sees standard error).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "program/desktop_start.h"
#include "program/options.h"

namespace {

namespace fs = std::filesystem;

TEST(KeptFiles, EachNamedWrittenOrNot) {
  const fs::path folder = fs::path(::testing::TempDir()) / ("kept-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  const std::string memorial = (folder / "prumo-2027-01-03-140530-memorial.pdf").string();
  const std::string record = (folder / "prumo-2027-01-03-140530-teclas.txt").string();
  program::Options opt;
  opt.output("--pdf") = memorial;
  opt.output("--record") = record;
  const struct {
    const char* name;
    bool memorial_there, record_there;
    std::vector<std::string> told;  // what, then path, of each
  } cases[] = {
      {"both written", true, true, {"memorial gravado em", memorial, "teclas gravadas em", record}},
      {"the memorial lost", false, true, {"memorial nao gravado em", memorial, "teclas gravadas em", record}},
      {"both lost", false, false,
       {"memorial nao gravado em", memorial, "teclas nao gravadas em", record}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(memorial);
    fs::remove(record);
    if (c.memorial_there) std::ofstream(memorial) << "%PDF";
    if (c.record_there) std::ofstream(record) << "7\n";
    std::vector<std::string> told;
    for (const frontends::KeptFile& f : program::kept_files({memorial, record}, opt)) {
      told.push_back(f.what);
      told.push_back(f.path);
    }
    EXPECT_EQ(told, c.told);
  }
  // A folder where the memorial should be is no memorial.
  fs::remove(memorial);
  fs::create_directory(memorial);
  EXPECT_EQ(program::kept_files({memorial}, opt).at(0).what, "memorial nao gravado em");
  fs::remove_all(folder);
}

}  // namespace
