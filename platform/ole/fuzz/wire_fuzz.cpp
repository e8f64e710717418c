// Frames and storages from a peer are never trusted: whatever the bytes,
// decoding ends without reading past them, and what decodes encodes back
// (a storage in its own order: streams are kept by name, whatever order a
// writer used).
#include <ole/storage.h>
#include <ole/wire.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace platform::ole;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    FrameReader reader;
    reader.Feed(bytes);
    Message m;
    while (reader.Next(&m) == FrameReader::Status::Frame) {
        const std::string again = EncodeFrame(m);
        if (!DecodeBody(std::string_view(again).substr(4))) std::abort();
    }
    if (auto storage = Storage::Parse(bytes)) {
        const std::string written = storage->Serialize();
        auto again = Storage::Parse(written);
        if (!again || again->Serialize() != written) std::abort();
    }
    return 0;
}
