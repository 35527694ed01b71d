// The item rules of the input operation: how one typed line is split and read
// into number and text variables.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace console {

// One parsed item: a number (as typed, before it is stored in single
// precision) or a text.
struct Item {
  bool is_text = false;
  long double number = 0;
  std::string text;  // a text item, or the characters a number item was read from
  bool absent = false;     // the line was used up before this item
  std::size_t start = 0;   // where its reading began in the line (after blanks)
};

// Reads the number syntax at `pos` in `s`: optional sign, digits with at most
// one point, optional E/D exponent, or the &H/&O/&B prefixes. Advances `pos`
// over the characters that form the number. A malformed or out-of-range
// number reads as 0.
long double read_number(std::string_view s, std::size_t& pos);

// The number that the whole of `s` is, in that syntax (the texts the
// program itself shows read back); nothing when `s` is not one number.
std::optional<long double> whole_number(std::string_view s);

// Assigns the items of `line` to variables of the given kinds (true = text).
// `end`, when given, is set to where the reading stopped: what lies beyond
// it (blanks aside) was typed but assigned to no variable.
std::vector<Item> parse_line(std::string_view line, const std::vector<bool>& text_kinds,
                             std::size_t* end = nullptr);

// When an answer is read otherwise than it looks (a decimal comma whose
// digits are dropped, letters or nothing where a number is asked, more
// items than the question takes, a number that reads as 0), one line saying
// what was read and how to type it, e.g.
// "4,5 foi lido como 4: decimais com ponto, 4.5"; otherwise empty.
// `read` holds the values as they were stored, one text per item.
std::string reading_note(std::string_view line, const std::vector<Item>& items, std::size_t end,
                         const std::vector<std::string>& read);

}  // namespace console
