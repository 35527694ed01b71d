// The independent checks as rows of text.
#include "outputs/checks_text.h"

#include <algorithm>
#include <utility>

namespace outputs {

namespace {

constexpr std::size_t kRowWidth = console::kCols;
// The statement starts after the verdict, in a column of its own.
constexpr std::size_t kStatementColumn = 9;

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
  for (std::size_t seen = 0; at < text.size(); ++at) {
    if (continuation_byte(text[at])) continue;
    if (seen++ == n) break;
  }
  return text.substr(0, at);
}

// The words of `text` as they are kept on one line: each word, except that a
// parenthesis opened in a word and closed some words on, "(VSd/VRd2 +
// TSd/TRd2)", is one unit whenever it fits in `room` characters, so that
// the group goes to the next line whole rather than split.
std::vector<std::string_view> line_units(std::string_view text, std::size_t room) {
  std::vector<std::string_view> words;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t blank = std::min(text.find(' ', pos), text.size());
    if (blank > pos) words.push_back(text.substr(pos, blank - pos));
    pos = blank + 1;
  }
  auto depth = [](std::string_view word) {
    long d = 0;
    for (char c : word) d += c == '(' ? 1 : c == ')' ? -1 : 0;
    return d;
  };
  std::vector<std::string_view> units;
  for (std::size_t k = 0; k < words.size(); ++k) {
    std::size_t last = k;
    for (long open = depth(words[k]); open > 0 && last + 1 < words.size();)
      open += depth(words[++last]);
    const char* begin = words[k].data();
    const std::string_view group(begin, static_cast<std::size_t>(words[last].data() - begin) +
                                            words[last].size());
    if (last > k && characters(group) <= room) {
      units.push_back(group);
      k = last;
    } else {
      units.push_back(words[k]);
    }
  }
  return units;
}

