#include "mingw_fixture.h"

#include <base/bytes.h>
#include <version/version_block.h>
#include <version/version_source.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;
using platform::base::BytePatch;
using platform::base::ByteView;
using platform::version::ParseVersionResource;
using platform::version::PeVersionResource;
using platform::version::VersionResourceOf;

const char* const kScript = R"(
1 VERSIONINFO
FILEVERSION 1,2,3,4
BEGIN
    BLOCK "StringFileInfo"
    BEGIN
        BLOCK "040904E4"
        BEGIN
            VALUE "FileVersion", "1.2.3.4"
        END
    END
END
)";

uint32_t Get32(const Bytes& b, size_t at) { return ByteView(b).U32(at).value_or(0); }

// Where the linker put the headers and the resource tree of the fixture: the
// PE signature, the optional header, and the .rsrc section's raw data.
struct Layout {
    size_t pe = 0, optional = 0, sections = 0, rsrc = 0;
    explicit Layout(const Bytes& b)
    {
        pe = Get32(b, 0x3C);
        optional = pe + 24;
        sections = optional + (b[pe + 20] | b[pe + 21] << 8);
        for (size_t s = sections; s < sections + 40 * b[pe + 6]; s += 40)
            if (std::string(reinterpret_cast<const char*>(&b[s]), 5) == ".rsrc") rsrc = Get32(b, s + 20);
    }
};

TEST(VersionDamage, PeReaderRefusesDamagedImages)
{
    auto dir = fixture::MakeTempDir();
    const Bytes good = fixture::ReadFile(fixture::LinkDll(dir, "ver", kScript));
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(PeVersionResource(good));
    const Layout at(good);
    ASSERT_NE(at.rsrc, 0u);

    auto damaged = [&](std::function<void(Bytes&)> change) { Bytes b = good; change(b); return b; };
    auto cut = [&](size_t length) { return Bytes(good.begin(), good.begin() + length); };
    struct Case { const char* what; Bytes bytes; } cases[] = {
        {"empty", {}},
        {"MZ only", cut(2)},
        {"cut in the DOS header", cut(0x3E)},
        {"cut in the COFF header", cut(at.pe + 10)},
        {"cut in the optional header", cut(at.optional + 100)},
        {"cut in the section table", cut(at.sections + 20)},
        {"cut before the resources", cut(at.rsrc + 8)},
        {"PE offset past the end", damaged([](Bytes& b) { BytePatch(b).U32(0x3C, 0xFFFFFFF0); })},
        {"no PE signature", damaged([&](Bytes& b) { b[at.pe + 1] = 'X'; })},
        {"unknown optional header", damaged([&](Bytes& b) { BytePatch(b).U16(at.optional, 0x107); })},
        {"too few data directories", damaged([&](Bytes& b) { BytePatch(b).U32(at.optional + 108, 2); })},
        {"optional header too short for them", damaged([&](Bytes& b) { BytePatch(b).U16(at.pe + 20, 112); })},
        {"no sections", damaged([&](Bytes& b) { BytePatch(b).U16(at.pe + 6, 0); })},
        {"resource RVA in no section", damaged([&](Bytes& b) { BytePatch(b).U32(at.optional + 128, 0x7FFF0000); })},
        {"entry counts past the section", damaged([&](Bytes& b) { BytePatch(b).U16(at.rsrc + 14, 0xFFFF); BytePatch(b).U16(at.rsrc + 12, 0xFFFF); })},
        {"type entry is no directory", damaged([&](Bytes& b) { BytePatch(b).U32(at.rsrc + 20, Get32(b, at.rsrc + 20) & 0x7FFFFFFF); })},
        {"type directory points past the end", damaged([&](Bytes& b) { BytePatch(b).U32(at.rsrc + 20, 0x8FFFFFF0); })},
        {"type directory is the root again", damaged([&](Bytes& b) { BytePatch(b).U32(at.rsrc + 20, 0x80000000); })},
    };
    for (const auto& c : cases) EXPECT_FALSE(PeVersionResource(c.bytes)) << c.what;

    // The data entry: its size made huge, then its RVA sent outside the image.
    Layout layout(good);
    auto dataEntry = [&](const Bytes& b) {
        size_t name = at.rsrc + (Get32(b, at.rsrc + 20) & 0x7FFFFFFF);
        size_t language = at.rsrc + (Get32(b, name + 20) & 0x7FFFFFFF);
        return at.rsrc + Get32(b, language + 20);
    };
    size_t entry = dataEntry(good);
    EXPECT_FALSE(PeVersionResource(damaged([&](Bytes& b) { BytePatch(b).U32(entry + 4, 0xFFFFFFFF); })));
    EXPECT_FALSE(PeVersionResource(damaged([&](Bytes& b) { BytePatch(b).U32(entry, 0xFFFFFF00); })));
}

Bytes VersionBytes()
{
    auto dir = fixture::MakeTempDir();
    Bytes res = fixture::ReadFile(fixture::CompileRes(dir, "ver", kScript));
    std::filesystem::remove_all(dir);
    auto resource = VersionResourceOf(res);
    EXPECT_TRUE(resource);
    return resource ? Bytes(resource->begin(), resource->end()) : Bytes();
}

TEST(VersionDamage, BlockReaderRefusesDamagedRootsAndDropsDamagedChildren)
{
    const Bytes good = VersionBytes();
    ASSERT_TRUE(ParseVersionResource(good));
    auto damaged = [&](std::function<void(Bytes&)> change) { Bytes b = good; change(b); return b; };
    struct Case { const char* what; Bytes bytes; } refused[] = {
        {"empty", {}},
        {"root longer than the data", damaged([](Bytes& b) { BytePatch(b).U16(0, static_cast<uint16_t>(b.size() + 4)); })},
        {"root shorter than its header", damaged([](Bytes& b) { BytePatch(b).U16(0, 4); })},
        {"root key without terminator", damaged([](Bytes& b) { BytePatch(b).U16(0, 20); })},
        {"root of another name", damaged([](Bytes& b) { b[6] = 'W'; })},
    };
    for (const auto& c : refused) EXPECT_FALSE(ParseVersionResource(c.bytes)) << c.what;

    // StringFileInfo is the root's only child, after the 52-byte fixed part at 40.
    const size_t child = 40 + 52;
    auto root = ParseVersionResource(damaged([&](Bytes& b) { BytePatch(b).U16(child, 0xFFF0); }));
    ASSERT_TRUE(root);
    EXPECT_TRUE(root->children.empty());
    root = ParseVersionResource(damaged([&](Bytes& b) { BytePatch(b).U16(2, 0xFFFF); }));  // value length past the block
    ASSERT_TRUE(root);
    EXPECT_LE(root->value.size(), good.size());
}

}  // namespace
