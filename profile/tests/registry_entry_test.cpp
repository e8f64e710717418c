#include "profile_testing.h"
#include "registry_entry.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

class RegistryEntryTest : public ProfileTest {
protected:
    std::string log_ = Write("twwin4.log", "");

    static bool KeyExists(HKEY root, const char* path)
    {
        HKEY h = NULL;
        if (RegOpenKeyEx(root, path, 0, KEY_READ, &h) != ERROR_SUCCESS) return false;
        RegCloseKey(h);
        return true;
    }
    static void MakeKey(HKEY root, const char* path)
    {
        HKEY h = NULL;
        ASSERT_EQ(ERROR_SUCCESS, RegCreateKey(root, path, &h));
        RegCloseKey(h);
    }
    std::string LoggedKeys() const
    {
        char buffer[2000] = {};
        GetPrivateProfileString(REGISTRY_LOG_SECTION, NULL, "", buffer, sizeof buffer, log_.c_str());
        std::string keys;
        for (const char* p = buffer; *p; p += strlen(p) + 1) keys += std::string(p) + "|";
        return keys;
    }
    static CRegistryEntry* Entry(const char* key, const char* data, const char* option)
    {
        CRegistryEntry* entry = new CRegistryEntry;
        CProfileSection section = MakeSection({{"key", key}, {"name", "Value"}, {"data", data}, {"option", option}});
        entry->ReadFromSection(section);
        return entry;
    }
};

TEST_F(RegistryEntryTest, CreateAllLogsEachNewKeyParentFirstWithTheRootAsWritten)
{
    MakeKey(HKEY_LOCAL_MACHINE, "Software\\Old");
    CRegistryList list;
    list.AddEntry(Entry("hkey_local_machine\\Software\\\\New\\Deep", "text", "0"));
    list.AddEntry(Entry("HKEY_LOCAL_MACHINE\\Software\\Old", "#16", "2"));
    list.SelectByOption("2");
    list.CreateAll(log_.c_str());

    EXPECT_EQ("hkey_local_machine\\Software\\New|hkey_local_machine\\Software\\New\\Deep|", LoggedKeys());
    char value[20] = {};
    GetPrivateProfileString(REGISTRY_LOG_SECTION, "hkey_local_machine\\Software\\New", "", value, sizeof value,
                            log_.c_str());
    EXPECT_STREQ("x", value);

    HKEY h = NULL;
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyEx(HKEY_LOCAL_MACHINE, "Software\\New\\Deep", 0, KEY_READ, &h));
    char text[20] = {};
    DWORD type = 0, size = sizeof text;
    ASSERT_EQ(ERROR_SUCCESS, RegQueryValueEx(h, "Value", NULL, &type, reinterpret_cast<BYTE*>(text), &size));
    EXPECT_EQ(static_cast<DWORD>(REG_SZ), type);
    EXPECT_STREQ("text", text);
    RegCloseKey(h);

    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyEx(HKEY_LOCAL_MACHINE, "Software\\Old", 0, KEY_READ, &h));
    DWORD number = 0;
    size = sizeof number;
    ASSERT_EQ(ERROR_SUCCESS, RegQueryValueEx(h, "Value", NULL, &type, reinterpret_cast<BYTE*>(&number), &size));
    EXPECT_EQ(static_cast<DWORD>(REG_DWORD), type);
    EXPECT_EQ(16u, number);
    RegCloseKey(h);
}

