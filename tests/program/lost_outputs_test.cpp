// Outputs that lose a write on the way (a full disk, injected through the
// platform's write fault): one line naming the file and the reason, the run
// going on with its screens and the other outputs, exit status 3, and
// nothing left under the file's name that looks complete. Outputs that
// cannot be opened: every other file left as it was.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "platform/files.h"
#include "program/build.h"
#include "program/front_ends.h"
#include "program/options.h"
#include "program/run.h"
#include "shell/menu.h"
#include "support/cases.h"

namespace {

namespace fs = std::filesystem;

// The buried tank's worked example: a graphics screen, independent checks,
// the end at the menu.
const std::string kTankKeys = support::case_file("tanque/example");

std::string contents(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Ran {
  int status = 0;
  std::string out, err;
};

class LostOutputs : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir);
    std::ofstream(keys, std::ios::binary) << kTankKeys;
  }
  void TearDown() override {
    platform::inject_write_fault("", 0);
    fs::remove_all(dir);
  }
  // The scripted program on the tank's keys with `opt`'s outputs, its
  // standard output and error kept.
  Ran run(program::Options opt) {
    opt.keys = keys.string();
    opt.output("--printer") = (dir / "impressao.txt").string();
    opt.front_end = program::FrontEndKind::kScripted;
    std::ostringstream out, err;
    std::streambuf* old_out = std::cout.rdbuf(out.rdbuf());
    std::streambuf* old_err = std::cerr.rdbuf(err.rdbuf());
    int signal = 0;
    Ran r;
    r.status = program::run(program::front_end(opt.front_end), opt, signal);
    std::cout.rdbuf(old_out);
    std::cerr.rdbuf(old_err);
    r.out = out.str();
    r.err = err.str();
    return r;
  }
  // Files in the folder whose names hold a temporary file's mark.
  int temporaries() const {
    int n = 0;
    for (const auto& e : fs::recursive_directory_iterator(dir))
      if (e.path().filename().string().find(".parcial-") != std::string::npos) ++n;
    return n;
  }
  const fs::path dir = fs::path(testing::TempDir()) / ("prumo-lost-test-" + std::to_string(::getpid()));
  const fs::path keys = dir / "tanque.keys";
};

// Each output with a write that fails part-way: `before` is the file's
// contents before the run ("" for no file), `left` what must be under its
// name afterwards (nullptr for no file at all).
struct FaultCase {
  const char* what;
  const char* file;     // the file the fault strikes, in the test's folder
  std::size_t after;    // bytes written before the fault
  const char* before;
  const char* left;
  const char* message;  // what the line on standard error says of it
};

TEST_F(LostOutputs, AWriteThatFailsIsToldAndLeavesNothingThatLooksComplete) {
  std::vector<FaultCase> cases = {
      {"record cut after the first answer", "r.keys", 2, nullptr, nullptr, "o registro de teclas (--record)"},
      {"record replacing an older one", "r.keys", 20, "velho\n", nullptr, "o registro de teclas (--record)"},
      {"transcript appended to: cut back", "t.txt", 100, "antes\n", "antes\n", "o arquivo de transcricao"},
      {"transcript made by the run: removed", "t.txt", 100, nullptr, nullptr, "o arquivo de transcricao"},
      {"checks file at its first block", "v.txt", 0, nullptr, nullptr, "o arquivo de verificacoes"},
      {"checks file part-way", "v.txt", 1000, "velho\n", nullptr, "o arquivo de verificacoes"},
  };
  // The pictures where this build has them.
  if (program::build::kPng) cases.push_back({"picture part-way", "png/prumo-1.png", 100, nullptr, nullptr, "a figura"});
  program::Options plain;
  const Ran alone = run(plain);
  ASSERT_EQ(alone.status, shell::kExitNormal);
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* f : {"r.keys", "t.txt", "v.txt"}) fs::remove(dir / f);
    fs::remove_all(dir / "png");
    const fs::path file = dir / c.file;
    if (c.before) std::ofstream(file, std::ios::binary) << c.before;
    program::Options opt;
    opt.output("--record") = (dir / "r.keys").string();
    opt.output("--transcript") = (dir / "t.txt").string();
    opt.output("--verificacoes") = (dir / "v.txt").string();
    if (program::build::kPng) opt.output("--png") = (dir / "png").string();
    platform::inject_write_fault(c.file, c.after);
    const Ran r = run(opt);
    platform::inject_write_fault("", 0);

    EXPECT_EQ(r.status, shell::kExitOutputLost);
    EXPECT_EQ(r.out, alone.out) << "the screens are those of a run without outputs";
    const std::string line = "prumo: nao foi possivel gravar " + std::string(c.message) + " " + file.string() +
                             " (" + std::strerror(ENOSPC) + ")";
    EXPECT_NE(r.err.find(line), std::string::npos) << r.err;
    if (c.left) {
      EXPECT_EQ(contents(file), c.left);
    } else {
      EXPECT_FALSE(fs::exists(file));
    }
    EXPECT_EQ(temporaries(), 0);
    // The outputs the fault did not strike are whole.
    const std::string struck = c.file;
    if (struck != "r.keys") {
      EXPECT_EQ(contents(dir / "r.keys"), kTankKeys);
    }
    if (struck != "t.txt") {
      EXPECT_EQ(contents(dir / "t.txt"), alone.out);
    }
    if (program::build::kPng && struck != "png/prumo-1.png") {
      EXPECT_TRUE(fs::exists(dir / "png" / "prumo-1.png"));
    }
  }
}

TEST_F(LostOutputs, AnOutputThatCannotBeOpenedLeavesTheOthersAsTheyWere) {
  std::ofstream(dir / "old.keys", std::ios::binary) << "antigo\n";
  program::Options opt;
  opt.output("--record") = (dir / "old.keys").string();
  opt.output("--transcript") = (dir / "t.txt").string();
  opt.output("--verificacoes") = (dir / "no" / "such" / "v.txt").string();
  const Ran r = run(opt);
  EXPECT_EQ(r.status, shell::kExitCannotStart);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("prumo: nao foi possivel abrir o arquivo de verificacoes " + opt.output("--verificacoes") + ": "),
            std::string::npos)
      << r.err;
  EXPECT_EQ(contents(dir / "old.keys"), "antigo\n") << "a record from before is not emptied";
  EXPECT_FALSE(fs::exists(dir / "t.txt")) << "no empty transcript is left";
}

TEST_F(LostOutputs, TheRecordAndTheKeyFileAreToldApart) {
  program::Options opt;
  opt.output("--record") = (dir / "no" / "r.keys").string();
  const Ran record = run(opt);
  EXPECT_EQ(record.status, shell::kExitCannotStart);
  EXPECT_NE(record.err.find("prumo: nao foi possivel abrir o registro de teclas (--record) " + opt.output("--record") + ": "),
            std::string::npos)
      << record.err;
  fs::remove(keys);
  const Ran keys_missing = run(program::Options{});
  EXPECT_EQ(keys_missing.status, shell::kExitCannotStart);
  EXPECT_NE(keys_missing.err.find("prumo: nao foi possivel ler o arquivo de teclas " + keys.string() + ": "),
            std::string::npos)
      << keys_missing.err;
}

}  // namespace
