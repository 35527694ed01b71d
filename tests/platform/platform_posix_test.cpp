// The system calls behind src/platform: started programs, the standard
// streams, large blocks.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/files.h"
#include "platform/memory.h"
#include "platform/process.h"
#include "platform/signals.h"
#include "platform/streams.h"

namespace {

namespace fs = std::filesystem;

// A started copy of this test program does what PRUMO_PLATFORM_CHILD asks
// before any test runs, and ends.
constexpr const char* kChildVariable = "PRUMO_PLATFORM_CHILD";

[[maybe_unused]] const bool kActedAsChild = [] {
  const char* act = std::getenv(kChildVariable);
  if (act == nullptr) return false;
  const std::string_view what(act);
  if (what == "echo") {
    // Standard input to standard output, a message on standard error and a
    // file in the working folder.
    char buf[64];
    for (std::size_t n; (n = platform::read_some(platform::kStandardInput, buf, sizeof buf)) > 0;)
      platform::write_all(platform::kStandardOutput, buf, n);
    std::fputs("mensagem\n", stderr);
    std::ofstream("aqui.txt") << "x";
    std::exit(0);
  }
  if (what == "exit3") std::exit(3);
  if (what == "big-file") {
    std::FILE* f = std::fopen("grande.bin", "wb");
    const std::string block(4096, 'x');
    std::fwrite(block.data(), 1, block.size(), f);
    std::fflush(f);
    std::exit(0);  // not reached: past the file size limit
  }
  if (what == "spin") {
    volatile unsigned long turns = 0;
    for (;;) turns = turns + 1;
  }
  if (what == "wait") {
    char c;
    while (platform::read_some(platform::kStandardInput, &c, 1) > 0) {
    }
    std::exit(0);
  }
  if (what == "terminate") std::raise(SIGTERM);
  std::exit(99);
}();

class StartedCopy : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::path(::testing::TempDir()) / ("platform-" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override {
    close_pipes();
    fs::remove_all(folder_);
  }

  void close_pipes() {
    if (!child_) return;
    if (child_->input >= 0) ::close(static_cast<int>(child_->input));
    ::close(static_cast<int>(child_->output));
    child_.reset();
  }

  // Starts a copy that does `act`, within `limits`.
  void start(const char* act, platform::ProcessLimits limits = {}) {
    platform::ProcessStart s;
    s.arguments = {"copia"};
    s.folder = folder_.string();
    s.messages = (folder_ / "mensagens.txt").string();
    if (limits.cpu_seconds == 0) limits.cpu_seconds = 60;
    if (limits.file_bytes == 0) limits.file_bytes = 1 << 20;
    s.limits = limits;
    ::setenv(kChildVariable, act, 1);
    child_ = platform::start_copy_of_program(s);
    ::unsetenv(kChildVariable);
    ASSERT_TRUE(child_.has_value());
  }

  // Its end, waited for up to 20 s.
  platform::ProcessEnd end() {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < limit) {
      if (const auto e = platform::process_end(child_->id)) return *e;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    platform::kill_process(child_->id);
    platform::wait_for_end(child_->id);
    ADD_FAILURE() << "the started program did not end";
    return {};
  }

  std::string file(const char* name) const {
    std::ifstream in(folder_ / name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }

  fs::path folder_;
  std::optional<platform::StartedProcess> child_;
};

TEST_F(StartedCopy, PipesFolderMessagesAndItsOwnGroup) {
  start("echo");
  const int in = static_cast<int>(child_->input), out = static_cast<int>(child_->output);
  ASSERT_EQ(::write(in, "abc", 3), 3);
  std::string echoed;
  char buf[16];
  for (ssize_t n; echoed.size() < 3 && (n = ::read(out, buf, sizeof buf)) > 0;)
    echoed.append(buf, static_cast<std::size_t>(n));
  EXPECT_EQ(echoed, "abc");
  // Running, waiting for more: in a process group of its own.
  EXPECT_EQ(::getpgid(static_cast<pid_t>(child_->id.value)), child_->id.value);
  ::close(in);
  child_->input = -1;
  EXPECT_EQ(::read(out, buf, sizeof buf), 0);  // its end
  const platform::ProcessEnd e = end();
  EXPECT_EQ(e.kind, platform::ProcessEnd::kExited);
  EXPECT_EQ(e.code, 0);
  EXPECT_EQ(file("mensagens.txt"), "mensagem\n");
  EXPECT_EQ(file("aqui.txt"), "x");
  // Collected once: after that it is told as a plain exit.
  const auto again = platform::process_end(child_->id);
  ASSERT_TRUE(again.has_value());
  EXPECT_EQ(again->kind, platform::ProcessEnd::kExited);
}

TEST_F(StartedCopy, HowItEnded) {
  platform::ProcessLimits small_files;
  small_files.file_bytes = 1024;
  platform::ProcessLimits one_second;
  one_second.cpu_seconds = 1;
  enum Ended { kByItself, kKilledHere, kTerminatedHere };
  const struct {
    const char* act;
    platform::ProcessLimits limits;
    Ended ended;
    platform::ProcessEnd::Kind kind;
    int code;
    // Seconds of processor time it must be told to have used. The kernel
    // stops a spin at its limit by the processor time sampled at each tick,
    // while the end tells the scheduler's own count; in a virtual machine
    // under load the two part by more than a tenth (0.865 s told for a 1 s
    // limit, two cores running the sanitizer suite), so half the limit is
    // what a spin that really ran to it is sure to be told.
    double least_cpu;
  } cases[] = {
      {"exit3", {}, kByItself, platform::ProcessEnd::kExited, 3, 0},
      {"big-file", small_files, kByItself, platform::ProcessEnd::kFileLimit, SIGXFSZ, 0},
      {"spin", one_second, kByItself, platform::ProcessEnd::kCpuLimit, SIGXCPU, 0.5},
      {"wait", {}, kKilledHere, platform::ProcessEnd::kKilled, SIGKILL, 0},
      {"wait", {}, kTerminatedHere, platform::ProcessEnd::kTerminated, SIGTERM, 0},
      {"terminate", {}, kByItself, platform::ProcessEnd::kTerminated, SIGTERM, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.act) + " " + std::to_string(c.ended));
    start(c.act, c.limits);
    if (c.ended != kByItself) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      EXPECT_FALSE(platform::process_end(child_->id).has_value());  // it waits for keys
      if (c.ended == kKilledHere) platform::kill_process(child_->id);
      else platform::terminate_process(child_->id);
    }
    const platform::ProcessEnd e = end();
    EXPECT_EQ(e.kind, c.kind);
    EXPECT_EQ(e.code, c.code);
    EXPECT_GE(e.cpu_seconds, c.least_cpu);
    EXPECT_LT(e.cpu_seconds, c.least_cpu + 5);
    close_pipes();
  }
}

