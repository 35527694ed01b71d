// The outputs among the console's observers: the front end's observer hears
// of an event before them or after them, as the front end asks (the web
// session's screen is sent only once the pictures of a pause are written).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "frontends/front_end.h"
#include "frontends/scripted/scripted.h"
#include "program/outputs.h"

namespace {

namespace fs = std::filesystem;

// A front end whose observer notes, at each event, whether the transcript
// already holds that event's screen.
class Watcher : public frontends::FrontEnd, public console::Observer {
 public:
  Watcher(Turn turn, fs::path transcript) : turn_(turn), transcript_(std::move(transcript)) {}
  console::KeySource& keys() override { return keys_; }
  console::Observer& observer() override { return *this; }
  void attach(const console::Console&) override {}
  Turn observer_turn() const override { return turn_; }
  void notify(console::Event, const console::Console&) override {
    transcript_written.push_back(fs::file_size(transcript_) > 0);
  }
  std::vector<bool> transcript_written;

 private:
  Turn turn_;
  fs::path transcript_;
  frontends::ScriptKeys keys_{""};
};

// A folder for the files of a test, removed when it ends, whether its checks
// pass or not.
class Outputs : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories(dir); }
  void TearDown() override { fs::remove_all(dir); }
  const fs::path dir =
      fs::path(testing::TempDir()) / ("prumo-outputs-test-" + std::to_string(::getpid()));
};

TEST_F(Outputs, TheFrontEndsObserverBeforeOrAfterThem) {
  using Turn = frontends::FrontEnd::Turn;
  for (const Turn turn : {Turn::kBeforeOutputs, Turn::kAfterOutputs}) {
    const fs::path transcript = dir / "transcricao.txt";
    fs::remove(transcript);
    program::Options opt;
    opt.output("--transcript") = transcript.string();
    program::Outputs outputs;
    std::ostringstream messages;
    ASSERT_TRUE(outputs.open(opt, messages));
    Watcher front(turn, transcript);
    console::Console con(front.keys());
    outputs.attach(con, front);
    con.end();
    EXPECT_EQ(front.transcript_written, std::vector<bool>{turn == Turn::kAfterOutputs});
  }
}

}  // namespace
