// Bounds-checked little-endian reads from a byte span: the one way the layer's
// format readers (the .res stream, version blocks, PE and ELF files) look at bytes.
#pragma once

#include <windef.h>

#include <cstdint>
#include <optional>
#include <span>

namespace platform::resources {

class ByteView {
public:
    ByteView() = default;
    explicit ByteView(std::span<const BYTE> bytes) : bytes_(bytes) {}

    size_t Size() const { return bytes_.size(); }
    std::span<const BYTE> Bytes() const { return bytes_; }

    // Whether [offset, offset + length) lies inside, without overflow.
    bool Has(uint64_t offset, uint64_t length) const
    {
        return offset <= bytes_.size() && length <= bytes_.size() - offset;
    }
    std::optional<uint8_t> U8(uint64_t offset) const
    {
        if (!Has(offset, 1)) return std::nullopt;
        return bytes_[offset];
    }
    std::optional<uint16_t> U16(uint64_t offset) const
    {
        if (!Has(offset, 2)) return std::nullopt;
        return static_cast<uint16_t>(bytes_[offset] | bytes_[offset + 1] << 8);
    }
    std::optional<uint32_t> U32(uint64_t offset) const
    {
        if (!Has(offset, 4)) return std::nullopt;
        return static_cast<uint32_t>(bytes_[offset]) | static_cast<uint32_t>(bytes_[offset + 1]) << 8 |
               static_cast<uint32_t>(bytes_[offset + 2]) << 16 | static_cast<uint32_t>(bytes_[offset + 3]) << 24;
    }
    std::optional<uint64_t> U64(uint64_t offset) const
    {
        auto low = U32(offset), high = U32(offset + 4);
        if (!low || !high) return std::nullopt;
        return static_cast<uint64_t>(*high) << 32 | *low;
    }
    // [offset, offset + length), or nothing when it does not fit.
    std::optional<std::span<const BYTE>> Sub(uint64_t offset, uint64_t length) const
    {
        if (!Has(offset, length)) return std::nullopt;
        return bytes_.subspan(offset, length);
    }

private:
    std::span<const BYTE> bytes_;
};

inline constexpr uint64_t AlignUp4(uint64_t value) { return (value + 3) & ~uint64_t{3}; }

}  // namespace platform::resources
