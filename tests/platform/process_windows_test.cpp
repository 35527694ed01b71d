// Started programs on Windows (src/platform/windows_process.cpp): the
// arguments as the started copy reads them back, its pipes, its messages and
// its ends. Run under Wine by .ci/extra/windows.sh.
#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/image.h"
#include "platform/process.h"
#include "platform/streams.h"

namespace {

namespace fs = std::filesystem;

// A started copy of this test program does what PRUMO_PLATFORM_CHILD asks
// before any test runs, and ends.
constexpr const char* kChildVariable = "PRUMO_PLATFORM_CHILD";

[[maybe_unused]] const bool kActedAsChild = [] {
  const char* act = std::getenv(kChildVariable);
  if (act == nullptr) return false;
  platform::use_binary_standard_streams();
  const std::string_view what(act);
  if (what == "arguments") {
    // Its arguments as it reads them, each ended by a NUL; then a message.
    for (const std::string& a : platform::program_arguments(0, nullptr)) {
      platform::write_all(platform::kStandardOutput, a.data(), a.size());
      platform::write_all(platform::kStandardOutput, "", 1);
    }
    std::fputs("mensagem\n", stderr);
    std::exit(0);
  }
  if (what == "echo") {
    // Standard input to standard output until its end, then status 3.
    char buf[64];
    for (std::size_t n; (n = platform::read_some(platform::kStandardInput, buf, sizeof buf)) > 0;)
      platform::write_all(platform::kStandardOutput, buf, n);
    std::exit(3);
  }
  if (what == "crash") std::_Exit(128 + 11);  // as the crash handler ends the program
  std::exit(99);
}();

// One whole read or write on this side's overlapped handle.
std::size_t transfer(platform::PipeHandle pipe, void* bytes, std::size_t size, bool write) {
  const HANDLE h = reinterpret_cast<HANDLE>(pipe);
  OVERLAPPED o{};
  o.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  DWORD done = 0;
  const BOOL ok = write ? WriteFile(h, bytes, static_cast<DWORD>(size), nullptr, &o)
                        : ReadFile(h, bytes, static_cast<DWORD>(size), nullptr, &o);
  if (ok || GetLastError() == ERROR_IO_PENDING) GetOverlappedResult(h, &o, &done, TRUE);
  CloseHandle(o.hEvent);
  return done;
}

std::string read_all(platform::PipeHandle pipe) {
  std::string all;
  char buf[256];
  for (std::size_t n; (n = transfer(pipe, buf, sizeof buf, false)) > 0;) all.append(buf, n);
  return all;
}

class StartedCopy : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("prumo-plataforma-" + std::to_string(GetCurrentProcessId()) + "-ação");
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override {
    close_pipes();
    fs::remove_all(folder_);
  }
  void close_pipes() {
    if (!child_) return;
    if (child_->input != -1) CloseHandle(reinterpret_cast<HANDLE>(child_->input));
    if (child_->output != -1) CloseHandle(reinterpret_cast<HANDLE>(child_->output));
    child_->input = child_->output = -1;
  }

  void start(const char* act, std::vector<std::string> arguments = {"copia"}) {
    platform::ProcessStart s;
    s.arguments = std::move(arguments);
    const std::u8string folder = folder_.u8string();
    s.folder = std::string(folder.begin(), folder.end());
    s.messages = s.folder + "\\mensagens.txt";
    s.limits.cpu_seconds = 60;
    s.limits.address_space = 512ull << 20;
    _putenv_s(kChildVariable, act);
    child_ = platform::start_copy_of_program(s);
    _putenv_s(kChildVariable, "");
    ASSERT_TRUE(child_.has_value());
  }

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

  fs::path folder_;
  std::optional<platform::StartedProcess> child_;
};

// Each argument comes back as it was given: blanks, quotes, backslashes
// before a quote and at the end, an empty one, letters beyond ASCII.
TEST_F(StartedCopy, ArgumentsReadBackAsGiven) {
  const std::vector<std::string> arguments = {
      "copia", "simples", "com espaco", "", "aspas \"dentro\"", "barra\\\"aspa", "fim com barra\\",
      "fim\\\\", "C:\\pasta\\arquivo.txt", "ação São João", "\ttab", "\"", "\\"};
  start("arguments", arguments);
  CloseHandle(reinterpret_cast<HANDLE>(child_->input));
  child_->input = -1;
  std::string all = read_all(child_->output);
  std::vector<std::string> back;
  for (std::size_t at = 0, nul; (nul = all.find('\0', at)) != std::string::npos; at = nul + 1)
    back.push_back(all.substr(at, nul - at));
  EXPECT_EQ(back, arguments);
  const platform::ProcessEnd e = end();
  EXPECT_EQ(e.kind, platform::ProcessEnd::kExited);
  EXPECT_EQ(e.code, 0);
  std::ifstream messages(folder_ / "mensagens.txt");
  std::ostringstream text;
  text << messages.rdbuf();
  EXPECT_EQ(text.str(), "mensagem\n");
}

TEST_F(StartedCopy, KeysScreensAndTheEndOfItsInput) {
  start("echo");
  char keys[] = "abc";
  ASSERT_EQ(transfer(child_->input, keys, 3, true), 3u);
  char back[3];
  std::size_t got = 0;
  while (got < 3) {
    const std::size_t n = transfer(child_->output, back + got, 3 - got, false);
    ASSERT_GT(n, 0u);
    got += n;
  }
  EXPECT_EQ(std::string(back, 3), "abc");
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(platform::process_end(child_->id).has_value());  // it waits for keys
  // The end of its keys is the request to end.
  CloseHandle(reinterpret_cast<HANDLE>(child_->input));
  child_->input = -1;
  platform::terminate_process(child_->id);
  const platform::ProcessEnd e = end();
  EXPECT_EQ(e.kind, platform::ProcessEnd::kExited);
  EXPECT_EQ(e.code, 3);
}

TEST_F(StartedCopy, KilledAndCrashed) {
  start("echo");
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  platform::kill_process(child_->id);
  EXPECT_EQ(end().kind, platform::ProcessEnd::kKilled);
  close_pipes();
  start("crash");
  const platform::ProcessEnd e = end();
  EXPECT_EQ(e.kind, platform::ProcessEnd::kSignal);
  EXPECT_EQ(e.code, 11);
  // Collected once: after that it is told as a plain exit.
  const auto again = platform::process_end(child_->id);
  ASSERT_TRUE(again.has_value());
  EXPECT_EQ(again->kind, platform::ProcessEnd::kExited);
}

TEST(ProcessNumbers, OwnExistsNoneDoesNot) {
  EXPECT_TRUE(platform::process_exists(platform::own_process_number()));
  EXPECT_FALSE(platform::process_exists(0));
  EXPECT_FALSE(platform::process_exists(-1));
}

}  // namespace
