#include "temp_machine.h"

#include <objbase.h>
#include <shlobj.h>
#include <winbase.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

namespace fs = std::filesystem;
using platform::machine::testing::ReadHostFile;
using platform::machine::testing::TempMachine;

namespace {

constexpr int SW_SHOWNORMAL = 1;  // winuser.h is above this layer
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;
constexpr int SW_SHOWMINNOACTIVE = 7;
constexpr WORD VK_F5 = 0x74;

std::wstring Wide(const char* s)
{
    int n = MultiByteToWideChar(CP_ACP, 0, s, -1, nullptr, 0);
    std::wstring w(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_ACP, 0, s, -1, w.data(), n);
    w.resize(static_cast<size_t>(n - 1));
    return w;
}

struct Fields {
    const char* target;
    const char* arguments;
    const char* directory;
    const char* description;
    const char* icon;
    int iconIndex;
    WORD hotkey;
    int showCmd;
};

class ShellLinkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(CoInitialize(nullptr), S_OK);
        fs::create_directories(tm_.c() / "TIDEWICK");
        std::ofstream(tm_.c() / "TIDEWICK" / "TIDEWICK.EXE") << "MZ program";
    }
    void TearDown() override { CoUninitialize(); }

    // Writes a shortcut at a Windows path through the interfaces, as setup does.
    void Write(const Fields& f, const char* linkPath)
    {
        IShellLinkA* link = nullptr;
        ASSERT_EQ(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                   reinterpret_cast<void**>(&link)),
                  S_OK);
        link->SetPath(f.target);
        if (f.arguments)
            link->SetArguments(f.arguments);
        if (f.directory)
            link->SetWorkingDirectory(f.directory);
        if (f.description)
            link->SetDescription(f.description);
        if (f.icon)
            link->SetIconLocation(f.icon, f.iconIndex);
        link->SetHotkey(f.hotkey);
        link->SetShowCmd(f.showCmd);
        IPersistFile* file = nullptr;
        ASSERT_EQ(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)), S_OK);
        EXPECT_EQ(file->Save(Wide(linkPath).c_str(), TRUE), S_OK);
        EXPECT_EQ(file->Release(), 1u);
        EXPECT_EQ(link->Release(), 0u);
    }

    TempMachine tm_;
};

uint32_t Le(const std::string& bytes, size_t at, size_t n)
{
    uint32_t v = 0;
    for (size_t i = n; i-- > 0;)
        v = v << 8 | static_cast<uint8_t>(bytes[at + i]);
    return v;
}

std::string Output(const std::string& command)
{
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    if (!pipe)
        return out;
    std::array<char, 512> buffer;
    while (size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe.get()))
        out.append(buffer.data(), n);
    return out;
}

