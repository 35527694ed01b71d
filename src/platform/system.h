// Small services of the system: random bytes for secrets, the machine's
// name, the calendar time in UTC and in local time.
#pragma once

#include <cstddef>
#include <ctime>
#include <string>

namespace platform {

// Fills `size` bytes with random bytes fit for a secret (a key, a session
// name); false when the system has none to give.
bool random_bytes(void* buffer, std::size_t size);

// The machine's name on the network; empty when it has none.
std::string host_name();

// The calendar time `t` broken down in UTC, and in the local time zone (both
// safe to call from any thread).
std::tm utc_time(std::time_t t);
std::tm local_time(std::time_t t);

}  // namespace platform
