// A fatal error inside a module does not end the session: the "Error" line,
// the row that explains it, the space bar, and the menu again, from which
// the next module computes as in a session of its own. The exit status
// tells at the end that a fatal error happened.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "console/console.h"
#include "frontends/scripted/scripted.h"
#include "shell/menu.h"
#include "support/cases.h"
#include "support/run_keys.h"

namespace {

using namespace support::worked_lever;
// The lever beam's worked example, as a realistic session after the error,
// and its answers with one changed (up to the report, where the error is).
const std::string kWorkedBeam = support::case_file(kCase);
std::string worked_beam_with(Line n, const std::string& answer) {
  return support::with_line(support::case_answers(kCase), n, answer);
}
const std::string kMenuTitle = "PRUMO........estruturas de concreto";

// The dumps of a run, each without its numbered header line: the mode
// ("text" or "graphics"), then the 25 rows.
std::vector<std::string> dumps(const std::string& out) {
  std::vector<std::string> d;
  std::istringstream in(out);
  for (std::string row; std::getline(in, row);) {
    if (row.rfind("=== screen ", 0) == 0) {
      d.push_back(row.substr(row.rfind(' ') + 1) + "\n");
      continue;
    }
    if (!d.empty()) d.back() += row + "\n";
  }
  return d;
}

// Row `row` (from 1) of a dump as dumps() gives it.
std::string row_of(const std::string& dump, int row) {
  std::istringstream in(dump);
  std::string line;
  for (int r = 0; r <= row && std::getline(in, line); ++r) {
  }
  return line;
}

struct Form {
  const char* what;
  std::string keys;  // up to the answer that ends in the fatal error
  int code;
};

// The continuous footing's answers with line N answered `answer` instead.
std::string footing_with(int n, const std::string& answer) {
  const std::string keys = support::footing_s1();
  return support::with_line(support::lines_of(keys, 1, 12), n, answer);
}

// Hostile but valid answers that a module cannot compute with, each in its
// shortest key stream.
const Form kForms[] = {
    // the section's relative moment so small that the neutral axis depth is 0
    {"lever beam, fck 1E30", worked_beam_with(kFck, "1E30"), 11},
    // above the "fcd fica zero" guard, yet a steel area overflows
    {"lever beam, fck 9.82E-43", worked_beam_with(kFck, "9.82E-43"), 6},
    {"lever beam, fck 1E-36", worked_beam_with(kFck, "1E-36"), 6},
    {"lever beam, steel grade 1E-36", worked_beam_with(kGrade, "1E-36"), 6},
    // the member stiffness overflows a single
    {"balcony beam, node 1E-30 m from the last", "2\nn\nV1\n3\n0,0\n1E-30,0\n3,0\n20,40\n2\n", 6},
    {"balcony beam, base 1E30 cm", "2\nn\nVB-L\n3\n0,0\n3,0\n3,3\n1E30,40\n2\n", 6},
    // on the graphics screen, once the moment and shear diagram's pause is over
    {"continuous footing, fck 1E30", footing_with(3, "1E30") + " ", 11},
    {"continuous footing, fck 1E-40", footing_with(3, "1E-40") + " ", 6},
    {"continuous footing, steel grade 1E-36", footing_with(4, "1E-36") + " ", 6},
    {"continuous footing, spacing 3E38", footing_with(10, "3E38"), 6},
    {"elevated tank, steel grade 1E-36", "4\n150\n1E-36\na\n2.5,3,5\n12,2.5\n", 6},
    // in the thickness estimate
    {"elevated tank, side 7.9E29", "4\n150\n50\na\n2.5,3,7.9E29\n12,2.5\n", 6},
    {"lower tank, steel grade 1E-36",
     support::with_line(support::case_answers("tanque/example"), 3, "1E-36"), 6},
    {"lower tank, depth 1E30", "5\n150\n50\na\n5,3,1E30\n12,2.5\n", 6},
    // in the base search
    {"retaining wall, unit weight 1.5E20", "6\n30\n1.5E20\n15\n3\n0\n0.5\n150\n50\na\n", 6},
    {"retaining wall, fck 1E30", "6\n30\n1.7\n15\n3\n0\n0.5\n1E30\n50\na\n", 11},
    {"retaining wall, steel grade 1E-36", "6\n30\n1.7\n15\n3\n0\n0.5\n150\n1E-36\na\n", 6},
};

TEST(FatalRecovery, EveryFormReturnsToTheMenuAndTheNextBeamIsComputedAsAlone) {
  const support::ScriptResult alone = support::run_keys(kWorkedBeam, true);
  ASSERT_EQ(alone.status, 0);
  const std::vector<std::string> want = dumps(alone.out);
  for (const Form& form : kForms) {
    SCOPED_TRACE(form.what);
    // A blank for the pause after the error, then the beam.
    const support::ScriptResult r = support::run_keys(form.keys + " " + kWorkedBeam, true);
    EXPECT_EQ(r.status, 1);
    const std::vector<std::string> got = dumps(r.out);
    ASSERT_GT(got.size(), want.size());
    // The dump at the pause: the Error line, the explanation under it.
    const std::string& paused = got[got.size() - want.size() - 1];
    int error_row = 0;
    for (int row = 1; row <= console::kRows; ++row)
      if (row_of(paused, row).rfind("Error", 0) == 0) error_row = row;
    ASSERT_NE(error_row, 0) << paused;
    EXPECT_EQ(
        row_of(paused, error_row).rfind("Error " + std::to_string(form.code) + "  at pgm-ctr: ", 0),
        0u)
        << row_of(paused, error_row);
    EXPECT_EQ(row_of(paused, error_row + 1),
              shell::fatal_explanation(console::Fatal{form.code, 0}));
    // Then the menu on a fresh text screen, and every screen of the beam as
    // in a session of its own.
    EXPECT_EQ(row_of(got[got.size() - want.size()], 1), kMenuTitle);
    EXPECT_TRUE(
        std::equal(want.begin(), want.end(), got.end() - static_cast<std::ptrdiff_t>(want.size())))
        << r.out;
    EXPECT_EQ(r.printed, alone.printed);
  }
}

// The status at the end: an interruption is told as one, otherwise a fatal
// error, also when the keys then run out; the hook hears of each error with
// the explanation on the screen.
class QuitAfter : public console::KeySource {
 public:
  explicit QuitAfter(std::string keys) : keys_(std::move(keys)) {}
  int read_key() override {
    try {
      return keys_.read_key();
    } catch (const console::KeysExhausted&) {
      throw console::UserQuit{};
    }
  }

