// Memory in large pages (platform/memory.h): the pages of an aligned block
// are offered to the kernel's transparent huge pages.
#include "platform/memory.h"

#include <sys/mman.h>

#include <cstdlib>

namespace platform {

void* allocate_large(std::size_t bytes) {
  void* block = std::aligned_alloc(kLargePage, (bytes + kLargePage - 1) / kLargePage * kLargePage);
  if (block != nullptr) madvise(block, bytes, MADV_HUGEPAGE);  // a request only: without it, ordinary pages
  return block;
}

void free_large(void* block, std::size_t) { std::free(block); }

}  // namespace platform
