#include "fixture_ids.h"
#include "temp_machine.h"

#include <winresource.h>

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

TEST(LoadString, ConvertsToADoubleByteCodePageWithoutSplittingCharacters)
{
    platform::machine::testing::TempMachine japanese({.codePage = 932});
    EXPECT_EQ(Load(IDS_JAPANESE), "\x93\xFA\x96\x7B\x8C\xEA");
    EXPECT_EQ(Load(IDS_JAPANESE, 4), "\x93\xFA");  // half of the second character would fit
    EXPECT_EQ(Load(IDS_JAPANESE, 5), "\x93\xFA\x96\x7B");
    EXPECT_EQ(Load(IDS_LATIN).substr(0, 4), "caf?");  // no form in 932
}

}  // namespace
