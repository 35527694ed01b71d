// The item rules and the number syntax of the input operation.
#include "console/input_parse.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

namespace console {

namespace {

// Splits a typed line into one item per requested variable and reads its numbers. parse_line
// carries one position along the line and hands it to read_number, which moves it past the
// characters it took. whole_number uses the same reader and accepts only when that position
// reaches the end. A malformed number comes back as plain 0, so the position alone tells whether
// anything was consumed.
bool is_blank(char c) { return c == ' ' || c == '\t'; }

int digit_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  // Above every base in use, so the single test against the base stops at non-digits and at digits
  // too large: &B102 reads 10 in binary, 2, and leaves the last 2.
  return 99;
}

// &H, &O, &B: digits of the given base after the prefix.
long double read_prefixed(std::string_view s, std::size_t& pos, int base) {
  long double value = 0;
  while (pos < s.size() && digit_value(s[pos]) < base) value = value * base + digit_value(s[pos++]);
  return value;
}

}  // namespace

long double read_number(std::string_view s, std::size_t& pos) {
  // Works on a copy, so that a sign with no number after it leaves pos unmoved.
  std::size_t p = pos;
  bool negative = false;
  if (p < s.size() && (s[p] == '+' || s[p] == '-')) negative = s[p++] == '-';

  if (p + 1 < s.size() && s[p] == '&') {
    const char k = static_cast<char>(std::toupper(static_cast<unsigned char>(s[p + 1])));
    // Another letter gives base 0 and falls through to the decimal reading, which finds no digit
    // at the & and consumes nothing.
    const int base = k == 'H' ? 16 : k == 'O' ? 8 : k == 'B' ? 2 : 0;
    if (base != 0) {
      p += 2;
      const long double v = read_prefixed(s, p, base);
      pos = p;
      return negative ? -v : v;
    }
  }

  // Mantissa: digits with at most one decimal point among or before them.
  std::string digits;        // every digit typed
  // -1 means no point yet. A second point ends the number: 1.2.3 reads 1.2 and leaves .3.
  int point_at = -1;         // digits before the point
  while (p < s.size()) {
    if (std::isdigit(static_cast<unsigned char>(s[p]))) {
      digits += s[p++];
    } else if (s[p] == '.' && point_at < 0) {
      point_at = static_cast<int>(digits.size());
      ++p;
    } else {
      break;
    }
  }
  if (digits.empty()) return 0;  // nothing that can begin a number: nothing consumed
  pos = p;

  // Exponent: E or D, optional sign, at least one digit.
  long exponent = 0;
  bool bad = false;
  // strchr also matches the terminating zero of its list, so a zero character in the input has to
  // be ruled out separately.
  if (p < s.size() && std::strchr("EeDd", s[p]) != nullptr && s[p] != '\0') {
    std::size_t q = p + 1;
    bool eneg = false;
    if (q < s.size() && (s[q] == '+' || s[q] == '-')) eneg = s[q++] == '-';
    std::size_t first = q;
    while (q < s.size() && std::isdigit(static_cast<unsigned char>(s[q]))) {
      // Growth stops at six digits, at most 999999, which avoids overflow and bounds the text
      // built below; further digits are still skipped.
      if (exponent < 100000) exponent = exponent * 10 + (s[q] - '0');
      ++q;
    }
    if (q == first) bad = true;
    if (eneg) exponent = -exponent;
    // The exponent letter is consumed even without digits, so 5E reads as 0 with nothing left
    // over.
    pos = q;
  }
  // The limit counts leading zeros too and keeps the digits within text; pos is already past the
  // number.
  if (bad || digits.size() > 18) return 0;

  // The power of ten of the leading significant digit decides the range.
  const std::size_t lead = digits.find_first_not_of('0');
  // Zero has no leading digit to measure, and returns without its sign.
  if (lead == std::string::npos) return 0;
  const long int_digits = point_at < 0 ? static_cast<long>(digits.size()) : point_at;
  // For 0.05 the digits are 005, with one before the point and lead 2: 0 + 1 - 2 - 1 = -2, as in
  // 5E-2.
  const long power = exponent + int_digits - static_cast<long>(lead) - 1;
  if (power < -306 || power > 306) return 0;

  // "-ddd.ddde<exponent>" for the C library's correctly rounded reading,
  // built in place: at most 1 + 18 + 1 + 1 + 7 characters.
  char text[40];
  char* t = text;
  if (negative) *t++ = '-';
  // The point is always written, even with no digits on one side: 12 becomes 12.e0 and .5 becomes
  // .5e0.
  std::memcpy(t, digits.data(), int_digits);
  t += int_digits;
  *t++ = '.';
  std::memcpy(t, digits.data() + int_digits, digits.size() - int_digits);
  t += digits.size() - int_digits;
  *t++ = 'e';
  t = std::to_chars(t, text + sizeof text - 1, exponent).ptr;
  *t = '\0';
  return std::strtold(text, nullptr);
}

std::optional<long double> whole_number(std::string_view s) {
  std::size_t pos = 0;
  const long double v = read_number(s, pos);
  // The first test refuses an empty text, where pos and size are both 0.
  if (pos == 0 || pos != s.size()) return std::nullopt;
  return v;
}