 private:
  frontends::ScriptKeys keys_;
};

TEST(FatalRecovery, ExitStatusAndHook) {
  const std::string fatal = kForms[0].keys;
  struct Case {
    const char* what;
    std::string keys;
    bool quit_at_end;
    int status, errors;
  };
  const Case cases[] = {
      {"two errors, then choice 7", fatal + " " + fatal + " 7\n", false, 1, 2},
      {"keys run out at the pause", fatal, false, 1, 1},
      {"keys run out at the menu", fatal + " ", false, 1, 1},
      {"quit at the pause", fatal, true, 130, 1},
      {"no error, keys run out", "1\n", false, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    frontends::ScriptKeys script(c.keys);
    QuitAfter quitting(c.keys);
    console::Console con(c.quit_at_end ? static_cast<console::KeySource&>(quitting) : script);
    int errors = 0;
    const int status = shell::run_program(con, [&](const console::Fatal& f) {
      ++errors;
      EXPECT_EQ(f.code, 11);
      const std::string screen = console::screen_text(con);
      EXPECT_NE(screen.find(console::fatal_line(f).substr(0, 22)), std::string::npos) << screen;
      EXPECT_NE(screen.find(std::string(shell::fatal_explanation(f)) + "\n"), std::string::npos)
          << screen;
    });
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(errors, c.errors);
  }
}

TEST(FatalRecovery, EveryExplanationIsOnePlainRow) {
  const console::Fatal fatals[] = {
      {console::kInvalidOperation, 0}, {console::kInvalidOperation, 0, true},
      {console::kOverflow, 0},         {console::kDivisionByZero, 0},
      {console::kPrinterTimeout, 0},   {console::kPrinterOutOfPaper, 0},
      {console::kPrinterError, 0},
  };
  std::set<std::string> seen;
  for (const console::Fatal& f : fatals) {
    const std::string text(shell::fatal_explanation(f));
    SCOPED_TRACE(text);
    EXPECT_LE(text.size(), static_cast<std::size_t>(console::kCols));
    for (char c : text) EXPECT_TRUE(c >= ' ' && c <= '~') << "not plain ASCII";
    EXPECT_NE(text.find("tecle espaco para voltar ao menu"), std::string::npos);
    EXPECT_TRUE(seen.insert(text).second) << "the same row for two different errors";
  }
}

// A printed line that the error cut short is ended before the next report;
// at the start of a line nothing is printed.
TEST(FatalRecovery, UnfinishedPrintedLineIsEnded) {
  class Paper : public console::PrinterPort {
   public:
    void send(std::string_view bytes) override { printed.append(bytes); }
    std::string printed;
  } paper;
  frontends::ScriptKeys none("");
  console::Console con(none);
  con.set_printer_port(&paper);
  con.end_printed_line();
  EXPECT_EQ(paper.printed, "");
  con.printer_text("no 1");
  con.end_printed_line();
  con.end_printed_line();
  EXPECT_EQ(paper.printed, "no 1\r\n");
}

}  // namespace
