// Key plans of the soak run: random but realistic answers for one module,
// typed from the main menu to the end of the session.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace soak {

using Rng = std::mt19937_64;

// One scripted session and what it must show.
struct Plan {
  std::string module;                  // "vigal", "sapil", ...
  std::string keys;                    // the whole key file
  std::vector<std::string> expected;   // screen texts of the refusals planned
  bool allows_fixed_overflow = false;  // may show the "%" form of the fixed field
};

// The key text of a session as an engineer types it: answer lines, the
// blanks that end the pauses, and the menu choice that ends the program.
class Typist {
 public:
  explicit Typist(Rng& rng) : rng_(rng) {}

  // A value from [lo, hi] rounded to `decimals` places, written as an
  // engineer would type it (sometimes with blanks before it, sometimes with
  // an exponent or a superfluous trailing zero).
  std::string number(double lo, double hi, int decimals);
  // Several numbers of one answer, separated by a comma or by blanks.
  std::string list(const std::vector<std::string>& items);
  // One answer line.
  void answer(const std::string& text) { keys_ += text + "\n"; }
  // Before the good answer to a number question, now and then a refused one
  // from `bad` (answer, message) or a value beyond single range; the
  // message joins the expectations.
  void maybe_refuse(const std::vector<std::pair<std::string, std::string>>& bad);
  // The material data dialog shared by four modules, with its checks.
  void material_dialog();
  // Blanks for every pause a module may have, then choice 7 at the menu.
  void finish() { keys_ += "        7\n"; }

  bool chance(double p) { return std::bernoulli_distribution(p)(rng_); }
  double uniform(double lo, double hi) { return std::uniform_real_distribution<>(lo, hi)(rng_); }
  int integer(int lo, int hi) { return std::uniform_int_distribution<>(lo, hi)(rng_); }

  std::string& keys() { return keys_; }
  std::vector<std::string>& expected() { return expected_; }

 private:
  Rng& rng_;
  std::string keys_;
  std::vector<std::string> expected_;
};

// The plan of one session for each module (menu choices 1 to 6); `has_plan`
// tells which choices have one.
bool has_plan(int choice);
Plan make_plan(int choice, Rng& rng);

// The continuous footing starts again from its material dialog when no bar
// fits. `designs` is how many designs the plan types; the last one is a
// design known to have a solution once more than one was needed.
Plan make_sapil_plan(Rng& rng, int designs);

}  // namespace soak
