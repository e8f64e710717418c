// The DDE wire reader over any byte stream: frames are taken whole or the
// stream is broken, never read past.
#include "../wire.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    platform::dde::wire::FrameReader reader;
    // Fed in two pieces, as a socket may split it.
    size_t half = size / 2;
    reader.Append(data, half);
    while (reader.Next()) {
    }
    reader.Append(data + half, size - half);
    while (auto message = reader.Next())
        platform::dde::wire::Encode(*message);
    return 0;
}
