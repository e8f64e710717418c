#include "wire.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform::dde::wire;

namespace {

std::vector<BYTE> Bytes(std::initializer_list<int> list)
{
    std::vector<BYTE> out;
    for (int b : list) out.push_back(static_cast<BYTE>(b));
    return out;
}

Message Make(Kind kind, uint32_t sequence)
{
    Message m;
    m.kind = kind;
    m.sequence = sequence;
    return m;
}

}  // namespace

TEST(DdeWire, EveryKindSurvivesTheRoundTrip)
{
    Message connect = Make(Kind::Connect, 7);
    connect.service = connect.topic = "PROGMAN";
    Message execute = Make(Kind::Execute, 8);
    execute.data = {'[', 'x', ']', 0};
    Message request = Make(Kind::Request, 9);
    request.format = 1;
    request.item = "Progman";
    Message accepted = Make(Kind::ConnectReply, 0);
    accepted.accepted = true;
    Message reply = Make(Kind::Reply, 9);
    reply.status = 0x8000;
    reply.format = 1;
    reply.data = {'A', '\r', '\n', 0};
    for (const Message& m : {connect, execute, request, accepted, reply}) {
        std::vector<BYTE> frame = Encode(m);
        ASSERT_GT(frame.size(), 4u);
        FrameReader reader;
        // A byte at a time: a frame is taken only once it is whole.
        for (size_t i = 0; i + 1 < frame.size(); ++i) {
            reader.Append(&frame[i], 1);
            ASSERT_FALSE(reader.Next().has_value());
        }
        reader.Append(&frame.back(), 1);
        auto back = reader.Next();
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->kind, m.kind);
        EXPECT_EQ(back->sequence, m.sequence);
        EXPECT_EQ(back->service, m.service);
        EXPECT_EQ(back->topic, m.topic);
        EXPECT_EQ(back->item, m.item);
        EXPECT_EQ(back->format, m.format);
        EXPECT_EQ(back->status, m.status);
        EXPECT_EQ(back->accepted, m.accepted);
        EXPECT_EQ(back->data, m.data);
    }
}

TEST(DdeWire, BrokenPayloadsAreRefused)
{
    const struct {
        const char* what;
        std::vector<BYTE> payload;
    } cases[] = {
        {"empty", {}},
        {"no sequence", Bytes({0x02, 1, 0})},
        {"unknown kind", Bytes({0x05, 0, 0, 0, 0})},
        {"string runs past the end", Bytes({0x01, 0, 0, 0, 0, 9, 0, 'A', 'B'})},
        {"second string missing", Bytes({0x01, 0, 0, 0, 0, 1, 0, 'A'})},
        {"NUL in a string", Bytes({0x03, 0, 0, 0, 0, 1, 0, 2, 0, 'A', 0})},
        {"data longer than the frame", Bytes({0x02, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 'x'})},
        {"bytes left over", Bytes({0x81, 0, 0, 0, 0, 1, 0})},
        {"accepted neither 0 nor 1", Bytes({0x81, 0, 0, 0, 0, 2})},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(Decode(c.payload.data(), c.payload.size()).has_value()) << c.what;

    std::vector<BYTE> longString(4 + 1 + 4 + 2 + 256, 'A');
    longString[4] = 0x03;
    longString[9] = 0;
    longString[10] = 1;  // 256 bytes: one more than a string may have
    EXPECT_FALSE(Decode(longString.data() + 4, longString.size() - 4).has_value());
}

TEST(DdeWire, ABadLengthWordBreaksTheStreamForGood)
{
    for (uint32_t length : {0u, 4u, kMaxPayload + 1}) {
        FrameReader reader;
        std::vector<BYTE> word = Bytes({int(length & 0xFF), int(length >> 8 & 0xFF), int(length >> 16 & 0xFF),
                                        int(length >> 24)});
        reader.Append(word.data(), word.size());
        EXPECT_FALSE(reader.Next().has_value());
        EXPECT_TRUE(reader.Broken()) << length;
        std::vector<BYTE> good = Encode(Make(Kind::ConnectReply, 1));
        reader.Append(good.data(), good.size());
        EXPECT_FALSE(reader.Next().has_value());
    }
    // A string too long to send is not encoded at all.
    Message tooLong = Make(Kind::Connect, 1);
    tooLong.service = std::string(256, 'S');
    EXPECT_TRUE(Encode(tooLong).empty());
}

TEST(DdeWire, SocketNamesIgnoreCaseAndEscapeTheRest)
{
    EXPECT_EQ(SocketName("progman"), "PROGMAN");
    EXPECT_EQ(SocketName("PROGMAN"), "PROGMAN");
    EXPECT_EQ(SocketName("../x y"), "%2E%2E%2FX%20Y");
}
