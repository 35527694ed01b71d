// The printer's spool file against the POSIX system's faults: a folder that
// cannot be written, a pipe without a reader, a full disk.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "console/printer.h"

namespace console {
namespace {

// The fatal code of a spool file that fails at its first line end (0: none).
int code_at_first_line(const std::string& path) {
  SpoolFile spool(path);
  try {
    spool.send("linha");
    spool.end_of_line();
  } catch (const Fatal& f) {
    return f.code;
  }
  return 0;
}

TEST(SpoolFile, FolderThatCannotBeWrittenIsFatal24) {
  // A folder without write permission stops everyone but the superuser;
  // /sys takes no new files from anyone.
  const std::string dir = ::testing::TempDir() + "/spool-read-only";
  ::mkdir(dir.c_str(), 0555);
  ::chmod(dir.c_str(), 0555);
  if (::access(dir.c_str(), W_OK) != 0) {
    EXPECT_EQ(code_at_first_line(dir + "/impressao.txt"), 24);
  }
  EXPECT_EQ(code_at_first_line("/sys/prumo-impressao.txt"), 24);
}

TEST(SpoolFile, PipeWithoutReaderIsFatal57AndDoesNotKillTheProgram) {
  // A spool that is a pipe to a print command that has gone away: the write
  // fails (EPIPE) instead of the program dying of SIGPIPE.
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  ::close(fds[0]);
  EXPECT_EQ(code_at_first_line("/proc/self/fd/" + std::to_string(fds[1])), 57);
  ::close(fds[1]);
  // The program's own SIGPIPE handling is left as it was.
  struct sigaction now {};
  ::sigaction(SIGPIPE, nullptr, &now);
  EXPECT_EQ(now.sa_handler, SIG_DFL);
}

TEST(SpoolFile, DiskFullIsFatal27) {
  SpoolFile spool("/dev/full");
  spool.send("a");
  try {
    spool.end_of_line();
    ADD_FAILURE();
  } catch (const Fatal& f) {
    EXPECT_EQ(f.code, 27);
  }
}

}  // namespace
}  // namespace console
