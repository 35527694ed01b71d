// An observer that keeps the rows of the independent checks a run hands to
// the console, and the run of a module on a key string with it.
#pragma once

#include <cstdlib>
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
  static double value_of(const console::Verification& v) { return std::strtod(v.value.c_str(), nullptr); }
  static double limit_of(const console::Verification& v) {
    const auto at = v.limit.find_first_of("-0123456789.");
    return at == std::string::npos ? 0 : std::strtod(v.limit.c_str() + at, nullptr);
  }
  std::vector<console::Verification> rows;
};

// Runs the program on `keys` and returns the checks it gave.
inline CollectedChecks run_checks(const std::string& keys, ScriptResult* result = nullptr) {
  CollectedChecks c;
  ScriptResult r = run_keys(keys, false, {&c});
  if (result) *result = r;
  return c;
}

}  // namespace support
