// The whole session kept in order, for a memorial of the run: every text row
// as it became final, a mark where the screen was cleared, every graphics
// screen shown at a pause (its primitives and its text cells), the
// independent checks of each design, the printer's lines and the modules run.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/drawing.h"

namespace outputs {

using Cells = std::array<std::array<unsigned char, console::kCols>, console::kRows>;

// One graphics screen at a pause.
struct Figure {
  console::Drawing drawing;
  outputs::Cells cells{};
};

// The independent checks a module gave, in the order given.
struct CheckBlock {
  std::string module;  // the module that gave them, as the menu names it
  std::vector<console::Verification> checks;
};

struct LogEntry {
  enum class Kind { kText, kRule, kFigure, kChecks };
  Kind kind;
  std::string text;  // kText: the row's code-page-437 bytes, trailing blanks removed
  int figure = -1;   // kFigure: index into figures()
  int checks = -1;   // kChecks: index into check_blocks()
  // kText: on the row of an answer read otherwise than it looks, what it
  // was read as ("4"); empty otherwise.
  std::string read{};
  // kText: the row's text went on past column 80 onto the next row's; its
  // text then holds all 80 columns.
  bool goes_on = false;
};

class SessionLog : public console::Observer {
 public:
  void notify(console::Event event, const console::Console& console) override;
  void row_final(const console::Console& console, int row) override;
  void screen_clearing(const console::Console& console) override;
  void printed(std::string_view bytes) override;
  void module_started(std::string_view name) override;
  // The checks are kept as one block, which goes into the log after the rows
  // of the screen that showed the report: at the next clear of the screen
  // (before its rule), or when the next module starts or the session ends.
  void verification(const console::Console& console, const console::Verification& check) override;
  // An answer read otherwise than it looks: what it was read as, kept with
  // the row of the answer (the last text row, final at the answer's end).
  void answer_read(const console::Console& console, const console::Reading& reading) override;
  bool wants_drawing() const override { return true; }

  const std::vector<LogEntry>& entries() const { return entries_; }
  const std::vector<Figure>& figures() const { return figures_; }
  const std::vector<CheckBlock>& check_blocks() const { return check_blocks_; }
  // The printed lines, CR LF removed; a line not yet ended comes last.
  std::vector<std::string> printer_lines() const;
  // The modules started, each named once, in the order first run.
  const std::vector<std::string>& modules() const { return modules_; }

 private:
  // The checks given since the last block, as a block in the log.
  void add_checks();

  std::vector<LogEntry> entries_;
  std::vector<Figure> figures_;
  std::vector<std::string> printed_lines_;
  std::string printing_;  // the printer line not yet ended
  std::vector<std::string> modules_;
  bool text_since_rule_ = false;
  std::vector<CheckBlock> check_blocks_;
  CheckBlock checks_;  // given since the last block went into the log
  std::string module_;  // the module running
};

// The bytes of row `row` (from 1) with trailing blanks removed.
std::string row_bytes(const console::Console& console, int row);

}  // namespace outputs
