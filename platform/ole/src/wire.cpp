#include <ole/wire.h>

#include <ole/bytes.h>

namespace platform::ole {

namespace {
bool KnownOp(uint8_t op)
{
    return (op >= static_cast<uint8_t>(Op::Create) && op <= static_cast<uint8_t>(Op::Release)) ||
           op == static_cast<uint8_t>(Op::Reply) || op == static_cast<uint8_t>(Op::Notice);
}
}  // namespace

std::optional<uint32_t> Message::U32(size_t field) const
{
    if (field >= fields.size() || fields[field].size() != 4) return std::nullopt;
    return ByteReader(fields[field]).U32();
}

std::optional<int32_t> Message::I32(size_t field) const
{
    auto v = U32(field);
    if (!v) return std::nullopt;
    return static_cast<int32_t>(*v);
}

std::string U32Field(uint32_t value)
{
    ByteWriter w;
    w.U32(value);
    return w.Take();
}

std::string I32Field(int32_t value) { return U32Field(static_cast<uint32_t>(value)); }

std::string EncodeFrame(const Message& message)
{
    ByteWriter body;
    body.U8(static_cast<uint8_t>(message.op));
    body.U32(message.call);
    body.U32(message.object);
    body.U16(static_cast<uint16_t>(message.fields.size()));
    for (const std::string& field : message.fields) body.Blob(field);
    ByteWriter frame;
    frame.Blob(body.Data());
    return frame.Take();
}

std::optional<Message> DecodeBody(std::string_view body)
{
    ByteReader r(body);
    auto op = r.U8();
    auto call = r.U32();
    auto object = r.U32();
    auto count = r.U16();
    if (!op || !call || !object || !count || !KnownOp(*op) || *count > kMaxFields) return std::nullopt;
    Message m;
    m.op = static_cast<Op>(*op);
    m.call = *call;
    m.object = *object;
    for (uint16_t i = 0; i < *count; ++i) {
        auto field = r.Blob(r.Left());
        if (!field) return std::nullopt;
        m.fields.emplace_back(*field);
    }
    if (!r.AtEnd()) return std::nullopt;
    return m;
}

FrameReader::Status FrameReader::Next(Message* message)
{
    ByteReader r(buffer_);
    auto length = r.U32();
    if (!length) return Status::NeedMore;
    if (*length > kMaxBody) return Status::Malformed;
    if (r.Left() < *length) return Status::NeedMore;
    auto decoded = DecodeBody(std::string_view(buffer_).substr(4, *length));
    if (!decoded) return Status::Malformed;
    buffer_.erase(0, 4 + static_cast<size_t>(*length));
    *message = std::move(*decoded);
    return Status::Frame;
}

}  // namespace platform::ole
