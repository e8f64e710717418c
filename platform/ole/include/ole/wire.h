// The object protocol's wire form between a container and a server, over a
// local stream socket. Every message is one frame:
//
//   u32  body length (at most kMaxBody)
//   body:
//     u8   op (Op below)
//     u32  call number (a reply carries its request's; 0 in a notice)
//     u32  object number (0 before an object exists)
//     u16  field count (at most kMaxFields)
//     per field: u32 length, then the bytes
//
// Nothing may follow the last field. Integers inside fields are u32/i32,
// little-endian; texts are bytes of the machine's code page.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::ole {

enum class Op : uint8_t {
    Create = 1,       // field: class id text          -> object
    BindLink = 2,     // fields: path, item name        -> object
    InitNew = 3,
    Load = 4,         // field: the object's storage
    Save = 5,         //                                -> field: storage
    GetData = 6,      // field: u32 clipboard format    -> field: the data
    GetExtent = 7,    // field: u32 aspect              -> fields: i32 cx, i32 cy (HIMETRIC)
    Draw = 8,         // fields: u32 aspect, i32 width, i32 height -> field: picture pixels
    DoVerb = 9,       // field: i32 verb
    SetHostNames = 10,// fields: container application, container document
    Advise = 11,      // notices for this object follow until Release
    Close = 12,
    Release = 13,
    Reply = 0x80,     // field 0: i32 HRESULT, then the answer's fields
    Notice = 0x90,    // field 0: u32 Notice kind
};

enum class NoticeKind : uint32_t { DataChange = 1, ViewChange = 2, Save = 3, Close = 4 };

struct Message {
    Op op = Op::Reply;
    uint32_t call = 0;
    uint32_t object = 0;
    std::vector<std::string> fields;

    std::optional<uint32_t> U32(size_t field) const;
    std::optional<int32_t> I32(size_t field) const;
};

std::string U32Field(uint32_t value);
std::string I32Field(int32_t value);

constexpr size_t kMaxBody = 32u << 20;
constexpr size_t kMaxFields = 16;

std::string EncodeFrame(const Message& message);

// Frames arrive in pieces: Feed appends bytes, Next takes a whole frame.
class FrameReader {
public:
    enum class Status { Frame, NeedMore, Malformed };
    void Feed(std::string_view bytes) { buffer_.append(bytes); }
    Status Next(Message* message);

private:
    std::string buffer_;
};

// The body of one frame (without its length), or nullopt when malformed:
// an unknown op, too many fields, a field past the end, bytes left over.
std::optional<Message> DecodeBody(std::string_view body);

}  // namespace platform::ole
