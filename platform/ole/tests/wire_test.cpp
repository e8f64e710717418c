// The wire form and the storage form refuse every malformed input whole.
#include <gtest/gtest.h>

#include <ole/storage.h>
#include <ole/wire.h>

namespace {

using namespace platform::ole;

Message Sample()
{
    Message m;
    m.op = Op::GetData;
    m.call = 7;
    m.object = 3;
    m.fields = {U32Field(1), std::string("a\0b", 3)};
    return m;
}

TEST(OleWire, FrameRoundTripsAndArrivesInPieces)
{
    const std::string frame = EncodeFrame(Sample()) + EncodeFrame(Sample());
    FrameReader reader;
    Message m;
    for (size_t i = 0; i < frame.size() / 2 - 1; ++i) {
        reader.Feed(frame.substr(i, 1));
        EXPECT_EQ(reader.Next(&m), FrameReader::Status::NeedMore) << i;
    }
    reader.Feed(frame.substr(frame.size() / 2 - 1));
    for (int n = 0; n < 2; ++n) {
        ASSERT_EQ(reader.Next(&m), FrameReader::Status::Frame);
        EXPECT_EQ(m.op, Op::GetData);
        EXPECT_EQ(m.call, 7u);
        EXPECT_EQ(m.object, 3u);
        ASSERT_EQ(m.fields.size(), 2u);
        EXPECT_EQ(m.U32(0), 1u);
        EXPECT_EQ(m.fields[1], std::string("a\0b", 3));
        EXPECT_FALSE(m.U32(1)) << "a field of three bytes is no number";
    }
    EXPECT_EQ(reader.Next(&m), FrameReader::Status::NeedMore);
}

TEST(OleWire, MalformedBodiesAreRefused)
{
    const std::string good = EncodeFrame(Sample()).substr(4);
    ASSERT_TRUE(DecodeBody(good));
    struct Case {
        const char* why;
        std::string body;
    } cases[] = {
        {"empty", ""},
        {"unknown op", std::string(1, '\x55') + good.substr(1)},
        {"cut inside a field", good.substr(0, good.size() - 1)},
        {"bytes after the last field", good + "x"},
        {"field length past the end", good.substr(0, 11) + std::string("\x02\0\xff\xff\xff\x7f", 6)},
        {"too many fields", good.substr(0, 9) + std::string("\x11\0", 2)},
    };
    for (const Case& c : cases) EXPECT_FALSE(DecodeBody(c.body)) << c.why;

    FrameReader huge;
    huge.Feed(std::string("\xff\xff\xff\x7f", 4));
    Message m;
    EXPECT_EQ(huge.Next(&m), FrameReader::Status::Malformed) << "a length above the limit is never waited for";
}

TEST(OleStorage, RoundTripAndDamage)
{
    Storage s;
    ASSERT_TRUE(s.SetStream("CONTENTS", std::string("\0\1\2", 3)));
    ASSERT_TRUE(s.SetStream("Kind", "embedded"));
    EXPECT_FALSE(s.SetStream("", "x"));
    EXPECT_FALSE(s.SetStream(std::string(256, 'n'), "x"));
    const std::string bytes = s.Serialize();
    auto back = Storage::Parse(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Streams(), s.Streams());

    std::string duplicate = "TWOLESTG" + std::string("\x02\0\0\0", 4);
    for (int i = 0; i < 2; ++i) duplicate += std::string("\x01\0" "a" "\x00\0\0\0", 7);
    const std::string cases[] = {
        bytes.substr(0, bytes.size() - 1),  // cut
        bytes + "x",                        // trailing
        "TWOLESTX" + bytes.substr(8),       // magic
        "TWOLESTG" + std::string("\xff\xff\0\0", 4),  // count above the limit
        "TWOLESTG" + std::string("\x01\0\0\0\0\0", 6),  // empty name
        duplicate,
    };
    for (const std::string& c : cases) EXPECT_FALSE(Storage::Parse(c)) << testing::PrintToString(c);
}

}  // namespace
