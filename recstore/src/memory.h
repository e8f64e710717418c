// The library's allocator: zero-filled blocks with a small header in front, and
// a process-wide emergency pool that serves small blocks when the heap is out.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform::recstore {

constexpr size_t kEmergencyPoolSize = 32000;

void* Allocate(size_t size, bool mayUsePool);
void Release(void* block);
// Reserves the pool once per process; true when it exists afterwards.
bool ReserveEmergencyPool();
// For tests: bytes of the pool handed out so far (0 when there is no pool).
size_t EmergencyPoolUsed();
// For tests: carves a block from the pool as a failed heap allocation would.
void* AllocateFromPool(size_t size);

}  // namespace platform::recstore
