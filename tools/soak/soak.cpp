// The soak run: thousands of scripted sessions with random but realistic
// answers, each from the main menu to the end of one module, run in-process
// exactly as `prumo --keys` runs a key file.
//
// Every session must end with status 0 and show every refusal its plan
// typed; none may crash, hang (a watchdog and a bound on the questions
// asked), reach a fatal error, or show "inf", "nan" or an overflowing fixed
// field ("%" followed by a number) where the module has none.
//
// usage: prumo_soak [--runs N] [--seed S] [--only K] [--keep DIR]
//   N runs in all (default: $PRUMO_SOAK_RUNS, else 600), spread over the
//   modules in turn; run K alone (to repeat a failure); failing key files
//   are written to DIR (default: the current folder) for `prumo --keys`.
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "frontends/scripted/scripted.h"
#include "outputs/screen_dump.h"
#include "shell/menu.h"
#include "shell/modules.h"
#include "tools/soak/plans.h"

namespace {

constexpr int kMaxWaits = 400;             // questions and pauses in one session
constexpr unsigned kWatchdogSeconds = 20;  // per session, generous for sanitizer builds

// The key file of the session under way, shown if the run dies in it.
std::string g_current;  // prepared before each run; only read by the handler
volatile sig_atomic_t g_have_current = 0;

void write_all(int fd, const char* p, std::size_t n) {
  while (n > 0) {
    const ssize_t w = ::write(fd, p, n);
    if (w <= 0) return;
    p += w;
    n -= static_cast<std::size_t>(w);
  }
}

extern "C" void on_death(int sig) {
  const char* what = sig == SIGALRM ? "\nsoak: session hangs (watchdog); its keys:\n"
                                    : "\nsoak: session crashed; its keys:\n";
  write_all(2, what, std::strlen(what));
  if (g_have_current) write_all(2, g_current.data(), g_current.size());
  signal(sig, SIG_DFL);
  if (sig == SIGALRM) _exit(3);
  raise(sig);
}

// Bytes of a key file written so that every one can be seen.
std::string visible(const std::string& keys) {
  std::string out;
  for (unsigned char c : keys) {
    if (c == '\n')
      out += "\\n\n";
    else if (c == ' ')
      out += "\xC2\xB7";  // a middle dot for a blank
    else if (c < 32 || c > 126) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      out += buf;
    } else
      out += static_cast<char>(c);
  }
  return out + "\n";
}

class Watch : public console::Observer {
 public:
  void notify(console::Event event, const console::Console&) override {
    if (event != console::Event::kEnd && ++waits > kMaxWaits) {
      runaway = true;
      throw console::KeysExhausted{};
    }
  }
  int waits = 0;
  bool runaway = false;
};

// The paper: every byte the printer was sent.
class Paper : public console::PrinterPort {
 public:
  void send(std::string_view bytes) override { printed.append(bytes); }
  std::string printed;
};

struct Outcome {
  int status = -1;
  std::string out;
  std::string printed;
  std::string escaped;  // what escaped the program, if anything did
  bool runaway = false;
};

Outcome run_session(const std::string& keys) {
  Outcome o;
  std::ostringstream out;
  frontends::ScriptKeys source(keys);
  console::Console con(source);
  outputs::ScreenDumper dumper(out, true);
  Watch watch;
  Paper paper;
  con.add_observer(&watch);
  con.add_observer(&dumper);
  con.set_printer_port(&paper);
  try {
    o.status = shell::run_program(con);
  } catch (const std::exception& e) {
    o.escaped = e.what();
  } catch (...) {
    o.escaped = "an exception of an unknown type";
  }
  o.out = out.str();
  o.printed = paper.printed;
  o.runaway = watch.runaway;
  return o;
}

