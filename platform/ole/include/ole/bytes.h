// Little-endian byte strings for the object protocol's forms: a writer that
// appends and a reader that never reads past its end.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::ole {

class ByteWriter {
public:
    void U8(uint8_t v) { out_.push_back(static_cast<char>(v)); }
    void U16(uint16_t v)
    {
        for (int i = 0; i < 2; ++i) U8(static_cast<uint8_t>(v >> (8 * i)));
    }
    void U32(uint32_t v)
    {
        for (int i = 0; i < 4; ++i) U8(static_cast<uint8_t>(v >> (8 * i)));
    }
    void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
    void Bytes(std::string_view b) { out_.append(b); }
    // A u32 length, then the bytes.
    void Blob(std::string_view b)
    {
        U32(static_cast<uint32_t>(b.size()));
        Bytes(b);
    }
    const std::string& Data() const { return out_; }
    std::string Take() { return std::move(out_); }

private:
    std::string out_;
};

class ByteReader {
public:
    explicit ByteReader(std::string_view in) : in_(in) {}
    std::optional<uint8_t> U8()
    {
        if (in_.size() - pos_ < 1) return std::nullopt;
        return static_cast<uint8_t>(in_[pos_++]);
    }
    std::optional<uint16_t> U16()
    {
        if (in_.size() - pos_ < 2) return std::nullopt;
        uint16_t v = 0;
        for (int i = 0; i < 2; ++i) v |= static_cast<uint16_t>(static_cast<uint8_t>(in_[pos_++]) << (8 * i));
        return v;
    }
    std::optional<uint32_t> U32()
    {
        if (in_.size() - pos_ < 4) return std::nullopt;
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(in_[pos_++])) << (8 * i);
        return v;
    }
    std::optional<int32_t> I32()
    {
        auto v = U32();
        if (!v) return std::nullopt;
        return static_cast<int32_t>(*v);
    }
    std::optional<std::string_view> Bytes(size_t n)
    {
        if (in_.size() - pos_ < n) return std::nullopt;
        auto v = in_.substr(pos_, n);
        pos_ += n;
        return v;
    }
    // A u32 length no larger than limit, then that many bytes.
    std::optional<std::string_view> Blob(size_t limit)
    {
        auto n = U32();
        if (!n || *n > limit) return std::nullopt;
        return Bytes(*n);
    }
    size_t Left() const { return in_.size() - pos_; }
    bool AtEnd() const { return pos_ == in_.size(); }

private:
    std::string_view in_;
    size_t pos_ = 0;
};

}  // namespace platform::ole
