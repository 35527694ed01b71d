// Hostile key files replayed by the real program (`prumo --keys`): empty
// files, missing line ends, NUL bytes, bytes 128-255 that are not UTF-8,
// lines far beyond the 255 characters of the input line, thousands of Esc
// and Backspace keys, blanks only. Each must end with the documented exit
// status (0 normal end, 2 keys ran out) and every screen written must keep
// the screen rules: numbered dumps of 25 rows of at most 80 cells, in valid
// UTF-8, with no fatal error.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Replay {
  int status = -1;
  std::string out, err;
};

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

Replay replay(const std::string& name, const std::string& keys) {
  const std::string dir = ::testing::TempDir();
  const std::string base = dir + "/hostile-" + std::to_string(::getpid()) + "-" + name;
  std::ofstream(base + ".keys", std::ios::binary) << keys;
  const std::string cmd = "cd '" + dir + "' && '" PRUMO_BINARY "' --keys '" + base + ".keys' > '" +
                          base + ".out' 2> '" + base + ".err'";
  const int raw = std::system(cmd.c_str());
  Replay r;
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
  r.out = slurp(base + ".out");
  r.err = slurp(base + ".err");
  // What the run wrote is in `r` now, for the checks and their messages.
  for (const char* ext : {".keys", ".out", ".err"}) std::remove((base + ext).c_str());
  return r;
}

// Code points of a UTF-8 row; -1 when the row is not valid UTF-8.
int cells(const std::string& row) {
  int n = 0;
  for (std::size_t i = 0; i < row.size(); ++n) {
    const unsigned char c = static_cast<unsigned char>(row[i]);
    const int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > row.size()) return -1;
    for (int k = 1; k < len; ++k)
      if ((static_cast<unsigned char>(row[i + k]) & 0xC0) != 0x80) return -1;
    i += len;
  }
  return n;
}

// The dumps of a run, each as its 25 rows; a broken rule is a test failure.
std::vector<std::vector<std::string>> dumps(const std::string& out) {
  std::vector<std::vector<std::string>> d;
  std::istringstream in(out);
  std::string row;
  while (std::getline(in, row)) {
    if (row.rfind("=== screen ", 0) == 0) {
      const std::string want = "=== screen " + std::to_string(d.size() + 1) + " ";
      EXPECT_TRUE(row == want + "text" || row == want + "graphics") << row;
      d.emplace_back();
      continue;
    }
    EXPECT_FALSE(d.empty()) << "row before any dump header: " << row;
    if (d.empty()) d.emplace_back();
    const int n = cells(row);
    EXPECT_GE(n, 0) << "not UTF-8: " << row;
    EXPECT_LE(n, 80) << row;
    EXPECT_NE(row.rfind("Error", 0), 0u) << row;
    d.back().push_back(row);
  }
  for (const auto& rows : d) EXPECT_EQ(rows.size(), 25u);
  return d;
}

std::string repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

const std::string kWorked = slurp(PRUMO_E2E_DIR "/vigal/worked_example.keys");
const std::string kWorkedOut = slurp(PRUMO_E2E_DIR "/vigal/worked_example.out");

// The worked lever beam with `keys` typed, then erased, before its answer `at`.
std::string worked_with(const std::string& at, const std::string& keys) {
  std::string k = kWorked;
  const std::size_t pos = k.find(at);
  k.insert(pos, keys);
  return k;
}

struct Case {
  const char* name;
  std::string keys;
  int status;                                     // 0 normal end, 2 keys ran out
  std::vector<std::pair<int, std::string>> last;  // rows (from 1) of the last dump
  bool same_as_worked;                            // the screens of the worked lever beam, unchanged
};

const std::string kEsc = "\x1b", kBs = "\x08", kDel = "\x7f";

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// A run that ends with `status`; at the menu, with its answer row showing
// `answer`; or through the worked lever beam, with its screens unchanged.
Case ends(const char* name, std::string keys, int status) {
  return {name, std::move(keys), status, {}, false};
}
Case at_menu(const char* name, std::string keys, int status, std::string answer) {
  return {name,
          std::move(keys),
          status,
          {{1, "PRUMO........estruturas de concreto"}, {14, std::move(answer)}},
          false};
}
Case like_worked(const char* name, std::string keys) {
  return {name, std::move(keys), 0, {}, true};
}

class HostileKeys : public ::testing::TestWithParam<Case> {};

