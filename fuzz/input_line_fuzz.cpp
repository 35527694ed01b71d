// Fuzzes the input operation: the number syntax, the item rules and the
// single-precision store of a typed line, against a slow reading of the same
// rules written here from scratch (a regular expression for the number
// syntax, the decimal text handed to the library's correctly rounded
// conversions for the value).
//
// Input: the first byte chooses the variables (bits 0-1: how many, 1 to 3;
// bits 2-4: which of them are texts); the other bytes are the typed line.
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <regex>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/input_parse.h"
#include "frontends/scripted/scripted.h"

namespace {

struct RefNumber {
  long double value = 0;
  std::size_t end = 0;  // reading position after the item
  std::string typed;    // the characters that form the number
  bool prefixed = false;
};

[[noreturn]] void fail(const char* what, const std::string& line) {
  std::fprintf(stderr, "mismatch: %s\nline: [%s]\n", what, line.c_str());
  std::abort();
}

// Value of the digits of a prefixed number, exactly while it fits 64 bits.
bool prefixed_value(const std::string& digits, int base, long double& value) {
  unsigned __int128 v = 0;
  for (char c : digits) {
    const int d = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::toupper(c) - 'A' + 10;
    v = v * base + d;
    if (v >> 64) return false;  // too long to know exactly: compared loosely
  }
  value = static_cast<long double>(static_cast<std::uint64_t>(v));
  return true;
}

RefNumber ref_number(const std::string& s, std::size_t pos, bool& exact) {
  exact = true;
  RefNumber r;
  r.end = pos;
  const std::string rest = s.substr(pos);
  static const std::regex prefixed("^([+-]?)&([HhOoBb])", std::regex::ECMAScript);
  std::smatch m;
  if (std::regex_search(rest, m, prefixed)) {
    const char k = static_cast<char>(std::toupper(m[2].str()[0]));
    const std::string set = k == 'H' ? "0123456789abcdefABCDEF" : k == 'O' ? "01234567" : "01";
    std::size_t n = m[0].length();
    while (n < rest.size() && set.find(rest[n]) != std::string::npos && rest[n] != '\0') ++n;
    const std::string digits = rest.substr(m[0].length(), n - m[0].length());
    long double v = 0;
    if (!prefixed_value(digits, k == 'H' ? 16 : k == 'O' ? 8 : 2, v)) {
      exact = false;
      v = 0;
      for (char c : digits) {
        const int d = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::toupper(c) - 'A' + 10;
        v = v * (k == 'H' ? 16 : k == 'O' ? 8 : 2) + d;
      }
    }
    r.value = m[1] == "-" ? -v : v;
    r.end = pos + n;
    r.typed = rest.substr(0, n);
    r.prefixed = true;
    return r;
  }
  // Sign, digits with at most one point among or before them, then an
  // exponent letter with an optional sign and its digits.
  static const std::regex decimal("^([+-]?)([0-9]+\\.?[0-9]*|\\.[0-9]+)([EeDd][+-]?([0-9]*))?",
                                  std::regex::ECMAScript);
  if (!std::regex_search(rest, m, decimal)) return r;  // nothing that begins a number
  r.end = pos + m[0].length();
  r.typed = m[0].str();
  if (m[3].matched && m[4].length() == 0) return r;  // exponent letter without digits
  const std::string mantissa = m[2].str();
  std::string digits;
  for (char c : mantissa)
    if (c != '.') digits += c;
  if (digits.size() > 18) return r;
  if (digits.find_first_not_of('0') == std::string::npos) return r;
  // Power of ten of the leading significant digit.
  long exponent = 0;
  for (char c : m[4].str()) exponent = std::min(exponent * 10 + (c - '0'), 1000000L);
  if (m[3].matched && m[3].str().find('-') != std::string::npos) exponent = -exponent;
  const std::size_t point = mantissa.find('.');
  const long before_point = point == std::string::npos ? static_cast<long>(mantissa.size())
                                                       : static_cast<long>(point);
  const long lead = static_cast<long>(digits.find_first_not_of('0'));
  const long power = exponent + before_point - lead - 1;
  if (power < -306 || power > 306) return r;
  std::string text = m[1].str() + mantissa + "e" + std::to_string(exponent);
  r.value = std::strtold(text.c_str(), nullptr);
  return r;
}

struct RefItem {
  bool is_text = false;
  long double number = 0;
  std::string text;
  float stored = 0;   // the single-precision value of a number item
  bool beyond = false;  // beyond single range: the answer is refused
  bool exact = true;
};

bool blank(char c) { return c == ' ' || c == '\t'; }

std::vector<RefItem> ref_line(const std::string& s, const std::vector<bool>& kinds) {
  std::vector<RefItem> items;
  std::size_t pos = 0;
  for (bool is_text : kinds) {
    RefItem item;
    item.is_text = is_text;
    while (pos < s.size() && blank(s[pos])) ++pos;
    if (pos < s.size() && !is_text) {
      const RefNumber n = ref_number(s, pos, item.exact);
      item.number = n.value;
      item.text = n.typed;
      pos = n.end;
      while (pos < s.size() && blank(s[pos])) ++pos;
      if (pos < s.size() && s[pos] == ',') ++pos;
      item.beyond = std::fabs(n.value) > FLT_MAX;
      if (n.value != 0 && !item.beyond) {
        if (n.prefixed) {
          item.stored = static_cast<float>(n.value);
        } else {
          std::string t = n.typed;
          for (char& c : t)
            if (c == 'D' || c == 'd') c = 'e';
          item.stored = std::strtof(t.c_str(), nullptr);
        }
      }
    } else if (pos < s.size() && s[pos] == '"') {
      const std::size_t close = s.find('"', pos + 1);
      if (close == std::string::npos) {
        item.text = s.substr(pos + 1);
        pos = s.size();
      } else {
        item.text = s.substr(pos + 1, close - pos - 1);
        pos = close + 1;
        while (pos < s.size() && blank(s[pos])) ++pos;
        if (pos < s.size() && s[pos] == ',') ++pos;
      }
    } else if (pos < s.size()) {
      while (pos < s.size() && s[pos] != ',') item.text += s[pos++];
      if (pos < s.size()) ++pos;
    }
    items.push_back(item);
  }
  return items;
}

bool same(long double a, long double b, bool exact) {
  if (exact) return a == b;
  return std::fabs(a - b) <= 1e-15L * std::fabs(b);
}

// The whole input operation on the console: the line typed and Enter, then
// a second line "7" that answers the question again when the first is
// refused for a number beyond single range.
void check_console(const std::string& line, const std::vector<bool>& kinds,
                   const std::vector<RefItem>& first) {
  for (char c : line) {
    const unsigned char b = static_cast<unsigned char>(c);
    if (b < 32 || b == 127) return;  // the keyboard could not have typed it
  }
  if (line.size() > console::kMaxInputLine) return;
  bool refused = false;
  for (const RefItem& r : first) refused = refused || (!r.is_text && r.beyond);
  const std::vector<RefItem> want = refused ? ref_line("7", kinds) : first;

  frontends::ScriptKeys keys(line + "\n7\n");
  console::Console con(keys);
  console::Real n[3];
  std::string t[3];
  auto field = [&](std::size_t i) {
    return kinds[i] ? console::Field(t[i]) : console::Field(n[i]);
  };
  if (kinds.size() == 1) con.ask_fields("q", {field(0)}, {});
  if (kinds.size() == 2) con.ask_fields("q", {field(0), field(1)}, {});
  if (kinds.size() == 3) con.ask_fields("q", {field(0), field(1), field(2)}, {});
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    if (kinds[i] && t[i] != want[i].text) fail("stored text", line);
    if (!kinds[i] && n[i].f() != want[i].stored && want[i].exact) fail("stored number", line);
    if (!kinds[i] && !std::isfinite(n[i].f())) fail("stored number not finite", line);
  }
  const std::string screen = console::screen_text(con);
  if (line.find("passa de") == std::string::npos &&
      (screen.find("nao aceito: passa de 3.4E+38") != std::string::npos) != refused)
    fail("range message", line);
  // The second line is read only after a refusal.
  const bool second_left = [&] {
    try {
      return keys.read_key() == '7';
    } catch (const console::KeysExhausted&) {
      return false;
    }
  }();
  if (second_left == refused) fail("lines read", line);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const int count = (data[0] & 3) == 0 ? 1 : (data[0] & 3);
  std::vector<bool> kinds;
  for (int i = 0; i < count; ++i) kinds.push_back(((data[0] >> (2 + i)) & 1) != 0);
  const std::string line(reinterpret_cast<const char*>(data + 1), size - 1);

  // The number syntax alone, from every starting position.
  for (std::size_t start = 0; start <= line.size() && start < 64; ++start) {
    std::size_t pos = start;
    const long double got = console::read_number(line, pos);
    bool exact = true;
    const RefNumber want = ref_number(line, start, exact);
    if (pos > line.size()) fail("read past the end", line);
    if (pos != want.end) fail("number end", line);
    if (!same(got, want.value, exact)) fail("number value", line);
  }

  // The item rules.
  const std::vector<console::Item> got = console::parse_line(line, kinds);
  const std::vector<RefItem> want = ref_line(line, kinds);
  if (got.size() != kinds.size()) fail("item count", line);
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    if (got[i].is_text != kinds[i]) fail("item kind", line);
    if (got[i].text != want[i].text) fail("item text", line);
    if (!kinds[i] && !same(got[i].number, want[i].number, want[i].exact)) fail("item value", line);
  }
  check_console(line, kinds, want);
  return 0;
}
