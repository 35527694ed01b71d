// Storage for the tables that grow with a structure's size (the band of a
// balcony beam of a million nodes holds some 130 MB): taken from the system
// in whole 2 MB pages where it grants them, so that filling such a table
// costs a few dozen page faults instead of tens of thousands. Smaller tables
// come from the ordinary allocator.
#pragma once

#include <cstddef>
#include <memory>
#include <new>

#include "platform/memory.h"

namespace console {

template <class T>
struct LargeTableAllocator {
  using value_type = T;
  // Tables of two large pages or more come from the large pages.
  static constexpr std::size_t kLeast = 2 * platform::kLargePage;

  LargeTableAllocator() = default;
  template <class U>
  LargeTableAllocator(const LargeTableAllocator<U>&) {}  // NOLINT: rebinding

  T* allocate(std::size_t n) {
    const std::size_t bytes = n * sizeof(T);
    if (bytes < kLeast) return std::allocator<T>().allocate(n);
    void* p = platform::allocate_large(bytes);
    if (p == nullptr) throw std::bad_alloc();
    return static_cast<T*>(p);
  }
  void deallocate(T* p, std::size_t n) {
    if (n * sizeof(T) < kLeast) std::allocator<T>().deallocate(p, n);
    else platform::free_large(p, n * sizeof(T));
  }
  template <class U>
  bool operator==(const LargeTableAllocator<U>&) const { return true; }
};

}  // namespace console
