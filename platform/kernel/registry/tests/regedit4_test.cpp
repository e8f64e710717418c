// The REGEDIT4 text form: what the files look like and that every value reads
// back as it was written.
#include "regedit4.h"

#include <gtest/gtest.h>

using namespace platform::kernel::registry;

namespace {

std::string Format(const RegistryKey& key, const std::string& name)
{
    std::string out;
    FormatRegedit4(key, name, true, out);
    return out;
}

TEST(Regedit4, WritesTheFormRegeditWrites)
{
    RegistryKey key;
    key.values = {
        {"", 1, std::string("default\0", 8)},
        {"Path \"q\"", 1, std::string("C:\\TW\\\0", 7)},
        {"Count", 4, std::string("\x0a\0\0\0", 4)},
        {"Flags", 3, std::string("\x01\xff", 2)},
        {"Expand", 2, std::string("%WINDIR%\0", 9)},
    };
    key.AddSubkey("Sub");
    EXPECT_EQ(Format(key, "HKEY_LOCAL_MACHINE\\SOFTWARE\\Tidewick"),
              "\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Tidewick]\r\n"
              "@=\"default\"\r\n"
              "\"Path \\\"q\\\"\"=\"C:\\\\TW\\\\\"\r\n"
              "\"Count\"=dword:0000000a\r\n"
              "\"Flags\"=hex:01,ff\r\n"
              "\"Expand\"=hex(2):25,57,49,4e,44,49,52,25,00\r\n"
              "\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Tidewick\\Sub]\r\n");
}

TEST(Regedit4, EveryValueReadsBackAsWritten)
{
    const RegistryValue kValues[] = {
        {"plain", 1, std::string("text\0", 5)},
        {"empty string", 1, std::string("\0", 1)},
        {"no final NUL", 1, "abc"},
        {"inner NUL", 1, std::string("a\0b\0", 4)},
        {"line break", 1, std::string("one\r\ntwo\0", 9)},
        {"backslash at end\\", 1, std::string("x\\\0", 3)},
        {"", 4, std::string("\xff\xff\xff\xff", 4)},
        {"short dword", 4, "\x01"},
        {"empty binary", 3, ""},
        {"long binary", 3, std::string(200, '\x5a')},
        {"multi", 7, std::string("a\0b\0\0", 5)},
        {"none", 0, "z"},
    };
    RegistryKey key;
    for (const RegistryValue& v : kValues) key.values.push_back(v);
    std::string text = Format(key, "HKEY_USERS\\.Default\\K");
    for (size_t pos = 0, end; (end = text.find("\r\n", pos)) != std::string::npos; pos = end + 2)
        EXPECT_LE(end - pos, 80u) << "line too long: " << text.substr(pos, end - pos);

    std::vector<Regedit4Key> keys = ParseRegedit4(text);
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].name, "HKEY_USERS\\.Default\\K");
    ASSERT_EQ(keys[0].values.size(), std::size(kValues));
    for (size_t i = 0; i < std::size(kValues); ++i) {
        SCOPED_TRACE(kValues[i].name);
        EXPECT_EQ(keys[0].values[i].name, kValues[i].name);
        EXPECT_EQ(keys[0].values[i].type, kValues[i].type);
        EXPECT_EQ(keys[0].values[i].data, kValues[i].data);
    }
}

TEST(Regedit4, ReadsWhatOtherProgramsWriteAndSkipsDamage)
{
    std::vector<Regedit4Key> keys = ParseRegedit4(
        "REGEDIT4\n\n"
        "[-HKEY_LOCAL_MACHINE\\Gone]\n"
        "[HKEY_LOCAL_MACHINE\\A]\n"
        "  @ = \"d\"  \n"
        "\"x\"=-\n"
        "\"bad\"=dword:xyz\n"
        "\"unterminated=1\n"
        "\"bin\"=hex:01,\\\n"
        "     02,03\n"
        "; a comment\n"
        "\"big\"=DWORD:0000FFFF\n"
        "[HKEY_LOCAL_MACHINE\\B]");
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].name, "HKEY_LOCAL_MACHINE\\A");
    ASSERT_EQ(keys[0].values.size(), 2u);
    EXPECT_EQ(keys[0].values[0].name, "");
    EXPECT_EQ(keys[0].values[0].data, std::string("d\0", 2));
    EXPECT_EQ(keys[0].values[1].name, "bin");
    EXPECT_EQ(keys[0].values[1].data, "\x01\x02\x03");
    EXPECT_EQ(keys[1].name, "HKEY_LOCAL_MACHINE\\B");
}

}  // namespace
