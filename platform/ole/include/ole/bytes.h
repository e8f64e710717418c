// The object protocol's forms: little-endian fields as the base layer reads
// and writes them, in byte strings, and blobs (a u32 length, then the bytes).
#pragma once

#include <base/bytes.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::ole {

class ByteWriter : public base::ByteWriter<std::string> {
public:
    void Blob(std::string_view b)
    {
        U32(static_cast<uint32_t>(b.size()));
        Bytes(b);
    }
};

class ByteReader : public base::ByteReader {
public:
    explicit ByteReader(std::string_view in) : base::ByteReader(in) {}
    // A u32 length no larger than limit, then that many bytes.
    std::optional<std::string_view> Blob(size_t limit)
    {
        auto n = U32();
        if (!n || *n > limit) return std::nullopt;
        return Text(*n);
    }
};

}  // namespace platform::ole
