// Runs the whole program in-process on a key string, as `prumo --keys` does.
#pragma once

#include <string>
#include <vector>

#include "console/console.h"

namespace support {

struct ScriptResult {
  std::string out;      // the screen dumps, exactly as scripted mode writes them
  int status = 0;       // 0 normal end, 1 fatal error, 2 keys ran out
  std::string printed;  // every byte sent to the printer
};

// `observers` are attached after the screen dumper.
ScriptResult run_keys(const std::string& keys, bool dump_inputs = false,
                      const std::vector<console::Observer*>& observers = {});

// The rows (1 to 25) of the K-th dump in `out` (K from 1); empty if missing.
std::string dump_row(const std::string& out, int k, int row);

}  // namespace support
