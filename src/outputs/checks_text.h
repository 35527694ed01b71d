// The independent checks of a design (console::Verification) as this program
// writes them: the rows of every check for the memorial and the checks file
// (--verificacoes), and the rows of the checks a design does not meet
// ("ATENCAO"), which the screen front ends show outside the 80x25 screen from
// the module's report until the next module starts.
//
// A check is one of three kinds: met ("ok"), not met ("ATENCAO"), or a
// difference of presentation only ("nota", never counted as ATENCAO and never
// shown beside the screen). A check not met may say what would meet it (its
// remedy), on a line of its own under its row ("para atender: ..."), in the
// memorial, the checks file and beside the screen. Its further lines (detail)
// go to the memorial and the checks file only.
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

namespace outputs {

// "ok", "ATENCAO", or "nota" for a difference of presentation only.
const char* verdict(const console::Verification& check);

// A check the design does not meet: counted and shown as ATENCAO.
inline bool attention(const console::Verification& check) {
  return check.kind() == console::CheckKind::kNotMet;
}

// What a line shown beside the screen is. Front ends set a line off by its
// kind, never by reading its text.
enum class SideKind {
  kNotMet,   // a check's ATENCAO row, or how many checks are not met
  kRemedy,   // what would meet the check on the line above
  kMore,     // how many more checks are not met than are shown
  kNote,     // where all the checks are; any other plain line
  kHint,     // what to press at the pause; a blank row when empty
  kWarning,  // the warning on the last answer (after the hint when they share a row)
};

// One line shown beside the screen, with its kind.
struct SideLine {
  std::string text;
  SideKind kind = SideKind::kNote;
  bool operator==(const SideLine&) const = default;
};

// "para atender: REMEDY"; empty when the check has no remedy.
std::string remedy_text(const console::Verification& check);

// What is checked, the value and the limit: "WHAT = VALUE, limite LIMIT".
std::string check_statement(const console::Verification& check);

// The lines of one check: the verdict and the statement, then the remedy
// (remedy_text) and the method indented under the statement, then the detail
// lines, each as it is, indented as the statement. With `width` > 0 the
// statement, the remedy and the method are wrapped at blanks to at most
// `width` characters (a word longer than that is cut; a parenthesised group
// that fits on a line is carried on whole), continuing under the statement;
// with 0 nothing is wrapped.
std::vector<std::string> check_lines(const console::Verification& check, std::size_t width);

// One line of a module's checks laid out as a table (check_table); `strong`
// for the lines of a check not met that the reader must see (its row and its
// remedy), which the memorial sets in bold.
struct CheckTableLine {
  std::string text;
  bool strong = false;
};

// A module's checks as a table `width` characters wide, for the memorial: a
// line of column titles, then for each check its verdict, what is checked
// (wrapped at blanks within its column), the value (right-aligned) and the
// limit on the item's first line, so that no value or limit is ever split;
// under it, from the column of what is checked, the remedy and the method
// wrapped to the width, then the detail lines as they are, all at one
// indentation (under the same column when they all fit there, else from the
// table's left edge), a line wider than the table wrapped at blanks. `first_lines[k]` is the count of lines of check k
// before its detail lines, the part of a check the memorial keeps on one page.
struct CheckTable {
  std::vector<CheckTableLine> lines;
  std::vector<std::size_t> first_lines;  // per check
  std::vector<std::size_t> check_start;  // per check, its first line in `lines`
};
CheckTable check_table(const std::vector<console::Verification>& checks, std::size_t width);

// The heading of a module's checks, "verificacao independente - MODULE"
// ("verificacao independente" when no module has started).
std::string checks_heading(std::string_view module);

// The row shown for a check that is not met, within 80 characters:
// "ATENCAO " and the statement, the text of what is checked shortened with
// "..." when the whole does not fit (the value and the limit are kept).
std::string attention_row(const console::Verification& check);

// The line shown under a check's ATENCAO row for what would meet it, within
// 80 characters: "  para atender: REMEDY" (cut with "..." when longer);
// empty when the check has no remedy.
std::string remedy_row(const console::Verification& check);

// What is shown of `rows` (ATENCAO rows, each followed by its remedy row
// when it has one, SideKind::kRemedy) in `room` lines, with `note` (where
// the other checks are) after them: every line and the note when they fit;
// otherwise the first checks that fit whole, a line with how many more, and
// the note; in one line only, the single check's row or how many there are
// with the note; a single check whose remedy does not fit is shown by its
// row and the note. Nothing when there are no rows or no room.
std::vector<SideLine> attention_lines(const std::vector<SideLine>& rows, int room,
                                      std::string_view note);

// The note the terminal and the window show under the ATENCAO rows: where
// a memorial is written, and where none is; in a build without the memorial,
// the file of the checks, written or not. Each fits the one-line form
// "ATENCAO em NN verificacoes; NOTE" in 80 columns.
inline constexpr std::string_view kAttentionNote =
    "ver o memorial (--pdf) para todas as verificacoes";
inline constexpr std::string_view kNoMemorialNote =
    "todas as verificacoes num memorial: prumo --pdf ARQ";
inline constexpr std::string_view kChecksFileNote =
    "todas as verificacoes no arquivo de --verificacoes";
inline constexpr std::string_view kNoChecksFileNote =
    "todas as verificacoes: prumo --verificacoes ARQ";
// The same under the page's checks panel: the memorial the page offers, or
// where the session's server has none, the key record it offers.
inline constexpr std::string_view kPageAttentionNote =
    "ver o memorial (prumo-memorial.pdf, na barra acima, desde a primeira pausa) para todas as "
    "verificacoes";
inline constexpr std::string_view kPageNoMemorialNote =
    "todas as verificacoes: as teclas da sessao (na barra acima) em prumo --keys TECLAS --verificacoes ARQ";

// The ATENCAO rows of the module running, for a front end, each followed by
// its remedy row when it has one: kept from the checks as they come, emptied
// when the next module starts. `version()` changes whenever the rows do.
class AttentionRows {
 public:
  void module_started() {
    if (!rows_.empty()) ++version_;
    rows_.clear();
  }
  void add(const console::Verification& check) {
    if (!attention(check)) return;
    rows_.push_back({attention_row(check), SideKind::kNotMet});
    if (!check.remedy.empty()) rows_.push_back({remedy_row(check), SideKind::kRemedy});
    ++version_;
  }
  const std::vector<SideLine>& rows() const { return rows_; }
  unsigned long version() const { return version_; }

 private:
  std::vector<SideLine> rows_;
  unsigned long version_ = 0;
};

// The checks file (--verificacoes): every check of the run as it comes, under
// the heading of the module that gave it (each time a module is run), each as
// check_lines() gives it without wrapping, a blank line between modules. The
// stream is flushed after every check, so a run that is cut short keeps the
// checks it gave.
class ChecksFile : public console::Observer {
 public:
  explicit ChecksFile(std::ostream& out) : out_(out) {}
  void notify(console::Event, const console::Console&) override {}
  void module_started(std::string_view name) override;
  void verification(const console::Console& console, const console::Verification& check) override;

 private:
  std::ostream& out_;
  std::string module_;
  bool heading_due_ = true;
  bool first_heading_ = true;
};

}  // namespace outputs
