#include "wire.h"

#include <base/bytes.h>

#include <cctype>
#include <cstdio>

namespace platform::dde::wire {

namespace {

using Writer = platform::base::ByteWriter<std::vector<BYTE>>;

bool PutString(Writer& out, const std::string& s)
{
    if (s.size() > kMaxString || s.find('\0') != std::string::npos)
        return false;
    out.U16(static_cast<uint16_t>(s.size()));
    out.Bytes(s);
    return true;
}

void PutData(Writer& out, const std::vector<BYTE>& data)
{
    out.U32(static_cast<uint32_t>(data.size()));
    out.Bytes(data);
}

// A string: a u16 length of at most kMaxString, then the characters, no NUL among them.
std::optional<std::string> GetString(platform::base::ByteReader& in)
{
    auto length = in.U16();
    if (!length || *length > kMaxString)
        return std::nullopt;
    auto text = in.Text(*length);
    if (!text || text->find('\0') != std::string_view::npos)
        return std::nullopt;
    return std::string(*text);
}

// Data: a u32 length, then the bytes.
std::optional<std::vector<BYTE>> GetData(platform::base::ByteReader& in)
{
    auto length = in.U32();
    auto bytes = length ? in.Bytes(*length) : std::nullopt;
    if (!bytes)
        return std::nullopt;
    return std::vector<BYTE>(bytes->begin(), bytes->end());
}

// Stores a field read into its place; whether there was one.
template <class T, class U>
bool Into(std::optional<T> value, U& field)
{
    if (value)
        field = std::move(*value);
    return bool(value);
}

}  // namespace

std::vector<BYTE> Encode(const Message& m)
{
    // The length word first, filled in once the payload is known.
    Writer out(std::vector<BYTE>(4));
    out.U8(static_cast<uint8_t>(m.kind));
    out.U32(m.sequence);
    bool ok = true;
    switch (m.kind) {
    case Kind::Connect:
        ok = PutString(out, m.service) && PutString(out, m.topic);
        break;
    case Kind::Execute:
        PutData(out, m.data);
        break;
    case Kind::Request:
        out.U16(m.format);
        ok = PutString(out, m.item);
        break;
    case Kind::ConnectReply:
        out.U8(m.accepted ? 1 : 0);
        break;
    case Kind::Reply:
        out.U16(m.status);
        out.U16(m.format);
        PutData(out, m.data);
        break;
    }
    if (!ok || out.Size() - 4 > kMaxPayload)
        return {};
    std::vector<BYTE> frame = out.Take();
    uint32_t length = static_cast<uint32_t>(frame.size() - 4);
    for (int i = 0; i < 4; ++i)
        frame[static_cast<size_t>(i)] = static_cast<BYTE>(length >> (8 * i));
    return frame;
}

std::optional<Message> Decode(const BYTE* payload, size_t size)
{
    platform::base::ByteReader in(std::span<const BYTE>(payload, size));
    Message m;
    auto kind = in.U8();
    if (!kind || !Into(in.U32(), m.sequence))
        return std::nullopt;
    m.kind = static_cast<Kind>(*kind);
    bool ok = false;
    switch (m.kind) {
    case Kind::Connect:
        ok = Into(GetString(in), m.service) && Into(GetString(in), m.topic);
        break;
    case Kind::Execute:
        ok = Into(GetData(in), m.data);
        break;
    case Kind::Request:
        ok = Into(in.U16(), m.format) && Into(GetString(in), m.item);
        break;
    case Kind::ConnectReply: {
        auto accepted = in.U8();
        ok = accepted && *accepted <= 1;
        m.accepted = accepted == 1;
        break;
    }
    case Kind::Reply:
        ok = Into(in.U16(), m.status) && Into(in.U16(), m.format) && Into(GetData(in), m.data);
        break;
    }
    if (!ok || !in.AtEnd())
        return std::nullopt;
    return m;
}

void FrameReader::Append(const BYTE* bytes, size_t size) { buffer_.insert(buffer_.end(), bytes, bytes + size); }

std::optional<Message> FrameReader::Next()
{
    if (broken_ || buffer_.size() < 4)
        return std::nullopt;
    uint32_t length = *platform::base::ByteView(std::span<const BYTE>(buffer_)).U32(0);
    if (length < 5 || length > kMaxPayload) {
        broken_ = true;
        return std::nullopt;
    }
    if (buffer_.size() - 4 < length)
        return std::nullopt;
    auto message = Decode(buffer_.data() + 4, length);
    buffer_.erase(buffer_.begin(), buffer_.begin() + 4 + length);
    if (!message)
        broken_ = true;
    return message;
}

std::string SocketName(const std::string& service)
{
    std::string name;
    for (unsigned char ch : service) {
        if (std::isalnum(ch) && ch < 0x80) {
            name.push_back(static_cast<char>(std::toupper(ch)));
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", ch);
            name += hex;
        }
    }
    return name;
}

}  // namespace platform::dde::wire
