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
std::vector<Item> parse_line(std::string_view line, const std::vector<bool>& text_kinds);

}  // namespace console
