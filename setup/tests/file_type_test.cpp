#include "destination.h"
#include "engine_testing.h"
#include "file_type.h"
#include "profile_tree.h"

#include <windows.h>

#include <cstdlib>

namespace {

using engine_testing::EngineTest;
using engine_testing::Quoted;
using engine_testing::RunScripted;

class FileTypeTest : public EngineTest {
protected:
    static void Default(const char* extension, const char* value)
    {
        HKEY h = NULL;
        ASSERT_EQ(ERROR_SUCCESS, RegCreateKey(HKEY_CLASSES_ROOT, extension, &h));
        if (value) RegSetValueEx(h, "", 0, REG_SZ, reinterpret_cast<const BYTE*>(value), static_cast<DWORD>(strlen(value) + 1));
        RegCloseKey(h);
    }
    static std::string DefaultOf(const char* extension)
    {
        HKEY h = HKEY_CLASSES_ROOT;
        if (*extension && RegOpenKeyEx(HKEY_CLASSES_ROOT, extension, 0, KEY_READ, &h) != ERROR_SUCCESS) return "(no key)";
        char value[100] = {};
        DWORD size = sizeof value, type = 0;
        LONG result = RegQueryValueEx(h, "", NULL, &type, reinterpret_cast<BYTE*>(value), &size);
        if (h != HKEY_CLASSES_ROOT) RegCloseKey(h);
        return result == ERROR_SUCCESS ? value : "(none)";
    }
};

TEST_F(FileTypeTest, OnlyExtensionsThatNoProgramOwnsAreTakenAndLogged)
{
    Default(".own", "Other.Picture");
    Default(".empty", "");
    Default(".bare", nullptr);
    CProfileSection section("mediatypes");
    const char* keys[][2] = {{"file1", ".new"}, {"FILE2", ".own"}, {"file3", ".empty"}, {"file5", ".bare"}, {"option", "1"}};
    for (auto& k : keys) {
        CProfileKey* key = new CProfileKey(k[0]);
        key->AddValue(k[1]);
        section.AddKey(key);
    }
    CFileTypeList list;
    list.SetShortName("TWPicture");
    // file4 is missing: without it the entry would write HKEY_CLASSES_ROOT's own default.
    list.BuildFromSection(section, 6);
    ASSERT_EQ(4, list.GetCount());
    list.RegisterSelected();
    list.CreateAll(*engine_->m_pLogPath);

    EXPECT_EQ("TWPicture", DefaultOf(".new"));
    EXPECT_EQ("Other.Picture", DefaultOf(".own"));
    EXPECT_EQ("TWPicture", DefaultOf(".empty"));
    EXPECT_EQ("TWPicture", DefaultOf(".bare"));
    EXPECT_EQ("(none)", DefaultOf(""));
    std::string log = ReadFile("drive_c/WINDOWS/twwin4.log");
    EXPECT_EQ("[Registry]\r\nHKEY_CLASSES_ROOT\\.new=x\r\n", log);
}

TEST_F(FileTypeTest, ScriptKeysAreReadWithTheirLimits)
{
    WriteFile("drive_c/SETUP/qm_setup.ini",
              "[mediatypes]\r\ncount=123456\r\nshortname=" + std::string(60, 's') + "\r\nlongname=Long name\r\n");
    CFileTypeList list;
    EXPECT_EQ(1234, list.ReadScriptKeys("C:\\SETUP\\qm_setup.ini"));
    EXPECT_EQ(std::string(49, 's'), static_cast<LPCTSTR>(list.GetShortName()));
    EXPECT_STREQ("Long name", list.GetLongName());
}

class SelfRegistrationTest : public FileTypeTest {
protected:
    SelfRegistrationTest()
    {
        CDestinationMap& d = *engine_->m_pDestinations;
        d.SetPath(5, "C:\\APP\\");
        d.SetPath(6, "C:\\APP\\FILTERS\\");
        d.SetPath(7, "C:\\APP\\IMAGE\\");
        for (auto [name, dir] : {std::pair{"asfltr.dll", "FILTERS/"}, {"imfltr.dll", "IMAGE/"}, {"imgservr.dll", ""},
                                 {"proxy.dll", ""}}) {
            std::filesystem::create_directories(Dir() / "drive_c/APP" / dir);
            std::filesystem::copy_file(std::filesystem::path(TW_SELFREG_DIR) / name, Dir() / "drive_c/APP" / dir / name);
        }
        ::setenv("TW_SELFREG_LOG", (Dir() / "calls").c_str(), 1);
        ::unsetenv("TW_SELFREG_FAIL");
    }
    ~SelfRegistrationTest() override
    {
        ::unsetenv("TW_SELFREG_LOG");
        ::unsetenv("TW_SELFREG_FAIL");
    }
    std::string Calls() const { return ReadFile("calls"); }
};

TEST_F(SelfRegistrationTest, ProxyIsUnregisteredBeforeItIsRegistered)
{
    EXPECT_TRUE(RegisterProductLibraries(*engine_->m_pDestinations));
    EXPECT_EQ("register asfltr\nregister imfltr\nregister imgservr\nunregister proxy\nregister proxy\n", Calls());
}

TEST_F(SelfRegistrationTest, AFailingRegistrationStopsTheChainWithItsMessage)
{
    ::setenv("TW_SELFREG_FAIL", "imfltr", 1);
    BOOL result = TRUE;
    RunScripted("wait message\nexpect-message " + Quoted("Register failed for a library") + "\nanswer OK\n",
                [&] { result = RegisterProductLibraries(*engine_->m_pDestinations); });
    EXPECT_FALSE(result);
    EXPECT_EQ("register asfltr\nregister imfltr\n", Calls());

    // The uninstaller's chain runs whatever happened at install, on the
    // libraries the log records in their destinations' folders.
    std::filesystem::remove(Dir() / "calls");
    const std::string records = "[groups]\r\nprogram=P|p|1|1|1\r\n[SharedDll]\r\nC:\\APP\\IMGSERVR.DLL=1\r\n[program]\r\n"
                                "proxy.dll=5|1|0\r\nimfltr.dll=7|1|0\r\n";
    WriteFile("drive_c/WINDOWS/twwin4.log", records + "asfltr.dll=6|1|0\r\n");
    UnregisterProductLibraries(*engine_->m_pDestinations, "C:\\WINDOWS\\twwin4.log");
    EXPECT_EQ("unregister proxy\nunregister imgservr\nunregister asfltr\nunregister imfltr\n", Calls());

    // A library the log puts elsewhere is not loaded, and the chain stops there.
    std::filesystem::remove(Dir() / "calls");
    WriteFile("drive_c/WINDOWS/twwin4.log", records + "asfltr.dll=5|1|0\r\n");
    UnregisterProductLibraries(*engine_->m_pDestinations, "C:\\WINDOWS\\twwin4.log");
    EXPECT_EQ("unregister proxy\nunregister imgservr\n", Calls());
}

TEST_F(SelfRegistrationTest, ALibraryThatCannotBeLoadedIsShownAndTheSetupGoesOn)
{
    std::filesystem::remove(Dir() / "drive_c/APP/imgservr.dll");
    BOOL result = TRUE;
    RunScripted("wait message\nexpect-message " + Quoted("Could not load the library!!!") + "\nexpect 0 " +
                    Quoted("C:\\APP\\imgservr.dll") + "\nanswer OK\n",
                [&] { result = RegisterProductLibraries(*engine_->m_pDestinations); });
    EXPECT_FALSE(result);
    EXPECT_EQ("register asfltr\nregister imfltr\n", Calls());
}

}  // namespace
