// The independent checks of a design (console::Verification) as this program
// writes them: the rows of every check for the memorial and the checks file
// (--verificacoes), and the rows of the checks a design does not meet
// ("ATENCAO"), which the screen front ends show outside the 80x25 screen from
// the module's report until the next module starts.
//
// The texts of a check are taken as UTF-8 (plain ASCII in practice); widths
// are counted in characters.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"

namespace console {

// "ok" or "ATENCAO".
const char* verdict(const Verification& check);

// What is checked, the value and the limit: "WHAT = VALUE, limite LIMIT".
std::string check_statement(const Verification& check);

// The lines of one check: the verdict and the statement, then the method
// indented under the statement. With `width` > 0 every line is wrapped at
// blanks to at most `width` characters (a word longer than that is cut),
// continuing under the statement; with 0 nothing is wrapped.
std::vector<std::string> check_lines(const Verification& check, std::size_t width);

// The heading of a module's checks, "verificacao independente - MODULE"
// ("verificacao independente" when no module has started).
std::string checks_heading(std::string_view module);

// The row shown for a check that is not met, within 80 characters:
// "ATENCAO " and the statement, the text of what is checked shortened with
// "..." when the whole does not fit (the value and the limit are kept).
std::string attention_row(const Verification& check);

// What is shown of `rows` (ATENCAO rows) in `room` lines, with `note` (where
// the other checks are) after them: every row and the note when they fit;
// otherwise the first rows, a line with how many more, and the note; in one
// line only, the single row or how many there are with the note. Nothing
// when there are no rows or no room.
std::vector<std::string> attention_lines(const std::vector<std::string>& rows, int room,
                                         std::string_view note);

// The note the terminal and the window show under the ATENCAO rows.
inline constexpr std::string_view kAttentionNote =
    "ver o memorial (--pdf) para todas as verificacoes";

// The ATENCAO rows of the module running, for a front end: kept from the
// checks as they come, emptied when the next module starts. `version()`
// changes whenever the rows do.
class AttentionRows {
 public:
  void module_started() {
    if (!rows_.empty()) ++version_;
    rows_.clear();
  }
  void add(const Verification& check) {
    if (check.ok) return;
    rows_.push_back(attention_row(check));
    ++version_;
  }
  const std::vector<std::string>& rows() const { return rows_; }
  unsigned long version() const { return version_; }

 private:
  std::vector<std::string> rows_;
  unsigned long version_ = 0;
};

// The checks file (--verificacoes): every check of the run as it comes, under
// the heading of the module that gave it (each time a module is run), each as
// check_lines() gives it without wrapping, a blank line between modules. The
// stream is flushed after every check, so a run that is cut short keeps the
// checks it gave.
class VerificationFile : public Observer {
 public:
  explicit VerificationFile(std::ostream& out) : out_(out) {}
  void notify(Event, const Console&) override {}
  void module_started(std::string_view name) override;
  void verification(const Console& console, const Verification& check) override;

 private:
  std::ostream& out_;
  std::string module_;
  bool heading_due_ = true;
  bool first_heading_ = true;
};

}  // namespace console
