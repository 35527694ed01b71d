// The printer's spool file against the POSIX system's faults: the reason a
// file cannot be opened, a folder that cannot be written, a pipe without a
// reader, a full disk.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "console/printer.h"
#include "support/removed_at_end.h"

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

TEST(SpoolFile, PrepareTellsTheFileAndWhyItCannotBeOpened) {
  const std::string dir = ::testing::TempDir();
  const std::string long_path = "/nao-existe/" + std::string(100, 'p') + "/fim-do-nome.txt";
  const struct {
    std::string path;
    std::string row;
  } cases[] = {
      {"/sys/prumo-impressao.txt",
       "impressao em /sys/prumo-impressao.txt nao aceita: sem permissao de escrita"},
      {"/nao-existe/x.txt", "impressao em /nao-existe/x.txt nao aceita: pasta inexistente"},
      {"/etc/passwd/x.txt",
       "impressao em /etc/passwd/x.txt nao aceita: parte do caminho nao e pasta"},
      {"/", "impressao em / nao aceita: e uma pasta"},
      {"/" + std::string(300, 'n'),
       "impressao em ..." + std::string(34, 'n') + " nao aceita: nome longo demais"},
      // A path too long for the row keeps its end, and the row its 80 columns.
      {long_path,
       "impressao em ...pppppppppppppppppp/fim-do-nome.txt nao aceita: pasta inexistente"},
      // Bytes that are not text on the screen, a line feed among them.
      {"/nao-existe/a\nb\xc3\xa7.txt",
       "impressao em /nao-existe/a?b??.txt nao aceita: pasta inexistente"},
  };
  for (const auto& c : cases) {
    SpoolFile spool(c.path);
    const std::string row = spool.prepare();
    EXPECT_EQ(row, c.row) << c.path;
    EXPECT_LE(row.size(), std::size_t{kPrinterWidth}) << c.path;
    EXPECT_EQ(spool.prepare(), c.row) << c.path << ": tried again, refused again";
  }
}

TEST(SpoolFile, PrepareOpensTheFileForAppendingBeforeAnythingIsPrinted) {
  const std::string path = ::testing::TempDir() + "/spool-prepared.txt";
  {
    std::ofstream(path, std::ios::binary) << "antes\r\n";
  }
  SpoolFile spool(path);
  EXPECT_EQ(spool.prepare(), "");
  EXPECT_EQ(spool.prepare(), "") << "ready once, ready again";
  ::unlink(path.c_str());  // open already: the bytes still reach the file
  spool.send("linha");
  EXPECT_NO_THROW(spool.end_of_line());
  SpoolFile created(path);
  EXPECT_EQ(created.prepare(), "");
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  EXPECT_EQ(s.str(), "") << "created empty, nothing printed yet";
  ::unlink(path.c_str());
}

TEST(SpoolFile, FolderThatCannotBeWrittenIsFatal24) {
  // A folder without write permission stops everyone but the superuser;
  // /sys takes no new files from anyone.
  const std::string dir = ::testing::TempDir() + "/spool-read-only-" + std::to_string(::getpid());
  ::mkdir(dir.c_str(), 0555);
  const RemovedAtEnd removed{dir};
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
