// The session kept in order for the memorial.
#include "outputs/session_log.h"

#include <algorithm>

namespace outputs {

// Columns count from 1 and zero cells are trimmed like blanks; a blank row brings last to 0 and
// gives an empty string.
std::string row_bytes(const console::Console& con, int row) {
  int last = console::kCols;
  while (last >= 1 && (con.cell(row, last) == ' ' || con.cell(row, last) == 0)) --last;
  std::string out;
  for (int c = 1; c <= last; ++c) out += static_cast<char>(con.cell(row, c));
  return out;
}

void SessionLog::notify(console::Event event, const console::Console& con) {
  if (event == console::Event::kEnd) add_checks();
  if (event != console::Event::kPause || con.mode() != console::ScreenMode::kGraphics) return;
  Figure f;
  f.drawing = con.drawing();
  for (int r = 1; r <= console::kRows; ++r)
    for (int c = 1; c <= console::kCols; ++c) f.cells[r - 1][c - 1] = con.cell(r, c);
  figures_.push_back(std::move(f));
  entries_.push_back({LogEntry::Kind::kFigure, {}, static_cast<int>(figures_.size()) - 1});
}

void SessionLog::row_final(const console::Console& con, int row) {
  // The graphics screen's text is part of its figure.
  if (con.mode() != console::ScreenMode::kText) return;
  LogEntry e{LogEntry::Kind::kText, row_bytes(con, row)};
  if (con.row_goes_on()) {
    e.goes_on = true;
    // row_bytes cut the trailing blanks; they are put back so that the next row's text joins at
    // the right column: 78 bytes become 80.
    e.text.resize(console::kCols, ' ');
  }
  entries_.push_back(std::move(e));
  text_since_rule_ = true;
}

void SessionLog::screen_clearing(const console::Console& con) {
  // Goes first because a block it logs sets text_since_rule_, so a rule follows even without a new
  // text row. A second clear with nothing between adds no rule.
  add_checks();
  if (con.mode() != console::ScreenMode::kText || !text_since_rule_) return;
  entries_.push_back({LogEntry::Kind::kRule, {}});
  text_since_rule_ = false;
}

// A line may come in pieces: printing_ lasts between calls, so AB and a CR, then an LF in the next
// call, still give AB.
void SessionLog::printed(std::string_view bytes) {
  for (char c : bytes) {
    if (c == '\n') {
      if (!printing_.empty() && printing_.back() == '\r') printing_.pop_back();
      printed_lines_.push_back(std::move(printing_));
      printing_.clear();
    } else {
      printing_ += c;
    }
  }
}

std::vector<std::string> SessionLog::printer_lines() const {
  std::vector<std::string> lines = printed_lines_;
  if (!printing_.empty()) lines.push_back(printing_);
  return lines;
}

void SessionLog::module_started(std::string_view name) {
  // Closes the block still open, or the next module's checks would join it under the earlier name.
  add_checks();
  module_ = name;
  if (std::find(modules_.begin(), modules_.end(), name) == modules_.end())
    modules_.emplace_back(name);
}

void SessionLog::verification(const console::Console&, const console::Verification& check) {
  if (checks_.checks.empty()) checks_.module = module_;
  checks_.checks.push_back(check);
}

void SessionLog::answer_read(const console::Console&, const console::Reading& reading) {
  if (reading.warning.empty()) return;
  // Searched from the newest entry back, past figures, rules and checks; the answer's row must
  // already have gone through row_final.
  for (auto e = entries_.rbegin(); e != entries_.rend(); ++e)
    if (e->kind == LogEntry::Kind::kText) {
      e->read = reading.read.empty() ? "em branco" : reading.read;
      return;
    }
}

void SessionLog::add_checks() {
  if (checks_.checks.empty()) return;
  check_blocks_.push_back(std::move(checks_));
  // Reset because a moved-from value is unspecified, and the empty list keeps the next call from
  // logging another block.
  checks_ = {};
  entries_.push_back({LogEntry::Kind::kChecks, {}, -1, static_cast<int>(check_blocks_.size()) - 1});
  // A clear after the block marks where the screen was cleared.
  text_since_rule_ = true;
}

}  // namespace outputs