TEST_F(ShellLinkTest, AnIndependentReaderReadsEveryField)
{
    if (std::system("command -v lnkinfo >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "lnkinfo (liblnk-utils) is not installed";
    Write({"C:\\TIDEWICK\\TIDEWICK.EXE", "/S \"C:\\TIDEWICK\\MY CAL.TWK\"", "C:\\TIDEWICK", "Tidewick Calendars",
           "C:\\TIDEWICK\\TIDEWICK.EXE", 2, static_cast<WORD>(HOTKEYF_CONTROL << 8 | HOTKEYF_ALT << 8 | VK_F5),
           SW_SHOWMAXIMIZED},
          "C:\\TIDEWICK\\Tidewick.lnk");
    std::string out = Output("lnkinfo -c windows-1252 '" + (tm_.c() / "TIDEWICK" / "Tidewick.lnk").string() + "' 2>&1");
    for (const char* expected : {
             "Local path\t\t\t: C:\\TIDEWICK\\TIDEWICK.EXE",
             "Description\t\t\t: Tidewick Calendars",
             "Relative path\t\t\t: .\\TIDEWICK.EXE",
             "Working directory\t\t: C:\\TIDEWICK",
             "Command line arguments\t\t: /S \"C:\\TIDEWICK\\MY CAL.TWK\"",
             "Icon location\t\t\t: C:\\TIDEWICK\\TIDEWICK.EXE",
             "Icon index\t\t\t: 2",
         })
        EXPECT_NE(out.find(expected), std::string::npos) << expected << "\n" << out;
    // A shortcut in the Start Menu reaches its target by climbing out.
    fs::create_directories(tm_.c() / "WINDOWS" / "Start Menu" / "Programs" / "Tidewick");
    Write({"C:\\TIDEWICK\\TIDEWICK.EXE", nullptr, nullptr, nullptr, nullptr, 0, 0, SW_SHOWNORMAL},
          "C:\\WINDOWS\\Start Menu\\Programs\\Tidewick\\Tidewick.lnk");
    std::string deep = Output("lnkinfo '" +
                              (tm_.c() / "WINDOWS" / "Start Menu" / "Programs" / "Tidewick" / "Tidewick.lnk").string() +
                              "' 2>&1");
    EXPECT_NE(deep.find("Relative path\t\t\t: ..\\..\\..\\..\\TIDEWICK\\TIDEWICK.EXE"), std::string::npos) << deep;
    // lnkinfo 20181227 prints the file size in place of the show command and
    // hot key, so those are checked at their published header offsets.
    std::string bytes = ReadHostFile(tm_.c() / "TIDEWICK" / "Tidewick.lnk");
    ASSERT_GE(bytes.size(), 76u);
    EXPECT_EQ(Le(bytes, 0x3C, 4), static_cast<uint32_t>(SW_SHOWMAXIMIZED));
    EXPECT_EQ(Le(bytes, 0x40, 2), 0x0674u);
}

TEST_F(ShellLinkTest, LoadReadsBackWhatSaveWrote)
{
    const std::pair<int, int> shows[] = {
        {SW_SHOWNORMAL, SW_SHOWNORMAL},
        {SW_SHOWMINIMIZED, SW_SHOWMINNOACTIVE},  // a shortcut keeps minimised as this
        {SW_SHOWMINNOACTIVE, SW_SHOWMINNOACTIVE},
        {0, SW_SHOWNORMAL},
    };
    ASSERT_TRUE(SetCurrentDirectory("C:\\TIDEWICK"));
    for (const auto& [given, stored] : shows) {
        Write({"TIDEWICK.EXE", "/S", nullptr, "Scheduler", nullptr, 0, VK_F5, given}, "C:\\TIDEWICK\\Sched.lnk");
        IPersistFile* file = nullptr;
        ASSERT_EQ(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IPersistFile,
                                   reinterpret_cast<void**>(&file)),
                  S_OK);
        ASSERT_EQ(file->Load(Wide("C:\\TIDEWICK\\Sched.lnk").c_str(), STGM_READ), S_OK);
        IShellLinkA* link = nullptr;
        ASSERT_EQ(file->QueryInterface(IID_IShellLinkA, reinterpret_cast<void**>(&link)), S_OK);
        char text[MAX_PATH];
        int show = -1;
        WORD hotkey = 0;
        EXPECT_EQ(link->GetPath(text, sizeof text, nullptr, 0), S_OK);
        EXPECT_STREQ(text, "C:\\TIDEWICK\\TIDEWICK.EXE");  // made full from the default directory
        link->GetArguments(text, sizeof text);
        EXPECT_STREQ(text, "/S");
        link->GetDescription(text, sizeof text);
        EXPECT_STREQ(text, "Scheduler");
        link->GetShowCmd(&show);
        EXPECT_EQ(show, stored) << given;
        link->GetHotkey(&hotkey);
        EXPECT_EQ(hotkey, VK_F5);
        link->Release();
        file->Release();
    }
}

TEST_F(ShellLinkTest, RefusesWhatItCannotServe)
{
    void* object = reinterpret_cast<void*>(1);
    const IID unknownClass = {0x12345678, 0, 0, {0, 0, 0, 0, 0, 0, 0, 1}};
    EXPECT_EQ(CoCreateInstance(unknownClass, nullptr, CLSCTX_ALL, IID_IUnknown, &object), REGDB_E_CLASSNOTREG);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_ALL, unknownClass, &object), E_NOINTERFACE);
    IPersistFile* file = nullptr;
    ASSERT_EQ(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_ALL, IID_IPersistFile, reinterpret_cast<void**>(&file)),
              S_OK);
    // A file that is not a shortcut, and one that is not there.
    std::ofstream(tm_.c() / "TIDEWICK" / "NOTLINK.LNK") << "not a shortcut at all, but long enough to have a header"
                                                       << std::string(80, 'x');
    EXPECT_EQ(file->Load(Wide("C:\\TIDEWICK\\NOTLINK.LNK").c_str(), STGM_READ), STG_E_INVALIDHEADER);
    EXPECT_EQ(file->Load(Wide("C:\\TIDEWICK\\NONE.LNK").c_str(), STGM_READ), STG_E_FILENOTFOUND);
    EXPECT_EQ(file->Save(Wide("C:\\NODIR\\X.LNK").c_str(), TRUE), STG_E_WRITEFAULT);
    file->Release();
    CoUninitialize();
    EXPECT_EQ(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_ALL, IID_IUnknown, &object), CO_E_NOTINITIALIZED);
    CoInitialize(nullptr);  // for TearDown's
}
}  // namespace
