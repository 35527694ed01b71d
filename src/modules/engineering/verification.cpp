// Rows of the independent checks and their hand-over to the console.
#include "modules/engineering/verification.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

#include "console/fatal.h"
#include "console/input_parse.h"

namespace engineering {

std::string decimal_text(Ext x, int places) {
  long double v = x.v;
  if (std::isnan(v)) return "-";
  if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
  char buf[64];
  // beyond a billion the fixed form would not fit the row: four digits and the exponent
  const bool huge = std::fabs(v) >= 1e9L;
  auto [end, ec] = huge ? std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 3)
                        : std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, places);
  if (ec != std::errc()) return "-";
  std::string s(buf, end);
  // a value that rounds to zero is written without its sign
  if (s.front() == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
  return s;
}

namespace {

console::Verification row(std::string what, std::string value, std::string limit, bool ok,
                          std::string method) {
  console::Verification v;
  v.what = std::move(what);
  v.value = std::move(value);
  v.limit = std::move(limit);
  v.ok = ok;
  v.method = std::move(method);
  return v;
}

// The number a row's text stands for; NaN when it is none.
long double as_written(const std::string& text) {
  return console::whole_number(text).value_or(std::numeric_limits<long double>::quiet_NaN());
}

// -1, 0 or 1 as the value is below, at or above the limit, as both are
// written; NaN compares as neither (2). Beyond the fixed form's range the
// values themselves are compared, with the storage tolerance.
int compare(Ext value, Ext limit, const std::string& value_text, const std::string& limit_text) {
  long double v = as_written(value_text), l = as_written(limit_text);
  if (std::fabs(value.v) >= 1e9L || std::fabs(limit.v) >= 1e9L) {
    v = value.v;
    l = limit.v;
    if (std::fabs(v - l) <= kStorageTolerance * std::fabs(l)) return 0;
  }
  if (std::isnan(v) || std::isnan(l)) return 2;
  return v < l ? -1 : v > l ? 1 : 0;
}

}  // namespace

console::Verification at_most(std::string what, Ext value, Ext limit, int places,
                              std::string method) {
  std::string v = decimal_text(value, places), l = decimal_text(limit, places);
  const int c = compare(value, limit, v, l);
  return row(std::move(what), std::move(v), "<= " + l, c == -1 || c == 0, std::move(method));
}

console::Verification at_least(std::string what, Ext value, Ext limit, int places,
                               std::string method) {
  std::string v = decimal_text(value, places), l = decimal_text(limit, places);
  const int c = compare(value, limit, v, l);
  return row(std::move(what), std::move(v), ">= " + l, c == 1 || c == 0, std::move(method));
}

console::Verification matches(std::string what, Ext shown, Ext designed, Ext tolerance,
                              int places, std::string method) {
  const bool ok = std::fabs(shown.v - designed.v) < tolerance.v;
  return row(std::move(what), decimal_text(shown, places), "= " + decimal_text(designed, places),
             ok, std::move(method));
}

console::Verification not_met(std::string what, std::string value, std::string limit,
                              std::string method) {
  return row(std::move(what), std::move(value), std::move(limit), false, std::move(method));
}

void verify_all(console::Console& con, const std::function<void(Checks&)>& compute) {
  Checks rows;
  try {
    compute(rows);
  } catch (const console::Fatal&) {
    rows.push_back(not_met("verificacao interrompida", "-", "-",
                           "um valor saiu da faixa numerica; confira os dados a mao"));
  }
  for (const console::Verification& v : rows) con.verify(v);
}

}  // namespace engineering