// The folders a web server finds left by an earlier one: its own real
// folders only, never a link to a folder or a plain file of the same name.
TEST(PrivateFolders, OwnFoldersOnly) {
  const fs::path root = fs::temp_directory_path() / ("prumo-platform-" + std::to_string(::getpid()));
  fs::create_directories(root);
  const char* old = std::getenv("TMPDIR");
  const std::string saved = old ? old : "";
  ::setenv("TMPDIR", root.c_str(), 1);
  std::string error;
  const auto a = platform::make_private_folder("prumo-teste-", error);
  const auto b = platform::make_private_folder("prumo-teste-", error);
  const auto other = platform::make_private_folder("outro-", error);
  ASSERT_TRUE(a && b && other) << error;
  fs::create_directory_symlink(*other, root / "prumo-teste-ligacao");
  std::ofstream(root / "prumo-teste-arquivo") << "x";
  std::vector<std::string> found = platform::own_private_folders("prumo-teste-");
  std::sort(found.begin(), found.end());
  std::vector<std::string> want = {*a, *b};
  std::sort(want.begin(), want.end());
  EXPECT_EQ(found, want);
  if (old) ::setenv("TMPDIR", saved.c_str(), 1);
  else ::unsetenv("TMPDIR");
  fs::remove_all(root);
}

TEST(ProcessNumbers, OwnAndOthers) {
  EXPECT_TRUE(platform::process_exists(platform::own_process_number()));
  EXPECT_TRUE(platform::process_exists(1));  // the first process, whoever runs it
  EXPECT_FALSE(platform::process_exists(0));
  EXPECT_FALSE(platform::process_exists(-5));
}

TEST(Streams, ReadyReadEndAndAReaderGone) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  EXPECT_FALSE(platform::input_ready(fds[0]));
  ASSERT_TRUE(platform::write_all(fds[1], "xy", 2));
  EXPECT_TRUE(platform::input_ready(fds[0]));
  char buf[8];
  EXPECT_EQ(platform::read_some(fds[0], buf, sizeof buf), 2u);
  ::close(fds[1]);
  EXPECT_TRUE(platform::input_ready(fds[0]));  // its end does not wait
  EXPECT_EQ(platform::read_some(fds[0], buf, sizeof buf), 0u);
  ::close(fds[0]);

  ASSERT_EQ(::pipe(fds), 0);
  ::close(fds[0]);
  platform::ignore_broken_pipe();
  EXPECT_FALSE(platform::write_all(fds[1], "xy", 2));
  std::signal(SIGPIPE, SIG_DFL);
  ::close(fds[1]);
}

TEST(LargeBlock, AlignedToALargePageAndWholly) {
  const std::size_t bytes = 2 * platform::kLargePage + 123;
  auto* p = static_cast<unsigned char*>(platform::allocate_large(bytes));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % platform::kLargePage, 0u);
  p[0] = 1;
  p[bytes - 1] = 2;
  EXPECT_EQ(p[0] + p[bytes - 1], 3);
  platform::free_large(p, bytes);
}

}  // namespace
