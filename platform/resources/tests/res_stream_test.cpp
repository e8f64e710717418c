#include <base/bytes.h>
#include <resources/res_stream.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::resources::ParseResStream;
using platform::resources::ResId;
using Bytes = std::vector<BYTE>;

using Writer = platform::base::ByteWriter<Bytes>;

void PutId(Writer& out, const std::u16string& name, uint16_t id)
{
    if (name.empty()) { out.U16(0xFFFF); out.U16(id); return; }
    for (char16_t c : name) out.U16(c);
    out.U16(0);
}
void Pad(Writer& out) { while (out.Size() % 4) out.U8(0); }

// One entry as windres writes it.
Bytes Entry(const std::u16string& type, uint16_t typeId, const std::u16string& name, uint16_t nameId,
            uint16_t language, const std::string& data)
{
    Writer names;
    PutId(names, type, typeId);
    PutId(names, name, nameId);
    Pad(names);
    Writer out;
    out.U32(static_cast<uint32_t>(data.size()));
    out.U32(static_cast<uint32_t>(8 + names.Size() + 16));
    out.Bytes(names.Data());
    out.U32(0);
    out.U16(0x1030);
    out.U16(language);
    out.U32(0);
    out.U32(0);
    out.Bytes(data);
    Pad(out);
    return out.Take();
}

Bytes Stream(std::initializer_list<Bytes> entries)
{
    Bytes out = Entry(u"", 0, u"", 0, 0, "");
    for (const Bytes& e : entries) out.insert(out.end(), e.begin(), e.end());
    return out;
}

TEST(ResStream, ReadsIdsNamesLanguagesAndData)
{
    Bytes stream = Stream({Entry(u"", 10, u"Logo", 0, 0x409, "xyz"), Entry(u"MyType", 0, u"", 7, 0x407, "")});
    auto result = ParseResStream(stream);
    ASSERT_TRUE(result.Ok()) << result.error;
    ASSERT_EQ(result.entries.size(), 2u);  // the leading marker is no resource
    const auto& first = result.entries[0];
    EXPECT_EQ(first.type, ResId(10));
    EXPECT_EQ(first.name, ResId(u"LOGO"));
    EXPECT_EQ(first.language, 0x409);
    EXPECT_EQ(std::string(first.data.begin(), first.data.end()), "xyz");
    EXPECT_EQ(result.entries[1].type, ResId(u"mytype"));
    EXPECT_EQ(result.entries[1].name, ResId(7));
    EXPECT_TRUE(result.entries[1].data.empty());
}

TEST(ResStream, DamagedInputIsAnErrorWithTheEntriesBeforeIt)
{
    const Bytes good = Stream({Entry(u"", 10, u"", 1, 0, "abcd")});
    auto damaged = [&](auto change) { Bytes b = good; change(b); return b; };
    const size_t e = 32;  // the entry after the marker
    struct Case { const char* what; Bytes bytes; size_t entriesRead; } cases[] = {
        {"header cut short", Bytes(good.begin(), good.begin() + e + 6), 0},
        {"data past the end", damaged([&](Bytes& b) { b[e] = 5; }), 0},
        {"huge data size", damaged([&](Bytes& b) { b[e + 3] = 0xFF; }), 0},
        {"header size below the minimum", damaged([&](Bytes& b) { b[e + 4] = 28; }), 0},
        {"header size past the end", damaged([&](Bytes& b) { b[e + 4] = 0xF0; }), 0},
        {"header size zero", damaged([&](Bytes& b) { b[e + 4] = 0; }), 0},
        {"name without terminator", damaged([&](Bytes& b) {
             // type "ABCDEFGHIJ..." filling the whole header
             for (size_t i = e + 8; i < e + 32; i += 2) { b[i] = 'A'; b[i + 1] = 0; }
         }), 0},
        {"data cut short", Bytes(good.begin(), good.end() - 2), 0},
        {"garbage after the entries", damaged([&](Bytes& b) { b.insert(b.end(), {1, 0, 0, 0}); }), 1},
        {"zeros after the entries", damaged([&](Bytes& b) { b.insert(b.end(), 8, 0); }), 1},
    };
    for (const auto& c : cases) {
        auto result = ParseResStream(c.bytes);
        EXPECT_FALSE(result.Ok()) << c.what;
        EXPECT_EQ(result.entries.size(), c.entriesRead) << c.what;
    }
}

TEST(ResStream, PaddingOfALinkedSectionIsAllowedWhenAsked)
{
    Bytes stream = Stream({Entry(u"", 10, u"", 1, 0, "abc")});
    stream.insert(stream.end(), 20, 0);
    EXPECT_TRUE(ParseResStream(stream, {.allowTrailingZeros = true}).Ok());
    stream.push_back(1);
    EXPECT_FALSE(ParseResStream(stream, {.allowTrailingZeros = true}).Ok());
    // A last entry without its padding is whole.
    Bytes unpadded = Stream({Entry(u"", 10, u"", 1, 0, "abc")});
    unpadded.pop_back();
    EXPECT_TRUE(ParseResStream(unpadded).Ok());
}

TEST(ResId, TakesTheFormsTheApiGives)
{
    EXPECT_EQ(ResId::FromApi(MAKEINTRESOURCE(42)), ResId(42));
    EXPECT_EQ(ResId::FromApi("#42"), ResId(42));
    EXPECT_EQ(ResId::FromApi("#65536"), ResId(u"#65536"));
    EXPECT_EQ(ResId::FromApi("#"), ResId(u"#"));
    EXPECT_EQ(ResId::FromApi("caf\xE9"), ResId(u"CAF\u00C9"));  // Latin-1 letters fold too
    EXPECT_LT(ResId(65535), ResId(u"A"));
}

}  // namespace
