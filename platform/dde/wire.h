// The wire form of a DDE conversation between two processes of a machine.
//
// A server listens on a local socket DIR/dde/NAME, NAME being the service
// name in upper case with every byte but A-Z and 0-9 written as %XX. A
// client connects there and the two exchange frames:
//
//   frame   = length:u32 payload            (length = bytes of payload, 5..kMaxPayload)
//   payload = kind:u8 sequence:u32 fields
//   string  = length:u16 bytes              (at most kMaxString bytes, no NUL)
//   data    = length:u32 bytes
//
//   kind  fields                              sent by
//   0x01  service:string topic:string         client: asks for a conversation
//   0x02  data                                client: execute
//   0x03  format:u16 item:string              client: request
//   0x81  accepted:u8                         server: answer to 0x01
//   0x82  status:u16 format:u16 data          server: answer to 0x02 or 0x03
//
// All numbers little-endian. A reply carries the sequence number of the
// frame it answers, so that a late answer to a transaction that timed out is
// recognised and dropped. Status is DDE_FACK for a done command, 0 for one
// refused, DDE_FBUSY for a busy server. Anything else (unknown kind, lengths
// that overrun the frame, bytes left over) is a broken frame and ends the
// connection.
#pragma once

#include <windef.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform::dde::wire {

constexpr uint32_t kMaxPayload = 1u << 20;
constexpr size_t kMaxString = 255;

enum class Kind : uint8_t {
    Connect = 0x01,
    Execute = 0x02,
    Request = 0x03,
    ConnectReply = 0x81,
    Reply = 0x82,
};

struct Message {
    Kind kind = Kind::Connect;
    uint32_t sequence = 0;
    std::string service, topic;  // Connect
    std::string item;            // Request
    uint16_t format = 0;         // Request, Reply
    uint16_t status = 0;         // Reply
    bool accepted = false;       // ConnectReply
    std::vector<BYTE> data;      // Execute, Reply
};

// The whole frame, length word included. Strings longer than kMaxString are
// not encodable: the result is empty.
std::vector<BYTE> Encode(const Message& message);
// One payload (without its length word); nothing when it is broken.
std::optional<Message> Decode(const BYTE* payload, size_t size);

// Collects bytes from a stream and hands out whole payloads.
class FrameReader {
public:
    void Append(const BYTE* bytes, size_t size);
    // The next whole payload, decoded; nothing while incomplete. Broken()
    // turns true, for good, on a bad length or a payload Decode refuses.
    std::optional<Message> Next();
    bool Broken() const { return broken_; }

private:
    std::vector<BYTE> buffer_;
    bool broken_ = false;
};

// The socket file name of a service (see above).
std::string SocketName(const std::string& service);

}  // namespace platform::dde::wire
