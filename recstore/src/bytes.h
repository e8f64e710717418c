// Little-endian field access on byte buffers: every record, page and file of the
// store is read and written through these, never by casting structs.
#pragma once

#include <cstdint>
#include <cstring>

namespace platform::recstore {

inline uint16_t Get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
inline int16_t GetI16(const uint8_t* p) { return static_cast<int16_t>(Get16(p)); }
inline uint32_t Get32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}
inline void Put16(uint8_t* p, uint16_t v)
{
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}
inline void Put32(uint8_t* p, uint32_t v)
{
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
    p[2] = static_cast<uint8_t>(v >> 16);
    p[3] = static_cast<uint8_t>(v >> 24);
}

// A private state pointer kept inside a caller-allocated record at a fixed
// offset; the record may sit at any alignment, so it is copied, never cast.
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