std::vector<Item> parse_line(std::string_view line, const std::vector<bool>& text_kinds,
                             std::size_t* end) {
  std::vector<Item> items;
  items.reserve(text_kinds.size());
  std::size_t pos = 0;
  for (bool is_text : text_kinds) {
    Item item;
    item.is_text = is_text;
    while (pos < line.size() && is_blank(line[pos])) ++pos;
    item.start = pos;
    if (pos >= line.size()) {
      item.absent = true;
      items.push_back(std::move(item));
      continue;
    }
    if (!is_text) {
      const std::size_t start = pos;
      item.number = read_number(line, pos);
      item.text = std::string(line.substr(start, pos - start));  // as typed, for messages
      while (pos < line.size() && is_blank(line[pos])) ++pos;
      if (pos < line.size() && line[pos] == ',') ++pos;
    } else if (line[pos] == '"') {
      const std::size_t close = line.find('"', pos + 1);
      item.text = std::string(line.substr(pos + 1, close == std::string_view::npos
                                                       ? std::string_view::npos
                                                       : close - pos - 1));
      pos = close == std::string_view::npos ? line.size() : close + 1;
      while (pos < line.size() && is_blank(line[pos])) ++pos;
      if (pos < line.size() && line[pos] == ',') ++pos;
    } else {
      const std::size_t comma = line.find(',', pos);
      item.text = std::string(line.substr(pos, comma == std::string_view::npos
                                                   ? std::string_view::npos
                                                   : comma - pos));
      pos = comma == std::string_view::npos ? line.size() : comma + 1;
    }
    items.push_back(std::move(item));
  }
  if (end != nullptr) *end = pos;
  return items;
}

}  // namespace console

namespace console {

namespace {

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
  return s;
}

// A typed text as a message quotes it: at most 30 characters.
std::string quoted(std::string_view s) {
  s = trimmed(s);
  if (s.size() > 30) return std::string(s.substr(0, 27)) + "...";
  return std::string(s);
}

std::size_t leading_digits(std::string_view s) {
  std::size_t n = 0;
  while (n < s.size() && std::isdigit(static_cast<unsigned char>(s[n]))) ++n;
  return n;
}

// "4", "40 e 30", "1, 2 e 3".
std::string joined(const std::vector<std::string>& read) {
  std::string out;
  for (std::size_t i = 0; i < read.size(); ++i) {
    if (i > 0) out += i + 1 == read.size() ? " e " : ", ";
    out += read[i];
  }
  return out;
}

std::string values_asked(std::size_t n) {
  return "a pergunta pede " + std::to_string(n) + (n == 1 ? " valor" : " valores");
}

}  // namespace

std::string reading_note(std::string_view line, const std::vector<Item>& items, std::size_t end,
                         const std::vector<std::string>& read) {
  if (items.empty()) return {};
  std::size_t numbers = 0;
  for (const Item& item : items) numbers += item.is_text ? 0 : 1;
  const std::string as = joined(read);
  const auto note = [&](const std::string& how) {
    return quoted(line) + " foi lido como " + as + ": " + how;
  };

  // Enter alone (or blanks) where a number is asked.
  if (trimmed(line).empty()) {
    if (numbers == 0) return {};
    return "resposta em branco lida como " + as + ": digite " +
           (numbers == 1 ? "o valor" : "os valores");
  }

  // Letters where a number is asked: nothing of it can begin a number, so
  // it and every later number read as 0.
  for (const Item& item : items) {
    if (item.is_text || item.absent || !item.text.empty()) continue;
    std::size_t stop = item.start;
    while (stop < line.size() && !is_blank(line[stop]) && line[stop] != ',') ++stop;
    return note(quoted(line.substr(item.start, stop - item.start)) +
                " nao e numero; use algarismos e ponto, como 4.5");
  }

  // A number typed with digits that reads as 0 (an exponent without digits,
  // more than 18 digits, out of range, too small for single precision).
  for (std::size_t i = 0; i < items.size(); ++i) {
    const Item& item = items[i];
    if (item.is_text || item.absent || i >= read.size() || read[i] != "0") continue;
    if (item.text.find_first_of("123456789") == std::string::npos) continue;
    return note(quoted(item.text) + " vale 0 como numero; escreva como 12, 1.2E3 ou 1.2E-3");
  }

  // Something typed beyond the last item the question takes.
  std::size_t rest_at = std::min(end, line.size());
  while (rest_at < line.size() && is_blank(line[rest_at])) ++rest_at;
  if (rest_at < line.size()) {
    const std::string_view rest = trimmed(line.substr(rest_at));
    const Item& last = items.back();
    const std::size_t last_end = last.start + (last.is_text ? 0 : last.text.size());
    const std::string_view between =
        last_end <= rest_at ? line.substr(last_end, rest_at - last_end) : std::string_view{};
    const std::size_t digits = leading_digits(rest);
    if (items.size() == 1 && !last.is_text && digits > 0 &&
        last.text.find_first_of("&EeDd") == std::string::npos) {
      const std::string after(rest.substr(0, digits));
      if (between == ",") {
        // A decimal comma: the digits after it are dropped.
        std::string whole = last.text;
        const bool thousands = whole.find('.') != std::string::npos;
        whole.erase(std::remove(whole.begin(), whole.end(), '.'), whole.end());
        return note(std::string("decimais com ponto") + (thousands ? ", sem ponto de milhar" : "") +
                    ", " + whole + "." + after);
      }
      if (trimmed(between).empty())
        return note("numero sem espacos, " + last.text + after);
    }
    if (items.size() == 1 && last.is_text && line[last.start] != '"')
      return note("com virgula, entre aspas: \"" + std::string(trimmed(line)) + "\"");
    return note(quoted(rest) + " ignorado" +
                (items.size() > 1 ? "; " + values_asked(items.size()) : std::string()));
  }

  // Fewer numbers typed than the question takes.
  for (const Item& item : items)
    if (!item.is_text && item.absent)
      return note(values_asked(items.size()) + ", separados por virgula");
  return {};
}

}  // namespace console
