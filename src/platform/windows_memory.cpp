// Memory for the large tables (platform/memory.h), on Windows: aligned
// blocks of ordinary pages. The system's large pages need a privilege
// ("lock pages in memory") that an ordinary user does not hold.
#include "platform/memory.h"

#include <malloc.h>

namespace platform {

void* allocate_large(std::size_t bytes) {
  return _aligned_malloc((bytes + kLargePage - 1) / kLargePage * kLargePage, kLargePage);
}

void free_large(void* block, std::size_t) { _aligned_free(block); }

}  // namespace platform
