#include "fixture_ids.h"

#include <winresource.h>

#include <resources/text_codec.h>

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Load(UINT id, int size = 256)
{
    std::string buffer(size, 'x');
    int n = LoadString(nullptr, id, buffer.data(), size);
    EXPECT_EQ(buffer[n], '\0');
    return buffer.substr(0, n);
}

TEST(LoadString, ReadsIdsOfEveryBlockInTheMachineCodePage)
{
    struct Case { UINT id; std::string text; } cases[] = {
        {IDS_FIRST, "First"},  // block 1 in the default language, not German
        {IDS_FIFTEEN, "Fifteen"},
        {IDS_SIXTEEN, "Sixteen"},
        {IDS_UNKNOWN_ERROR, "An unkown error occured."},
        {IDS_FILE_EXPLANATION, "An error occurred with one of the files used in this operation."},
        {IDS_UNKNOWN_METHOD, "Unknown compression method."},
        {IDS_CRC_EXPLANATION, "The archive file this application is extracting appears damaged (CRC Mismacth)."},
        {IDS_LAST, "Last"},
        {IDS_LATIN, "caf\xE9 \x97 \xA9"},  // Windows-1252
        {IDS_OUTSIDE, "?mega"},            // no form in 1252
        {IDS_CONTROL, "Line\r\nTwo\ttab"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Load(c.id), c.text) << c.id;
        EXPECT_EQ(LoadString(nullptr, c.id, std::string(300, ' ').data(), 300), static_cast<int>(c.text.size())) << c.id;
    }
}

TEST(LoadString, MissingStringsGiveZeroAndAnEmptyBuffer)
{
    // 2: in a block that exists; 17: a block of its own that does not; 103: empty in the script.
    for (UINT id : {2u, 17u, 24577u, UINT{IDS_EMPTY}, 65534u}) {
        char buffer[8] = "xxxxxxx";
        EXPECT_EQ(LoadString(nullptr, id, buffer, sizeof buffer), 0) << id;
        EXPECT_EQ(buffer[0], '\0') << id;
    }
}

TEST(LoadString, CutsToTheBufferAndRefusesNoBuffer)
{
    EXPECT_EQ(Load(IDS_UNKNOWN_ERROR, 6), "An un");
    EXPECT_EQ(Load(IDS_UNKNOWN_ERROR, 1), "");
    EXPECT_EQ(Load(IDS_FIRST, 6), "First");
    char buffer[4] = "abc";
    EXPECT_EQ(LoadString(nullptr, IDS_FIRST, buffer, 0), 0);
    EXPECT_EQ(buffer[0], 'a');  // nothing written into a buffer of no size
    EXPECT_EQ(LoadString(nullptr, IDS_FIRST, nullptr, 10), 0);
}

// A double-byte code page: the cut never splits a character.
std::string NarrowWide(std::u16string_view text)
{
    std::string out;
    for (char16_t c : text) {
        if (c < 0x80) out.push_back(static_cast<char>(c));
        else { out.push_back('\x82'); out.push_back('\xA0'); }
    }
    return out;
}

TEST(LoadString, UsesTheInstalledCodecAndCutsAtCharacterBoundaries)
{
    platform::resources::SetTextCodec({NarrowWide, nullptr});
    EXPECT_EQ(Load(IDS_LATIN), "caf\x82\xA0 \x82\xA0 \x82\xA0");
    EXPECT_EQ(Load(IDS_LATIN, 5), "caf");  // "caf" + half a character would be 4 bytes
    EXPECT_EQ(Load(IDS_LATIN, 6), "caf\x82\xA0");
    platform::resources::SetTextCodec({});
    EXPECT_EQ(Load(IDS_LATIN), "caf\xE9 \x97 \xA9");
}

}  // namespace