// `text` after `first` (the first line's start), wrapped at blanks to
// `width` characters, the following lines starting with `indent`; a
// parenthesised group is kept on one line when it fits on one (line_units).
void wrap(std::vector<std::string>& out, const std::string& first, std::string_view text,
          const std::string& indent, std::size_t width) {
  std::string line = first;
  bool line_has_word = false;
  const std::size_t room = width > characters(indent) ? width - characters(indent) : 0;
  for (std::string_view word : line_units(text, room)) {
    for (;;) {
      const std::size_t used = characters(line) + (line_has_word ? 1 : 0);
      if (used + characters(word) <= width) {
        if (line_has_word) line += ' ';
        line += word;
        line_has_word = true;
        break;
      }
      if (!line_has_word) {
        // A word longer than a whole line: as much as fits, the rest on.
        const std::size_t room_left = width > characters(line) ? width - characters(line) : 1;
        const std::string_view part = first_characters(word, room_left);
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

// `text` padded with blanks to `n` characters.
std::string padded(std::string text, std::size_t n) {
  const std::size_t have = characters(text);
  if (have < n) text.append(n - have, ' ');
  return text;
}

// `text` without the blanks at its end.
std::string trimmed(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// `text` in at most `n` characters, its end replaced by "..." when longer.
std::string shortened(const std::string& text, std::size_t n) {
  if (characters(text) <= n) return text;
  return std::string(first_characters(text, n - 3)) + "...";
}

}  // namespace

const char* verdict(const console::Verification& check) {
  switch (check.kind()) {
    case console::CheckKind::kMet: return "ok";
    case console::CheckKind::kNotMet: return "ATENCAO";
    case console::CheckKind::kPresentation: return "nota";
  }
  return "ok";
}

std::string remedy_text(const console::Verification& check) {
  return check.remedy.empty() ? std::string() : "para atender: " + check.remedy;
}

std::string check_statement(const console::Verification& check) {
  return check.what + " = " + check.value + ", limite " + check.limit;
}

std::vector<std::string> check_lines(const console::Verification& check, std::size_t width) {
  std::string first = verdict(check);
  first.resize(kStatementColumn, ' ');
  const std::string indent(kStatementColumn, ' ');
  std::vector<std::string> lines;
  if (width == 0) {
    lines.push_back(first + check_statement(check));
    if (!check.remedy.empty()) lines.push_back(indent + remedy_text(check));
    if (!check.method.empty()) lines.push_back(indent + check.method);
  } else {
    wrap(lines, first, check_statement(check), indent, width);
    if (!check.remedy.empty()) wrap(lines, indent, remedy_text(check), indent, width);
    if (!check.method.empty()) wrap(lines, indent, check.method, indent, width);
  }
  for (const std::string& line : check.detail) lines.push_back(trimmed(indent + line));
  return lines;
}

CheckTable check_table(const std::vector<console::Verification>& checks, std::size_t width) {
  constexpr std::size_t kGap = 2;      // blanks between the columns
  constexpr std::size_t kLeast = 20;   // the narrowest column of what is checked
  const std::string value_title = "valor", limit_title = "limite";
  std::size_t value_width = characters(value_title), limit_width = characters(limit_title);
  for (const console::Verification& check : checks) {
    value_width = std::max(value_width, characters(check.value));
    limit_width = std::max(limit_width, characters(check.limit));
  }
  const std::size_t fixed = kStatementColumn + kGap + value_width + kGap + limit_width;
  const std::size_t what_width = width > fixed + kLeast ? width - fixed : kLeast;
  const std::string indent(kStatementColumn, ' ');
  // what, value and limit in their columns, after `lead` (the verdict column)
  auto row = [&](const std::string& lead, const std::string& what, const std::string& value,
                 const std::string& limit) {
    const std::string gap(kGap, ' ');
    const std::size_t v = characters(value);
    return trimmed(padded(lead, kStatementColumn) + padded(what, what_width) + gap +
                   std::string(value_width - v, ' ') + value + gap + limit);
  };

  CheckTable table;
  table.lines.push_back({row("situacao", "verificacao", value_title, limit_title), false});
  for (const console::Verification& check : checks) {
    const bool strong = attention(check);
    const std::size_t start = table.lines.size();
    table.check_start.push_back(start);
    std::vector<std::string> what;
    wrap(what, "", check.what, "", what_width);
    for (std::size_t k = 0; k < what.size(); ++k)
      table.lines.push_back({k == 0 ? row(verdict(check), what[0], check.value, check.limit)
                                    : trimmed(indent + what[k]),
                             strong});
    std::vector<std::string> under;
    if (!check.remedy.empty()) {
      wrap(under, indent, remedy_text(check), indent, width);
      for (std::string& line : under) table.lines.push_back({std::move(line), strong});
      under.clear();
    }
    if (!check.method.empty()) wrap(under, indent, check.method, indent, width);
    for (std::string& line : under) table.lines.push_back({std::move(line), false});
    table.first_lines.push_back(table.lines.size() - start);
    // The detail lines may be tables: they share one indentation, under what
    // is checked when they all fit there, else from the table's left edge,
    // their blanks kept; a line wider than the table (a sentence) is wrapped
    // at blanks, going on two columns further in.
    std::size_t widest = 0;
    for (const std::string& line : check.detail) widest = std::max(widest, characters(line));
    const std::string lead(widest + kStatementColumn <= width ? kStatementColumn : 0, ' ');
    for (const std::string& line : check.detail) {
      if (characters(lead) + characters(line) <= width) {
        table.lines.push_back({trimmed(lead + line), false});
        continue;
      }
      std::vector<std::string> wrapped;
      wrap(wrapped, lead, line, lead + "  ", width);
      for (std::string& piece : wrapped) table.lines.push_back({std::move(piece), false});
    }
  }
  return table;
}

std::string checks_heading(std::string_view module) {
  std::string heading = "verificacao independente";
  if (!module.empty()) heading += " - " + std::string(module);
  return heading;
}

std::string remedy_row(const console::Verification& check) {
  if (check.remedy.empty()) return {};
  return shortened("  " + remedy_text(check), kRowWidth);
}

std::string attention_row(const console::Verification& check) {
  const std::string head = "ATENCAO ";
  const std::string tail = " = " + check.value + ", limite " + check.limit;
  const std::size_t fixed = characters(head) + characters(tail);
  if (fixed + characters(check.what) <= kRowWidth)
    return head + check.what + tail;
  const std::string ellipsis = "...";
  if (fixed + ellipsis.size() >= kRowWidth)  // even the value and limit are too long
    return std::string(first_characters(head + check.what + tail, kRowWidth));
  return head + std::string(first_characters(check.what, kRowWidth - fixed - ellipsis.size())) +
         ellipsis + tail;
}

std::vector<SideLine> attention_lines(const std::vector<SideLine>& rows, int room,
                                      std::string_view note) {
  // Each check: its first line in `rows`, and one past its last (a remedy
  // belongs to the row above it).
  std::vector<std::pair<std::size_t, std::size_t>> checks;
  for (std::size_t k = 0; k < rows.size(); ++k) {
    if (checks.empty() || rows[k].kind != SideKind::kRemedy) checks.emplace_back(k, k);
    checks.back().second = k + 1;
  }
  const std::size_t n = checks.size();
  if (n == 0 || room <= 0) return {};
  const SideLine note_line{std::string(note), SideKind::kNote};
  const auto room_lines = static_cast<std::size_t>(room);
  if (rows.size() + 1 <= room_lines) {
    std::vector<SideLine> lines = rows;
    lines.push_back(note_line);
    return lines;
  }
  const std::string count = std::to_string(n) + " verificacoes";
  if (room_lines == 1) {
    if (n == 1) return {rows.front()};
    return {{std::string(first_characters("ATENCAO em " + count + "; " + std::string(note), kRowWidth)),
             SideKind::kNotMet}};
  }
  // A single check: as much of it as leaves the note a line.
  if (n == 1) {
    std::vector<SideLine> lines(rows.begin(), rows.begin() + static_cast<long>(room_lines - 1));
    lines.push_back(note_line);
    return lines;
  }
  if (room_lines == 2) return {{"ATENCAO em " + count, SideKind::kNotMet}, note_line};
  // The first checks that fit whole (at least the first one's row), then a
  // line for the rest, then the note.
  const std::size_t free = room_lines - 2;
  std::vector<SideLine> lines;
  std::size_t shown = 0;
  while (shown < n && checks[shown].second <= free) ++shown;
  if (shown > 0) {
    lines.assign(rows.begin(), rows.begin() + static_cast<long>(checks[shown - 1].second));
  } else {
    lines.assign(rows.begin(), rows.begin() + static_cast<long>(free));
    shown = 1;
  }
  lines.push_back({"... e mais " + std::to_string(n - shown) + " verificacoes em ATENCAO", SideKind::kMore});
  lines.push_back(note_line);
  return lines;
}

void ChecksFile::module_started(std::string_view name) {
  module_ = name;
  heading_due_ = true;
}

void ChecksFile::verification(const console::Console&, const console::Verification& check) {
  if (heading_due_) {
    if (!first_heading_) out_ << "\n";
    out_ << checks_heading(module_) << "\n";
    heading_due_ = false;
    first_heading_ = false;
  }
  for (const std::string& line : check_lines(check, 0)) out_ << trimmed("  " + line) << "\n";
  out_.flush();
}

}  // namespace outputs
