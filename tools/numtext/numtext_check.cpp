// Compares the number text of stored singles with the printf-based reference,
// digit for digit: the number text, the print form, the string form and the
// fixed field of the value as stored; the random sample also compares them
// for 100 times the value (the working value the balcony beam's tables show).
//
//   numtext_check --all [--threads N]      every finite single-precision value
//   numtext_check --sample N [--seed S]    N bit patterns drawn at random
//
// Prints the count of values compared and every mismatch (the first 20);
// exit status 1 on any mismatch.
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "console/numtext.h"
#include "support/numtext_reference.h"

namespace {

std::atomic<std::uint64_t> compared{0}, mismatches{0};
std::mutex report_lock;

void report(const char* form, float f, long double x, const std::string& got,
            const std::string& want) {
  if (mismatches.fetch_add(1) >= 20) return;
  std::lock_guard<std::mutex> lock(report_lock);
  std::uint32_t bits;
  std::memcpy(&bits, &f, 4);
  std::printf("mismatch %s of 0x%08x (%.20Lg): [%s], reference [%s]\n", form, bits, x,
              got.c_str(), want.c_str());
}

void check_value(float f, long double x) {
  using console::Ext;
  const std::string want = numtext_reference::number_text(x);
  const std::string text = console::number_text(Ext(x));
  if (text != want) report("number text", f, x, text, want);
  if (console::string_form(Ext(x)) != want) report("string form", f, x, console::string_form(x), want);
  if (console::print_form(Ext(x)) != want + " ") report("print form", f, x, console::print_form(x), want + " ");
  const std::string field = console::fixed_field(Ext(x));
  const std::string want_field = numtext_reference::fixed_field(x);
  if (field != want_field) report("fixed field", f, x, field, want_field);
}

void check_bits(std::uint32_t bits, bool times100) {
  float f;
  std::memcpy(&f, &bits, 4);
  if (!std::isfinite(f)) return;
  const long double x = console::Real::from_float(f).x();
  check_value(f, x);
  if (times100) check_value(f, 100.0L * x);
  compared.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

int main(int argc, char** argv) {
  bool all = false;
  std::uint64_t sample = 0, seed = 1;
  unsigned threads = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--all") all = true;
    else if (a == "--sample" && i + 1 < argc) sample = std::strtoull(argv[++i], nullptr, 10);
    else if (a == "--seed" && i + 1 < argc) seed = std::strtoull(argv[++i], nullptr, 10);
    else if (a == "--threads" && i + 1 < argc) threads = std::strtoul(argv[++i], nullptr, 10);
    else {
      std::fprintf(stderr, "usage: numtext_check --all [--threads N] | --sample N [--seed S]\n");
      return 2;
    }
  }
  if (!all && sample == 0) {
    std::fprintf(stderr, "usage: numtext_check --all [--threads N] | --sample N [--seed S]\n");
    return 2;
  }
  if (threads < 1) threads = 1;
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t) {
    pool.emplace_back([=] {
      if (all) {
        // Interleaved slices of the 2^32 patterns.
        for (std::uint64_t b = t; b < (1ULL << 32); b += threads) check_bits(static_cast<std::uint32_t>(b), false);
      } else {
        std::mt19937_64 rng(seed * 1000003 + t);
        const std::uint64_t share = sample / threads + (t < sample % threads ? 1 : 0);
        for (std::uint64_t i = 0; i < share; ++i) check_bits(static_cast<std::uint32_t>(rng()), true);
      }
    });
  }
  for (auto& th : pool) th.join();
  std::printf("%llu single-precision values compared, %llu mismatches\n",
              static_cast<unsigned long long>(compared.load()),
              static_cast<unsigned long long>(mismatches.load()));
  return mismatches.load() == 0 ? 0 : 1;
}
