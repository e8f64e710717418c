#include "fixture_ids.h"

#include <winresource.h>

#include <winbase.h>
#include <winerror.h>

#include <resources/module_table.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string Bytes(HMODULE module, HRSRC found)
{
    HGLOBAL loaded = LoadResource(module, found);
    if (!loaded) return "<not loaded>";
    auto* data = static_cast<const char*>(LockResource(loaded));
    return std::string(data, SizeofResource(module, found));
}

TEST(FindResource, FindsACustomTypeByIdAndByNumberString)
{
    for (auto [name, type] : {std::pair<LPCSTR, LPCSTR>{MAKEINTRESOURCE(IDR_BLOB), "CUSTOMTYPE"}, {"#1000", "customtype"}}) {
        HRSRC found = FindResource(nullptr, name, type);
        ASSERT_NE(found, nullptr) << type;
        EXPECT_EQ(Bytes(nullptr, found), std::string("abc\x34\x12", 5));
    }
}

TEST(FindResource, BitmapsAreTheirFilesWithoutTheFileHeader)
{
    HRSRC found = FindResource(nullptr, MAKEINTRESOURCE(IDB_SQUARE), RT_BITMAP);
    ASSERT_NE(found, nullptr);
    std::string bytes = Bytes(nullptr, found);
    ASSERT_EQ(bytes.size(), 40u + 16u);  // BITMAPINFOHEADER and two padded rows
    auto byte = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    EXPECT_EQ(byte(0), 40);              // biSize
    EXPECT_EQ(byte(4), 2);               // biWidth
    EXPECT_EQ(byte(14), 24);             // biBitCount
    EXPECT_EQ(byte(40 + 2), 255);        // bottom-left pixel is red
}

TEST(FindResource, MatchesStringNamesWithoutRegardToCase)
{
    for (const char* name : {"SplashInfo", "SPLASHINFO", "splashinfo"}) {
        HRSRC found = FindResource(nullptr, name, "CustomType");
        ASSERT_NE(found, nullptr) << name;
        EXPECT_EQ(Bytes(nullptr, found), "named");
    }
    EXPECT_EQ(FindResource(nullptr, "SplashInf", "CUSTOMTYPE"), nullptr);
    EXPECT_EQ(FindResource(nullptr, "SplashInfo", RT_RCDATA), nullptr);
    EXPECT_EQ(FindResource(nullptr, MAKEINTRESOURCE(IDR_BLOB), RT_RCDATA), nullptr);
    EXPECT_EQ(FindResource(nullptr, "#1000x", "CUSTOMTYPE"), nullptr);  // a name, not an id
    EXPECT_EQ(FindResource(nullptr, nullptr, "CUSTOMTYPE"), nullptr);
}

TEST(FindResource, PicksTheNeutralOrEnglishLanguage)
{
    LPCSTR name = MAKEINTRESOURCE(IDR_TWO_LANGUAGES);
    EXPECT_EQ(Bytes(nullptr, FindResource(nullptr, name, RT_RCDATA)), "english");
}

TEST(FindResource, HandlesOfOtherModulesAreRefused)
{
    HRSRC found = FindResource(nullptr, MAKEINTRESOURCE(IDR_BLOB), "CUSTOMTYPE");
    HMODULE unknown = reinterpret_cast<HMODULE>(0x1000);
    EXPECT_EQ(FindResource(unknown, MAKEINTRESOURCE(IDR_BLOB), "CUSTOMTYPE"), nullptr);
    EXPECT_EQ(LoadResource(unknown, found), nullptr);
    EXPECT_EQ(SizeofResource(unknown, found), 0u);
    int notAnEntry = 0;
    EXPECT_EQ(LoadResource(nullptr, reinterpret_cast<HRSRC>(&notAnEntry)), nullptr);
}

TEST(FindResource, FailuresSayWhatWasMissing)
{
    struct Case { HMODULE module; LPCSTR type; LPCSTR name; DWORD error; } cases[] = {
        {reinterpret_cast<HMODULE>(0x1000), RT_RCDATA, MAKEINTRESOURCE(IDR_TWO_LANGUAGES), ERROR_RESOURCE_DATA_NOT_FOUND},
        {nullptr, "NOSUCHTYPE", MAKEINTRESOURCE(IDR_TWO_LANGUAGES), ERROR_RESOURCE_TYPE_NOT_FOUND},
        {nullptr, RT_RCDATA, MAKEINTRESOURCE(IDR_TWO_LANGUAGES + 1), ERROR_RESOURCE_NAME_NOT_FOUND},
    };
    for (const auto& c : cases) {
        SetLastError(0);
        EXPECT_EQ(FindResource(c.module, c.name, c.type), nullptr) << c.error;
        EXPECT_EQ(GetLastError(), c.error);
    }
}

BOOL CALLBACK Collect(HMODULE, LPCSTR, LPSTR name, LONG_PTR param)
{
    auto* names = reinterpret_cast<std::vector<std::string>*>(param);
    names->push_back(IS_INTRESOURCE(name) ? "#" + std::to_string(reinterpret_cast<ULONG_PTR>(name)) : std::string(name));
    return TRUE;
}

TEST(EnumResourceNames, ListsIdsInOrderThenNames)
{
    std::vector<std::string> names;
    EXPECT_TRUE(EnumResourceNames(nullptr, "CUSTOMTYPE", Collect, reinterpret_cast<LONG_PTR>(&names)));
    EXPECT_EQ(names, (std::vector<std::string>{"#1000", "SPLASHINFO"}));
    names.clear();
    EXPECT_TRUE(EnumResourceNames(nullptr, RT_STRING, Collect, reinterpret_cast<LONG_PTR>(&names)));
    // Blocks of 16: 1 holds ids 0..15 (in two languages, listed once), 2 holds
    // 16, 7 holds 100..104, 1537 holds 24576..24591, 4096 holds 65535.
    EXPECT_EQ(names, (std::vector<std::string>{"#1", "#2", "#7", "#1537", "#1729", "#4096"}));
    EXPECT_FALSE(EnumResourceNames(nullptr, "NOSUCHTYPE", Collect, reinterpret_cast<LONG_PTR>(&names)));
}

TEST(FindResourceData, GivesTheBytesByTypeAndName)
{
    auto data = platform::resources::FindResourceData(nullptr, "customtype", "splashinfo");
    ASSERT_TRUE(data);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(data->data()), data->size()), "named");
    EXPECT_FALSE(platform::resources::FindResourceData(nullptr, RT_BITMAP, "splashinfo"));
}

}  // namespace
