// Little-endian bytes, the one way the layer's formats and protocols are read
// and written: a view that reads at offsets, a reader that reads in turn, a
// writer that appends and a patch that writes at offsets. No read or write
// goes past the end of its bytes: a read that would gives nothing, a reader
// whose read fails stays where it was, and such a write writes nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform::base {

// The same fields at a place the caller has already bounded (inside a
// fixed-size page or record it checked): no check, for the paths that read
// and write every field of a page.
inline uint16_t LoadU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
inline int16_t LoadI16(const uint8_t* p) { return static_cast<int16_t>(LoadU16(p)); }
inline uint32_t LoadU32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}
inline void StoreU16(uint8_t* p, uint16_t v)
{
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}
inline void StoreU32(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// Reads at offsets from a span of bytes.
class ByteView {
public:
    ByteView() = default;
    explicit ByteView(std::span<const uint8_t> bytes) : bytes_(bytes) {}
    explicit ByteView(std::string_view bytes)
        : bytes_(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size())
    {
    }

    size_t Size() const { return bytes_.size(); }
    std::span<const uint8_t> Bytes() const { return bytes_; }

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
    std::optional<int32_t> I32(uint64_t offset) const
    {
        auto v = U32(offset);
        if (!v) return std::nullopt;
        return static_cast<int32_t>(*v);
    }
    std::optional<uint64_t> U64(uint64_t offset) const
    {
        auto low = U32(offset), high = U32(offset + 4);
        if (!low || !high) return std::nullopt;
        return static_cast<uint64_t>(*high) << 32 | *low;
    }
    // [offset, offset + length), or nothing when it does not fit.
    std::optional<std::span<const uint8_t>> Sub(uint64_t offset, uint64_t length) const
    {
        if (!Has(offset, length)) return std::nullopt;
        return bytes_.subspan(offset, length);
    }

private:
    std::span<const uint8_t> bytes_;
};

// Writes fields at offsets of bytes already laid out: a count filled in once
// it is known, a field a test damages. A write that does not fit writes
// nothing and gives false.
class BytePatch {
public:
    explicit BytePatch(std::span<uint8_t> bytes) : bytes_(bytes) {}

    bool U8(uint64_t offset, uint8_t v) { return Put(offset, v, 1); }
    bool U16(uint64_t offset, uint16_t v) { return Put(offset, v, 2); }
    bool U32(uint64_t offset, uint32_t v) { return Put(offset, v, 4); }

private:
    bool Put(uint64_t offset, uint32_t v, size_t length)
    {
        if (!ByteView(bytes_).Has(offset, length)) return false;
        for (size_t i = 0; i < length; ++i) bytes_[offset + i] = static_cast<uint8_t>(v >> (8 * i));
        return true;
    }

    std::span<uint8_t> bytes_;
};

// Reads fields one after the other.
class ByteReader {
public:
    explicit ByteReader(std::span<const uint8_t> bytes) : view_(bytes) {}
    explicit ByteReader(std::string_view bytes) : view_(bytes) {}

    std::optional<uint8_t> U8() { return Advance(view_.U8(at_), 1); }
    std::optional<uint16_t> U16() { return Advance(view_.U16(at_), 2); }
    std::optional<uint32_t> U32() { return Advance(view_.U32(at_), 4); }
    std::optional<int32_t> I32() { return Advance(view_.I32(at_), 4); }
    std::optional<std::span<const uint8_t>> Bytes(size_t length) { return Advance(view_.Sub(at_, length), length); }
    // The same bytes, as characters.
    std::optional<std::string_view> Text(size_t length)
    {
        auto bytes = Bytes(length);
        if (!bytes) return std::nullopt;
        return std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    }

    size_t Left() const { return view_.Size() - at_; }
    bool AtEnd() const { return at_ == view_.Size(); }

private:
    template <class T>
    std::optional<T> Advance(std::optional<T> value, size_t length)
    {
        if (value) at_ += length;
        return value;
    }

    ByteView view_;
    size_t at_ = 0;
};

// Appends fields to a byte string or a byte vector.
template <class Out>
class ByteWriter {
public:
    ByteWriter() = default;
    explicit ByteWriter(Out out) : out_(std::move(out)) {}

    void U8(uint8_t v) { out_.push_back(static_cast<typename Out::value_type>(v)); }
    void U16(uint16_t v)
    {
        U8(static_cast<uint8_t>(v));
        U8(static_cast<uint8_t>(v >> 8));
    }
    void U32(uint32_t v)
    {
        for (int i = 0; i < 4; ++i) U8(static_cast<uint8_t>(v >> (8 * i)));
    }
    void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
    void Bytes(std::span<const uint8_t> bytes)
    {
        for (uint8_t b : bytes) U8(b);
    }
    void Bytes(std::string_view bytes) { out_.insert(out_.end(), bytes.begin(), bytes.end()); }

    size_t Size() const { return out_.size(); }
    const Out& Data() const { return out_; }
    Out Take() { return std::move(out_); }

private:
    Out out_;
};

}  // namespace platform::base
