// Memory for the large tables, taken from the system in whole 2 MB pages
// where it grants them, so that filling a table of hundreds of megabytes
// costs a few dozen page faults instead of tens of thousands.
#pragma once

#include <cstddef>

namespace platform {

// The size of one large page.
inline constexpr std::size_t kLargePage = std::size_t{2} << 20;

// A block of at least `bytes` bytes aligned to a large page, backed by large
// pages where the system grants them (ordinary pages otherwise); nullptr
// when there is not that much memory.
void* allocate_large(std::size_t bytes);

// Gives back a block of allocate_large(bytes).
void free_large(void* block, std::size_t bytes);

}  // namespace platform
