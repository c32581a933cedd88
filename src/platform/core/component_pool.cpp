#include "platform/core/component_pool.h"

#include <algorithm>
#include <memory>
#include <new>
#include <vector>

namespace qh {
namespace {

constexpr std::size_t kGrain = alignof(std::max_align_t);
// Larger components are rare (none of the engine's or the game's come near): they take the ordinary heap.
constexpr std::size_t kLargestPooled = 4096;
// A slab holds at least this many objects and at least this many bytes, so small classes do not pay a
// heap block per handful of objects.
constexpr std::size_t kSlabObjects = 64;
constexpr std::size_t kSlabBytes = 16 * 1024;

// The sanitizer build keeps every component on the ordinary heap, where a use after it is freed is caught.
// (gcc says so with __SANITIZE_ADDRESS__, clang with __has_feature.)
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

struct FreeSlot {
  FreeSlot* next;
};

class SizePool {
 public:
  explicit SizePool(std::size_t objectSize) : objectSize_(objectSize) {}

  void* Allocate() {
    // A freed slot is taken again first: a scene that spawns and destroys keeps its pool small.
    if (free_) {
      FreeSlot* s = free_;
      free_ = s->next;
      return s;
    }
    if (next_ == end_) Grow();
    std::byte* p = next_;
    next_ += objectSize_;
    return p;
  }
  void Free(void* p) { free_ = new (p) FreeSlot{free_}; }

 private:
  void Grow() {
    std::size_t count = std::max(kSlabObjects, kSlabBytes / objectSize_);
    slabs_.push_back(std::make_unique<std::byte[]>(count * objectSize_));
    next_ = slabs_.back().get();
    end_ = next_ + count * objectSize_;
  }

  std::size_t objectSize_;
  std::vector<std::unique_ptr<std::byte[]>> slabs_;
  std::byte* next_ = nullptr;
  std::byte* end_ = nullptr;
  FreeSlot* free_ = nullptr;
};

std::size_t GrainsOf(std::size_t size) {
  return (std::max(size, sizeof(FreeSlot)) + kGrain - 1) / kGrain;
}

// One pool per size, made on the first request of that size.
class SizePools {
 public:
  void* Allocate(std::size_t size) {
    if (!kPooled || size > kLargestPooled) return ::operator new(size);
    std::size_t grains = GrainsOf(size);
    std::unique_ptr<SizePool>& pool = pools_[grains];
    if (!pool) pool = std::make_unique<SizePool>(grains * kGrain);
    return pool->Allocate();
  }
  void Free(void* storage, std::size_t size) {
    if (!storage) return;
    if (!kPooled || size > kLargestPooled) {
      ::operator delete(storage);  // unsized: clang declares the sized form only with -fsized-deallocation
      return;
    }
    pools_[GrainsOf(size)]->Free(storage);
  }

 private:
  std::vector<std::unique_ptr<SizePool>> pools_ =
      std::vector<std::unique_ptr<SizePool>>(kLargestPooled / kGrain + 1);
};

// Never destroyed: a component of a static engine may be freed after every other static is gone. The engine
// runs on one thread, so the pools take no lock. Routine frames have pools of their own, so they never come
// between the components that a per-frame pass reads in a row.
SizePools& ComponentPools() {
  static auto* pools = new SizePools;
  return *pools;
}
SizePools& RoutineFramePools() {
  static auto* pools = new SizePools;
  return *pools;
}

}  // namespace

void* AllocateComponentStorage(std::size_t size) {
  return ComponentPools().Allocate(size);
}

void FreeComponentStorage(void* storage, std::size_t size) {
  ComponentPools().Free(storage, size);
}

void* AllocateRoutineFrame(std::size_t size) {
  return RoutineFramePools().Allocate(size);
}

void FreeRoutineFrame(void* frame, std::size_t size) {
  RoutineFramePools().Free(frame, size);
}

}  // namespace qh
