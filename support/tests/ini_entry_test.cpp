#include "ini_entry.h"
#include "support_testing.h"

#include <winprofile.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class IniEntry : public support_testing::MachineTest {
protected:
    static constexpr const char* kProfile = "C:\\SETUP\\SETUP.INI";

    // Every key of a section, as the setup's readers walk it.
    std::vector<std::string> Walk(CIniSection& section, std::vector<std::string>* values = nullptr) {
        std::vector<std::string> keys;
        CIniValue v("", "", "", TRUE, TRUE);
        std::string last;
        for (BOOL more = section.GetFirstKey(v); more; more = section.GetNextKey(v)) {
            keys.push_back(std::string(v.GetKey()));
            EXPECT_EQ(std::string(v.GetValue()), last);  // handed out unread
            v.Read();
            last = v.GetValue();
            if (values) values->push_back(std::string(v.GetValue()));
        }
        return keys;
    }
};

TEST_F(IniEntry, SectionKeysComeOutInTheOrderOfTheFile) {
    WriteFile("drive_c/SETUP/SETUP.INI",
              "[destinations]\r\n1=?1?|C:\\TW\r\n-2=Windows\r\nzeta=last\r\n[empty]\r\n[groups]\r\nprogram=1\r\n");
    CIniSection section("destinations");
    section.m_file = kProfile;
    std::vector<std::string> values;
    EXPECT_EQ(Walk(section, &values), (std::vector<std::string>{"1", "-2", "zeta"}));
    EXPECT_EQ(values, (std::vector<std::string>{"?1?|C:\\TW", "Windows", "last"}));

    // After the end, and for sections without keys, nothing is handed out.
    CIniValue untouched("kept", "s", "k", FALSE, FALSE);
    EXPECT_FALSE(section.GetNextKey(untouched));
    EXPECT_STREQ(untouched.GetKey(), "k");
    for (const char* name : {"empty", "missing"}) {
        CIniSection none(name);
        none.m_file = kProfile;
        EXPECT_FALSE(none.GetFirstKey(untouched)) << name;
        EXPECT_FALSE(none.GetNextKey(untouched)) << name;
    }
    CIniSection fresh("destinations");
    fresh.m_file = kProfile;
    EXPECT_FALSE(fresh.GetNextKey(untouched));  // before GetFirstKey
    EXPECT_STREQ(untouched.GetValue(), "kept");
}

TEST_F(IniEntry, LongKeyListsDoubleTheBuffer) {
    // 40 names of 9 bytes with their zero bytes: 360 bytes, more than the
    // first 256-byte buffer; 120 names need two doublings.
    for (int count : {40, 120}) {
        std::string ini = "[files]\r\n";
        std::vector<std::string> expected;
        for (int i = 0; i < count; ++i) {
            char key[16];
            std::snprintf(key, sizeof key, "FILE%04d", i);
            expected.push_back(key);
            ini += std::string(key) + "=x\r\n";
        }
        WriteFile("drive_c/SETUP/SETUP.INI", ini);
        CIniSection section("files");
        section.m_file = kProfile;
        EXPECT_EQ(Walk(section), expected) << count;
    }
}

TEST_F(IniEntry, ReadingValues) {
    WriteFile("drive_c/SETUP/SETUP.INI", "[s]\r\nkey=value\r\nlong=" + std::string(300, 'L') + "\r\nempty=\r\n");
    struct Case {
        const char* initial;
        const char* key;
        BOOL read;
        const char* value;
    } cases[] = {
        {"", "key", TRUE, "value"},
        {"0", "missing", TRUE, "0"},  // a missing key keeps the value and answers by it
        {"", "missing", FALSE, ""},
        {"default", "empty", FALSE, ""},
    };
    for (const Case& c : cases) {
        CIniValue v(c.initial, "s", c.key, TRUE, FALSE);
        v.SetFile(kProfile);
        EXPECT_EQ(v.Read(), c.read) << c.key;
        EXPECT_STREQ(v.GetValue(), c.value) << c.key;
        EXPECT_FALSE(v.IsModified());
    }
    CIniValue cut("", "s", "long", TRUE, FALSE);
    cut.SetFile(kProfile);
    EXPECT_TRUE(cut.Read());
    EXPECT_EQ(cut.GetValue().GetLength(), 254);
}

TEST_F(IniEntry, ReadNowNeedsSectionAndKey) {
    // The application's profile file, in the Windows directory.
    const CString profile = AppProfileFileName();
    EXPECT_STREQ(profile, CString(app_.m_pszProfileName));
    WriteFile("drive_c/WINDOWS/" + std::string(profile), "[s]\r\nk=from the profile\r\n");

    CIniValue now("default", "s", "k", FALSE, TRUE);
    EXPECT_STREQ(now.GetValue(), "from the profile");
    EXPECT_STREQ(now.GetFile(), profile);
    CIniValue noKey("default", "s", "", FALSE, TRUE);
    EXPECT_STREQ(noKey.GetValue(), "default");
    EXPECT_FALSE(noKey.ReadIfReady());
    CIniValue notNow("default", "s", "k", FALSE, FALSE);
    EXPECT_STREQ(notNow.GetValue(), "default");
    EXPECT_FALSE(notNow.ReadIfReady());
}

TEST_F(IniEntry, WritingAndTheWriteBackSwitch) {
    std::filesystem::create_directories(C() / "SETUP");
    {
        CIniValue v("new text", "log", "key", TRUE, FALSE);
        v.SetFile("C:\\SETUP\\LOG.INI");
        EXPECT_TRUE(v.IsModified());
        EXPECT_TRUE(v.Write());
    }
    char text[64];
    GetPrivateProfileString("log", "key", "", text, sizeof text, "C:\\SETUP\\LOG.INI");
    EXPECT_STREQ(text, "new text");

    // Destroying a changed value writes nothing while the switch is off...
    {
        CIniValue v("changed", "log", "other", TRUE, FALSE);
        v.SetFile("C:\\SETUP\\LOG.INI");
    }
    EXPECT_EQ(GetPrivateProfileString("log", "other", "", text, sizeof text, "C:\\SETUP\\LOG.INI"), 0u);
    // ...and writes it back when it is on and auto-write is set.
    ASSERT_FALSE(CIniEntry::s_bWriteBack);
    CIniEntry::s_bWriteBack = TRUE;
    {
        CIniValue v("changed", "log", "other", TRUE, FALSE);
        v.SetFile("C:\\SETUP\\LOG.INI");
        CIniValue quiet("quiet", "log", "third", FALSE, FALSE);
        quiet.SetFile("C:\\SETUP\\LOG.INI");
    }
    CIniEntry::s_bWriteBack = FALSE;
    GetPrivateProfileString("log", "other", "", text, sizeof text, "C:\\SETUP\\LOG.INI");
    EXPECT_STREQ(text, "changed");
    EXPECT_EQ(GetPrivateProfileString("log", "third", "", text, sizeof text, "C:\\SETUP\\LOG.INI"), 0u);
}

}  // namespace
