#include "wire.h"

#include <cctype>
#include <cstdio>

namespace platform::dde::wire {

namespace {

void Put16(std::vector<BYTE>& out, uint32_t v)
{
    out.push_back(static_cast<BYTE>(v));
    out.push_back(static_cast<BYTE>(v >> 8));
}

void Put32(std::vector<BYTE>& out, uint32_t v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

bool PutString(std::vector<BYTE>& out, const std::string& s)
{
    if (s.size() > kMaxString || s.find('\0') != std::string::npos)
        return false;
    Put16(out, static_cast<uint32_t>(s.size()));
    out.insert(out.end(), s.begin(), s.end());
    return true;
}

// Reads fields from one payload; every read checks what is left.
class Cursor {
public:
    Cursor(const BYTE* p, size_t n) : p_(p), n_(n) {}
    bool Get8(uint8_t& v)
    {
        if (n_ - at_ < 1) return false;
        v = p_[at_++];
        return true;
    }
    bool Get16(uint16_t& v)
    {
        if (n_ - at_ < 2) return false;
        v = static_cast<uint16_t>(p_[at_] | p_[at_ + 1] << 8);
        at_ += 2;
        return true;
    }
    bool Get32(uint32_t& v)
    {
        uint16_t lo = 0, hi = 0;
        if (n_ - at_ < 4 || !Get16(lo) || !Get16(hi)) return false;
        v = lo | static_cast<uint32_t>(hi) << 16;
        return true;
    }
    bool GetString(std::string& s)
    {
        uint16_t len = 0;
        if (!Get16(len) || len > kMaxString || n_ - at_ < len) return false;
        s.assign(reinterpret_cast<const char*>(p_ + at_), len);
        at_ += len;
        return s.find('\0') == std::string::npos;
    }
    bool GetData(std::vector<BYTE>& d)
    {
        uint32_t len = 0;
        if (!Get32(len) || n_ - at_ < len) return false;
        d.assign(p_ + at_, p_ + at_ + len);
        at_ += len;
        return true;
    }
    bool AtEnd() const { return at_ == n_; }

private:
    const BYTE* p_;
    size_t n_;
    size_t at_ = 0;
};

}  // namespace

std::vector<BYTE> Encode(const Message& m)
{
    std::vector<BYTE> out(4);
    out.push_back(static_cast<BYTE>(m.kind));
    Put32(out, m.sequence);
    bool ok = true;
    switch (m.kind) {
    case Kind::Connect:
        ok = PutString(out, m.service) && PutString(out, m.topic);
        break;
    case Kind::Execute:
        Put32(out, static_cast<uint32_t>(m.data.size()));
        out.insert(out.end(), m.data.begin(), m.data.end());
        break;
    case Kind::Request:
        Put16(out, m.format);
        ok = PutString(out, m.item);
        break;
    case Kind::ConnectReply:
        out.push_back(m.accepted ? 1 : 0);
        break;
    case Kind::Reply:
        Put16(out, m.status);
        Put16(out, m.format);
        Put32(out, static_cast<uint32_t>(m.data.size()));
        out.insert(out.end(), m.data.begin(), m.data.end());
        break;
    }
    if (!ok || out.size() - 4 > kMaxPayload)
        return {};
    uint32_t length = static_cast<uint32_t>(out.size() - 4);
    for (int i = 0; i < 4; ++i)
        out[static_cast<size_t>(i)] = static_cast<BYTE>(length >> (8 * i));
    return out;
}

std::optional<Message> Decode(const BYTE* payload, size_t size)
{
    Cursor c(payload, size);
    Message m;
    uint8_t kind = 0;
    if (!c.Get8(kind) || !c.Get32(m.sequence))
        return std::nullopt;
    m.kind = static_cast<Kind>(kind);
    bool ok = false;
    switch (m.kind) {
    case Kind::Connect:
        ok = c.GetString(m.service) && c.GetString(m.topic);
        break;
    case Kind::Execute:
        ok = c.GetData(m.data);
        break;
    case Kind::Request:
        ok = c.Get16(m.format) && c.GetString(m.item);
        break;
    case Kind::ConnectReply: {
        uint8_t accepted = 2;
        ok = c.Get8(accepted) && accepted <= 1;
        m.accepted = accepted == 1;
        break;
    }
    case Kind::Reply:
        ok = c.Get16(m.status) && c.Get16(m.format) && c.GetData(m.data);
        break;
    }
    if (!ok || !c.AtEnd())
        return std::nullopt;
    return m;
}

void FrameReader::Append(const BYTE* bytes, size_t size) { buffer_.insert(buffer_.end(), bytes, bytes + size); }

std::optional<Message> FrameReader::Next()
{
    if (broken_ || buffer_.size() < 4)
        return std::nullopt;
    uint32_t length = buffer_[0] | buffer_[1] << 8 | buffer_[2] << 16 | static_cast<uint32_t>(buffer_[3]) << 24;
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
