// An observer that keeps the rows of the independent checks a run hands to
// the console, and the run of a module on a key string with it.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "support/run_keys.h"

namespace support {

class CollectedChecks : public console::Observer {
 public:
  void notify(console::Event, const console::Console&) override {}
  void verification(const console::Console&, const console::Verification& v) override {
    rows.push_back(v);
  }
  // The first row whose text begins with `what`; nullptr when none does.
  const console::Verification* find(std::string_view what) const {
    for (const auto& v : rows)
      if (std::string_view(v.what).substr(0, what.size()) == what) return &v;
    return nullptr;
  }
  // The row's value read as a number (its text is written with to_chars).
  static double value_of(const console::Verification& v) {
    return std::strtod(v.value.c_str(), nullptr);
  }
  static double limit_of(const console::Verification& v) {
    const auto at = v.limit.find_first_of("-0123456789.");
    return at == std::string::npos ? 0 : std::strtod(v.limit.c_str() + at, nullptr);
  }
  std::vector<console::Verification> rows;
};

// One row as a hand calculation expects it: the start of its text, its value
// and limit (within the stated tolerance), and ok or ATENCAO.
struct ExpectedRow {
  const char* what;
  double value, limit;
  bool ok;
};
inline void expect_rows(const CollectedChecks& c, std::initializer_list<ExpectedRow> rows,
                        double tolerance) {
  for (const ExpectedRow& e : rows) {
    SCOPED_TRACE(e.what);
    const console::Verification* v = c.find(e.what);
    ASSERT_NE(v, nullptr);
    EXPECT_NEAR(CollectedChecks::value_of(*v), e.value, tolerance) << v->value;
    EXPECT_NEAR(CollectedChecks::limit_of(*v), e.limit, tolerance) << v->limit;
    EXPECT_EQ(v->ok, e.ok) << v->value << " " << v->limit;
  }
}

// Runs the program on `keys` and returns the checks it gave.
inline CollectedChecks run_checks(const std::string& keys, ScriptResult* result = nullptr) {
  CollectedChecks c;
  ScriptResult r = run_keys(keys, false, {&c});
  if (result) *result = r;
  return c;
}

}  // namespace support
