// A private state pointer kept inside a caller-allocated record at a fixed
// offset, and the size of the store's blocks. Every record, page and file of
// the store is read and written through the little-endian helpers of
// base/bytes.h, never by casting structs.
#pragma once

#include <base/bytes.h>

#include <cstdint>
#include <cstring>

namespace platform::recstore {

// The record may sit at any alignment, so the pointer is copied, never cast.
template <class T>
T* StateAt(const void* record, int offset)
{
    T* state;
    std::memcpy(&state, static_cast<const uint8_t*>(record) + offset, sizeof state);
    return state;
}
template <class T>
void SetStateAt(void* record, int offset, T* state)
{
    std::memcpy(static_cast<uint8_t*>(record) + offset, &state, sizeof state);
}

constexpr uint32_t kPageSize = 4096;

}  // namespace platform::recstore
