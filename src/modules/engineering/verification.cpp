// Rows of the independent checks and their hand-over to the console.
#include "modules/engineering/verification.h"

#include <charconv>
#include <cmath>
#include <utility>

namespace engineering {

std::string decimal_text(Ext x, int places) {
  long double v = x.v;
  if (std::isnan(v)) return "-";
  if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, places);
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

long double slack(Ext limit) { return kStorageTolerance * std::fabs(limit.v); }

}  // namespace

console::Verification at_most(std::string what, Ext value, Ext limit, int places,
                              std::string method) {
  const bool ok = value.v <= limit.v + slack(limit);
  return row(std::move(what), decimal_text(value, places), "<= " + decimal_text(limit, places),
             ok, std::move(method));
}

console::Verification at_least(std::string what, Ext value, Ext limit, int places,
                               std::string method) {
  const bool ok = value.v >= limit.v - slack(limit);
  return row(std::move(what), decimal_text(value, places), ">= " + decimal_text(limit, places),
             ok, std::move(method));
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