TEST_P(HostileKeys, EndsCleanlyWithTheScreenRulesKept) {
  const Case& c = GetParam();
  const Replay r = replay(c.name, c.keys);
  EXPECT_EQ(r.status, c.status);
  // Standard error holds at most the ATENCAO rows of the independent checks,
  // each with what would meet it under it, and the warnings on answers read
  // otherwise than they look, one line each.
  std::istringstream err(r.err);
  for (std::string line; std::getline(err, line);)
    EXPECT_TRUE(line.rfind("ATENCAO ", 0) == 0 || line.rfind("  para atender: ", 0) == 0 ||
                line.find(" lido como ") != std::string::npos ||
                line.find(" lida como ") != std::string::npos ||
                line.find(" tipo invalido: ") != std::string::npos)
        << line;
  const auto d = dumps(r.out);
  ASSERT_FALSE(d.empty());
  for (const auto& [row, text] : c.last) EXPECT_EQ(d.back().at(row - 1), text) << "row " << row;
  if (c.same_as_worked) {
    EXPECT_EQ(r.out, kWorkedOut);
  }
}

INSTANTIATE_TEST_SUITE_P(
    KeyFiles, HostileKeys,
    ::testing::Values(
        // Nothing at all, blanks only, blank lines only: the menu waits for a
        // choice until the keys run out.
        at_menu("Empty", "", 2, "?"), at_menu("OnlyBlanks", std::string(3000, ' '), 2, "?"),
        at_menu("OnlyBlankLines", repeat("   \t \n", 50), 2, "?"),
        // The last answer without its Enter is never read.
        at_menu("NoFinalLineFeed", "7", 2, "? 7"),
        at_menu("WorkedExampleWithoutFinalLineFeed", kWorked.substr(0, kWorked.size() - 1), 2,
                "? 7"),
        ends("CarriageReturnsBeforeLineFeeds", "0\r\n7\r\n", 0),
        // NUL and the other control bytes are not keys of the input line.
        ends("NulBytes",
             std::string("\0\0\x01\x02"
                         "7\0\n",
                         7),
             0),
        like_worked("NulBytesInsideAnswers", worked_with("60\n", std::string("\0\0\x03", 3))),
        // Bytes 128-255, also as broken UTF-8, are code-page-437 characters,
        // shown as such; as an answer they read as no number.
        at_menu("InvalidUtf8AtTheMenu", "\xC3\x28\xFF\xFE\x80\xE9", 2,
                "? \xE2\x94\x9C(\xC2\xA0\xE2\x96\xA0\xC3\x87\xCE\x98"),
        like_worked("Bytes128To255InTheBeamName", worked_with("V1\n",
                                                              [] {
                                                                std::string s;
                                                                for (int b = 128; b < 256; ++b)
                                                                  s += static_cast<char>(b);
                                                                return s + repeat(kBs, 128);
                                                              }())),
        // Lines far beyond 255 characters: the rest of the line is dropped.
        ends("InvalidUtf8Answered", "\xC3\x28\xFF\n\xE2\x82\n7\n", 0),
        ends("LetterLineOf10000", std::string(10000, 'x') + "\n7\n", 0),
        ends("DigitLineOf300ThenErased", std::string(300, '7') + repeat(kBs, 254) + "\n", 0),
        // Typed at the last question, the line scrolls the screen; erased, it
        // leaves the rows below the answer empty.
        Case{"LongLineAtTheBottomErasedInPart",
             worked_with("20\n", std::string(2000, '9') + repeat(kBs, 250))
                 .substr(0, kWorked.find("20\n") + 2250),
             2,
             {{1, ""},
              {2, "www.prumo.example.org"},
              {21, "taxa admissivel do solo (t/m2)? 99999"},
              {22, ""},
              {23, ""},
              {24, ""},
              {25, ""}},
             false},
        like_worked("LongLineAtTheBottomErasedAgain",
                    worked_with("20\n", std::string(2000, '9') + repeat(kBs, 255))),
        // Thousands of editing keys, at the menu and at the pauses.
        ends("ThousandsOfEsc", repeat("123" + kEsc, 3000) + "7\n", 0),
        ends("ThousandsOfBackspace",
             std::string(100, 'x') + repeat(kBs, 5000) + repeat(kDel, 5000) + "7\n", 0),
        at_menu("EscAndBackspaceOnlyAtTheMenu", repeat(kEsc + kBs + kDel, 4000), 2, "?"),
        like_worked("EditingKeysAtThePauses", kWorked.substr(0, kWorked.find("20\n") + 3) +
                                                  repeat(kEsc + kBs + "x\n", 2000) + " " +
                                                  repeat(kEsc + kBs, 2000) + " 7\n")),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