TEST_F(RegistryEntryTest, DataTextsGiveTheirValueTypes)
{
    struct Case {
        const char* data;
        DWORD type;
        std::string bytes;
        const char* dataAfter;
    } cases[] = {
        {"#16", REG_DWORD, std::string("\x10\0\0\0", 4), "16"},
        {"#", REG_DWORD, std::string("\0\0\0\0", 4), ""},
        {"#-1", REG_DWORD, std::string("\xff\xff\xff\xff", 4), "-1"},
        {"16", REG_SZ, std::string("16\0", 3), "16"},
        {"", REG_SZ, std::string("\0", 1), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        CRegistryEntry entry;
        entry.Set("HKEY_CURRENT_USER\\Software\\Types", "v", c.data, "0", "", 0, KEY_ALL_ACCESS, NULL);
        ASSERT_EQ(ERROR_SUCCESS, entry.CreateKey(FALSE, ""));
        ASSERT_EQ(ERROR_SUCCESS, entry.SetValue());
        EXPECT_STREQ(c.dataAfter, entry.GetValueData());
        ASSERT_EQ(ERROR_SUCCESS, entry.QueryValue());
        EXPECT_EQ(c.type, entry.GetValueType());
        EXPECT_EQ(c.bytes, std::string(entry.GetValueData(), entry.GetValueData().GetLength()));
    }
}

TEST_F(RegistryEntryTest, SelectionFollowsTheOptionTexts)
{
    CRegistryList list;
    const char* options[] = {"0", "1", "2", "-1", "", "-99", "1 "};
    for (const char* option : options) list.AddEntry(Entry("HKEY_CURRENT_USER\\Software\\S", "", option));
    std::string selected;
    auto Selected = [&] {
        std::string s;
        for (POSITION pos = list.GetHeadPosition(); pos != NULL;) s += list.GetNextEntry(pos)->IsSelected() ? '1' : '0';
        return s;
    };
    list.SelectByOption("1");
    EXPECT_EQ("1100000", Selected());
    list.SelectByOption("2");
    EXPECT_EQ("1110000", Selected());
}

TEST_F(RegistryEntryTest, ASecondPathReplacesTheFirst)
{
    CRegistryEntry entry;
    entry.Set("HKEY_CURRENT_USER\\Software\\First\\Key", "", "", "0", "", 0, KEY_ALL_ACCESS, NULL);
    ASSERT_EQ(ERROR_SUCCESS, entry.CreateKey(FALSE, ""));
    entry.Set("HKEY_CURRENT_USER\\Software\\Second", "", "", "0", "", 0, KEY_ALL_ACCESS, NULL);
    EXPECT_EQ(3, entry.GetComponentCount());
    ASSERT_EQ(ERROR_SUCCESS, entry.CreateKey(TRUE, log_.c_str()));
    EXPECT_EQ("HKEY_CURRENT_USER\\Software\\Second|", LoggedKeys());
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, "Software\\Second\\Software"));
}

TEST_F(RegistryEntryTest, AnUnknownRootCreatesAndLogsNothing)
{
    CRegistryList list;
    list.AddEntry(Entry("HKCU\\Software\\Short", "x", "0"));
    list.SelectByOption("1");
    list.CreateAll(log_.c_str());
    EXPECT_EQ("", LoggedKeys());
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, "Software\\Short"));
}

TEST_F(RegistryEntryTest, DeleteMarkedKeysNeverDeletesAKeyOfAnotherPath)
{
    // With Missing absent, a walk that went on from Software would delete Software\B.
    MakeKey(HKEY_CURRENT_USER, "Software\\B");
    MakeKey(HKEY_CURRENT_USER, "Software\\Gone\\Leaf");
    CRegistryList list;
    list.AddEntry(Entry("HKEY_CURRENT_USER\\Software\\Missing\\B", "", "-1"));
    list.AddEntry(Entry("HKEY_CURRENT_USER\\Software\\Gone\\Leaf", "", "-1"));
    list.AddEntry(Entry("HKEY_CURRENT_USER\\Software\\B", "", "2"));
    list.DeleteMarkedKeys();
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, "Software\\B"));
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, "Software\\Gone\\Leaf"));
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, "Software\\Gone"));
}

TEST_F(RegistryEntryTest, RemoveLoggedKeysDeletesChildrenFirstAndKeepsForeignKeys)
{
    CRegistryList list;
    list.AddEntry(Entry("HKEY_CURRENT_USER\\Software\\A\\B", "v", "0"));
    list.AddEntry(Entry("HKEY_CURRENT_USER\\Software\\C\\D", "v", "0"));
    list.SelectByOption("1");
    list.CreateAll(log_.c_str());
    // Another program's key under C keeps C; a key removed meanwhile is not made again.
    MakeKey(HKEY_CURRENT_USER, "Software\\C\\Other");
    RegDeleteKey(HKEY_CURRENT_USER, "Software\\C\\D");

    CRegistryEntry remover;
    // A key the caller does not own stays, and so does its parent.
    remover.RemoveLoggedKeys(log_.c_str(), [](LPCTSTR lpszKey) { return CString(lpszKey).Find("\\A") < 0; });
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, "Software\\A\\B"));
    remover.RemoveLoggedKeys(log_.c_str(), [](LPCTSTR) { return TRUE; });
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, "Software\\A"));
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, "Software\\C\\D"));
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, "Software\\C\\Other"));
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, "Software"));
}

}  // namespace
