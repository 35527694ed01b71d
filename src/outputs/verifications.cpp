// The independent checks as rows of text.
#include "outputs/verifications.h"

namespace console {

namespace {

constexpr std::size_t kRowWidth = kCols;
// The statement starts after the verdict, in a column of its own.
constexpr std::size_t kStatementColumn = 9;

// In UTF-8 every byte after the first of a character has the form 10xxxxxx, so counting the other
// bytes counts characters.
bool continuation_byte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::size_t characters(std::string_view text) {
  std::size_t n = 0;
  for (char c : text)
    if (!continuation_byte(c)) ++n;
  return n;
}

// The first `n` characters of `text`.
std::string_view first_characters(std::string_view text, std::size_t n) {
  std::size_t at = 0;
  // The loop stops at the first byte of character n + 1, so a character of several bytes is never
  // split. With n = 2, a two-byte letter between "a" and "b" gives at = 3. A shorter text comes
  // back whole.
  for (std::size_t seen = 0; at < text.size(); ++at) {
    if (continuation_byte(text[at])) continue;
    if (seen++ == n) break;
  }
  return text.substr(0, at);
}

// `text` after `first` (the first line's start), wrapped at blanks to
// `width` characters, the following lines starting with `indent`.
void wrap(std::vector<std::string>& out, const std::string& first, std::string_view text,
          const std::string& indent, std::size_t width) {
  // Each word is either added to the open line or closes that line and is tried again on a new
  // one. The first line and the indent count towards the width.
  std::string line = first;
  bool line_has_word = false;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t blank = text.find(' ', pos);
    std::string_view word = text.substr(pos, blank == std::string_view::npos ? text.npos : blank - pos);
    pos = blank == std::string_view::npos ? text.size() : blank + 1;
    // Two blanks in a row give an empty word, which is skipped, so a run of blanks comes out as
    // one.
    if (word.empty()) continue;
    for (;;) {
      const std::size_t used = characters(line) + (line_has_word ? 1 : 0);
      if (used + characters(word) <= width) {
        if (line_has_word) line += ' ';
        line += word;
        line_has_word = true;
        break;
      }
      // The room is at least 1, so each pass takes something off the word and the loop ends even
      // when the indent fills the width. With width 20 and an indent of 9, a word of 25 characters
      // is cut into 11, 11 and 3.
      if (!line_has_word) {
        // A word longer than a whole line: as much as fits, the rest on.
        const std::size_t room = width > characters(line) ? width - characters(line) : 1;
        const std::string_view part = first_characters(word, room);
        line += part;
        word.remove_prefix(part.size());
      }
      out.push_back(std::move(line));
      line = indent;
      line_has_word = false;
    }
  }
  out.push_back(std::move(line));
}

}  // namespace

const char* verdict(const Verification& check) { return check.ok ? "ok" : "ATENCAO"; }

std::string check_statement(const Verification& check) {
  return check.what + " = " + check.value + ", limite " + check.limit;
}

std::vector<std::string> check_lines(const Verification& check, std::size_t width) {
  std::string first = verdict(check);
  // Both verdicts are shorter than the column, so the padding makes every statement start at the
  // same place.
  first.resize(kStatementColumn, ' ');
  const std::string indent(kStatementColumn, ' ');
  std::vector<std::string> lines;
  if (width == 0) {
    lines.push_back(first + check_statement(check));
    if (!check.method.empty()) lines.push_back(indent + check.method);
    return lines;
  }
  wrap(lines, first, check_statement(check), indent, width);
  if (!check.method.empty()) wrap(lines, indent, check.method, indent, width);
  return lines;
}

std::string checks_heading(std::string_view module) {
  std::string heading = "verificacao independente";
  if (!module.empty()) heading += " - " + std::string(module);
  return heading;
}

std::string attention_row(const Verification& check) {
  const std::string head = "ATENCAO ";
  const std::string tail = " = " + check.value + ", limite " + check.limit;
  // With value "1.20" and limit "1.50", the head takes 8 characters and the tail 20, so fixed is
  // 28. A description of up to 52 characters fits whole; a longer one keeps its first 49 and the
  // ellipsis, which makes exactly 80.
  const std::size_t fixed = characters(head) + characters(tail);
  if (fixed + characters(check.what) <= kRowWidth)
    return head + check.what + tail;
  const std::string ellipsis = "...";
  // Past this test at least one character of the description is left before the ellipsis.
  // Otherwise the row is simply cut at its end.
  if (fixed + ellipsis.size() >= kRowWidth)  // even the value and limit are too long
    return std::string(first_characters(head + check.what + tail, kRowWidth));
  return head + std::string(first_characters(check.what, kRowWidth - fixed - ellipsis.size())) +
         ellipsis + tail;
}

std::vector<std::string> attention_lines(const std::vector<std::string>& rows, int room,
                                         std::string_view note) {
  const int n = static_cast<int>(rows.size());
  if (n == 0 || room <= 0) return {};
  if (n + 1 <= room) {
    std::vector<std::string> lines = rows;
    lines.emplace_back(note);
    return lines;
  }
  // The plural always holds where a number is shown: a single row has returned before its count is
  // used, and since n >= room here, the number left over is at least 2.
  const std::string count = std::to_string(n) + " verificacoes";
  if (room == 1) {
    if (n == 1) return rows;
    return {std::string(first_characters("ATENCAO em " + count + "; " + std::string(note), kRowWidth))};
  }
  // The first rows, then a line for the rest, then the note.
  std::vector<std::string> lines(rows.begin(), rows.begin() + (room - 2));
  // With 10 rows and room for 5, the first 3 are shown, then a line for the other 7, then the
  // note. With room for 2 no row is shown and the line gives the total.
  const int more = n - (room - 2);
  lines.push_back(room == 2 ? "ATENCAO em " + count
                            : "... e mais " + std::to_string(more) + " verificacoes em ATENCAO");
  lines.emplace_back(note);
  return lines;
}

void VerificationFile::module_started(std::string_view name) {
  module_ = name;
  heading_due_ = true;
}

void VerificationFile::verification(const Console&, const Verification& check) {
  // The heading waits for the first check, so a module that gives none leaves nothing in the file.
  // The blank line goes before every heading but the first.
  if (heading_due_) {
    if (!first_heading_) out_ << "\n";
    out_ << checks_heading(module_) << "\n";
    heading_due_ = false;
    first_heading_ = false;
  }
  for (const std::string& line : check_lines(check, 0)) out_ << "  " << line << "\n";
  out_.flush();
}

}  // namespace console