bool letter_or_point(char c) {
  return c == '.' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// "inf" or "nan" in any case as a word of its own (a label such as
// "reser.inf." is part of a longer word).
bool shows_not_a_number(const std::string& row) {
  for (std::size_t i = 0; i + 3 <= row.size(); ++i) {
    std::string w = row.substr(i, 3);
    for (char& c : w) c = static_cast<char>(c | 0x20);
    if (w != "inf" && w != "nan") continue;
    const bool starts = i == 0 || !letter_or_point(row[i - 1]);
    const bool ends = i + 3 == row.size() || !letter_or_point(row[i + 3]);
    if (starts && ends) return true;
  }
  return false;
}

// The overflow form of the fixed field: "%" and a number.
bool shows_fixed_overflow(const std::string& row) {
  for (std::size_t i = 0; i + 1 < row.size(); ++i)
    if (row[i] == '%' &&
        (row[i + 1] == '-' || row[i + 1] == '.' || (row[i + 1] >= '0' && row[i + 1] <= '9')))
      return true;
  return false;
}

// Everything wrong with one session's screens; empty when it passed.
std::string faults(const soak::Plan& plan, const Outcome& o) {
  std::string f;
  if (!o.escaped.empty()) f += "an exception escaped the program: " + o.escaped + "\n";
  if (o.runaway) f += "more than " + std::to_string(kMaxWaits) + " questions and pauses\n";
  if (o.status != 0) f += "exit status " + std::to_string(o.status) + ", expected 0\n";
  for (const std::string& m : plan.expected)
    if (o.out.find(m) == std::string::npos) f += "planned refusal not shown: " + m + "\n";
  std::istringstream rows(o.out);
  std::string row;
  int dumps = 0, in_dump = 0;
  while (std::getline(rows, row)) {
    if (row.rfind("=== screen ", 0) == 0) {
      if (dumps > 0 && in_dump != console::kRows) f += "a dump without 25 rows\n";
      ++dumps;
      in_dump = 0;
      continue;
    }
    ++in_dump;
    int cells = 0;
    for (unsigned char c : row)
      if ((c & 0xC0) != 0x80) ++cells;
    if (cells > console::kCols) f += "row wider than 80 cells: " + row + "\n";
    if (row.rfind("Error", 0) == 0) f += "fatal error: " + row + "\n";
    if (shows_not_a_number(row)) f += "not a number shown: " + row + "\n";
    if (!plan.allows_fixed_overflow && shows_fixed_overflow(row))
      f += "overflowing fixed field: " + row + "\n";
  }
  if (dumps == 0)
    f += "no screen written\n";
  else if (in_dump != console::kRows)
    f += "a dump without 25 rows\n";
  return f;
}

int env_int(const char* name, int fallback) {
  const char* v = std::getenv(name);
  return v != nullptr && *v != '\0' ? std::atoi(v) : fallback;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = env_int("PRUMO_SOAK_RUNS", 600);
  std::uint64_t seed = static_cast<std::uint64_t>(env_int("PRUMO_SOAK_SEED", 1));
  long only = -1;
  std::string keep = ".";
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i];
    if (a == "--runs")
      runs = std::atoi(argv[i + 1]);
    else if (a == "--seed")
      seed = std::strtoull(argv[i + 1], nullptr, 10);
    else if (a == "--only")
      only = std::atol(argv[i + 1]);
    else if (a == "--keep")
      keep = argv[i + 1];
    else {
      std::cerr << "prumo_soak: unknown option " << a << "\n";
      return 2;
    }
  }
  for (int sig : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL, SIGALRM}) signal(sig, on_death);

  std::vector<int> choices;
  for (const shell::Module& m : shell::modules())
    if (soak::has_plan(m.number)) choices.push_back(m.number);

  struct Tally {
    int runs = 0, refusals = 0, restarts = 0, no_solution = 0, failed = 0;
  };
  std::map<std::string, Tally> tally;
  const auto start = std::chrono::steady_clock::now();
  int failures = 0;
  for (long k = (only >= 0 ? only : 0); k < (only >= 0 ? only + 1 : runs); ++k) {
    const int choice = choices[static_cast<std::size_t>(k) % choices.size()];
    soak::Rng rng(seed * 1000003u + static_cast<std::uint64_t>(k));
    const soak::Rng fresh = rng;
    soak::Plan plan = soak::make_plan(choice, rng);
    g_current = visible(plan.keys);
    g_have_current = 1;
    alarm(kWatchdogSeconds);
    Outcome o = run_session(plan.keys);
    Tally& t = tally[plan.module];
    // No bar fits the footing: it starts again from its material data, and
    // the plan types a second design, one that has a solution.
    const char kNoBar[] = "sem solucao....alterar parametros de calculo";
    if (plan.module == "sapil" && o.out.find(kNoBar) != std::string::npos) {
      ++t.restarts;
      if (only >= 0) std::cerr << "no bar fits the first design:\n" << visible(plan.keys);
      rng = fresh;
      plan = soak::make_sapil_plan(rng, 2);
      g_current = visible(plan.keys);
      o = run_session(plan.keys);
    } else if (o.out.find(kNoBar) != std::string::npos ||
               o.out.find("t/m2 nao atendida") != std::string::npos) {
      ++t.no_solution;
    }
    alarm(0);
    g_have_current = 0;
    ++t.runs;
    t.refusals += static_cast<int>(plan.expected.size());
    const std::string f = faults(plan, o);
    if (f.empty()) continue;
    ++t.failed;
    if (++failures <= 10) {
      const std::string path =
          keep + "/soak-" + std::to_string(seed) + "-" + std::to_string(k) + ".keys";
      std::ofstream(path, std::ios::binary) << plan.keys;
      std::cerr << "FAILED run " << k << " (" << plan.module << "), repeat with --seed " << seed
                << " --only " << k << "; keys in " << path << "\n"
                << f << "keys:\n"
                << visible(plan.keys);
      if (failures == 1) {
        // The last screens of the first failure show where it went wrong.
        const std::size_t at = o.out.size() > 4000 ? o.out.size() - 4000 : 0;
        std::cerr << "last screens:\n" << o.out.substr(at) << "\n";
      }
    }
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  for (const auto& [name, t] : tally)
    std::printf(
        "%-7s %5d runs, %4d refusals planned, %3d restarts after no bar, %3d without solution, %d "
        "failed\n",
        name.c_str(), t.runs, t.refusals, t.restarts, t.no_solution, t.failed);
  std::printf("soak: %d failed; %.1f s\n", failures, seconds);
  return failures == 0 ? 0 : 1;
}
