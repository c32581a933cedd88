#pragma once
// Where components and routine frames live: one slab pool per object size, filled front to back, so
// components of one class made one after another sit one after another in memory and a per-frame pass over
// them reads memory in order.
#include <cstddef>

namespace qh {

// Storage for one component of `size` bytes (suitably aligned for any ordinary type); never null.
void* AllocateComponentStorage(std::size_t size);
// Gives back storage from AllocateComponentStorage with the size it was asked for.
void FreeComponentStorage(void* storage, std::size_t size);

// The same for the frames of routines, in pools of their own: a routine started and finished every frame
// takes its frame from a free list instead of the heap.
void* AllocateRoutineFrame(std::size_t size);
void FreeRoutineFrame(void* frame, std::size_t size);

}  // namespace qh
