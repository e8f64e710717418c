#include "media_fixture.h"

#include <kernel/program_start.h>
#include <setup_collections.h>
#include <setup_ids.h>
#include <copy_progress_page.h>
#include <program_manager_dde.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace fs = std::filesystem;
using platform::machine::testing::ReadHostFile;

const fs::path& SampleMedia()
{
    static const fs::path dir = [] {
        std::string pattern = (fs::temp_directory_path() / "tw-media-XXXXXX").string();
        fs::path made = ::mkdtemp(pattern.data());
        std::string command = std::string(TW_BIN_DIR) + "/tw-mkmedia '" + made.string() + "'";
        EXPECT_EQ(0, std::system(command.c_str()));
        return made;
    }();
    return dir;
}

std::vector<std::string>& StartedPrograms()
{
    static std::vector<std::string> started;
    return started;
}

namespace {

// The media stay for the other tests of the program and go with it.
struct MediaCleanup {
    ~MediaCleanup()
    {
        std::error_code ec;
        fs::remove_all(SampleMedia(), ec);
    }
};

}  // namespace

void MediaTest::SetUp()
{
    SampleMedia();
    // Made after the media's own static, so that at exit it runs while the
    // path is still there.
    static MediaCleanup cleanup;
    // No Program Manager answers on these machines: NT 3.51's road gives up soon.
    CProgramManagerDde::s_dwStartWait = 200;
    SetupTest::SetUp();
    // Nothing is started: the command lines are kept.
    platform::kernel::SetWinExecHook([](LPCSTR cmdLine, UINT) -> std::optional<UINT> {
        StartedPrograms().push_back(cmdLine);
        return 33;
    });
    CCopyProgressPage::s_pfnStartProgram = [](LPCTSTR, LPCTSTR lpszCommandLine) {
        StartedPrograms().push_back(lpszCommandLine);
    };
    StartedPrograms().clear();
}

void MediaTest::TearDown()
{
    platform::kernel::SetWinExecHook(nullptr);
    CCopyProgressPage::s_pfnStartProgram = &CCopyProgressPage::StartProgram;
    SetupTest::TearDown();
}

CSetupApp& MediaTest::StartWithMedia(const char* commandLine, platform::machine::WindowsVersion version, int nType)
{
    CSetupApp& app = Start(commandLine, version);
    fs::copy(SampleMedia() / "SETUP", Cdrom(), fs::copy_options::recursive);
    if (!app.m_bUninstall)
        PrepareFromMedia(app, nType);
    return app;
}

void MediaTest::PrepareFromMedia(CSetupApp& app, int nType)
{
    // The setup program's own file is installed too: a small one of its name.
    CPath self;
    self.SetToModuleFile();
    CString strName;
    self.GetFileName(strName);
    std::ofstream(Cdrom() / static_cast<LPCTSTR>(strName)) << "the setup program";

    app.SetSourceDir("D:\\SETUP\\");
    const char* profile = "D:\\SETUP\\install.ini";
    app.m_pDestinations->ReadFromProfile(profile);
    app.m_pGroups->ReadFromProfile(profile);
    app.m_pSources->ReadFromProfile(profile);
    app.m_pDiskettes->ReadFromProfile(profile);
    app.m_pDestinations->ResolveAll();
    app.SelectGroupsByType(nType);
    app.LoadSettingsFrom("D:\\SETUP\\qm_setup.ini");
    app.m_pRegistry->SelectByOption("2");
    app.m_pSharedDlls->SelectByOption("2");
}

std::string MediaTest::InstallWith(const std::string& script)
{
    return RunWith(script, [] { GoToPage(IDD_COPY_PROGRESS); });
}

CSetupApp& MediaTest::Restart(const char* commandLine)
{
    Discard();
    app_ = MakeApp();
    commandLine_ = commandLine;
    AfxWinInit(::GetModuleHandle(NULL), NULL, commandLine_.data(), SW_SHOWNORMAL);
    EXPECT_TRUE(app_->PrepareSetup());
    return *app_;
}

std::string MediaTest::UninstallWith(const std::string& script) { return UninstallWith("/U", script); }

std::string MediaTest::UninstallWith(const char* commandLine, const std::string& script)
{
    CSetupApp& app = Restart(commandLine);
    return RunWith(script, [&app] { app.StartUninstall(); });
}

std::string MediaTest::ReadC(const std::string& relative) const { return ReadHostFile(machine_->c() / relative); }

bool MediaTest::ExistsC(const std::string& relative) const { return fs::exists(machine_->c() / relative); }

std::map<std::string, std::string> MediaTest::Tree() const
{
    std::map<std::string, std::string> tree;
    for (const auto& entry : fs::recursive_directory_iterator(machine_->c())) {
        std::string relative = fs::relative(entry.path(), machine_->c()).string();
        tree[relative] = entry.is_directory() ? "<dir>" : ReadHostFile(entry.path());
    }
    return tree;
}

namespace {

// Key path -> its value lines.
std::map<std::string, std::string> RegistryKeys(const std::string& text)
{
    std::map<std::string, std::string> keys;
    std::istringstream in(text);
    std::string line, current;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line == "REGEDIT4") continue;
        if (line.front() == '[') {
            current = line.substr(1, line.size() - 2);
            keys[current];
        } else {
            keys[current] += line + "\n";
        }
    }
    return keys;
}

const char* const kEveryWindowsHas[] = {
    "HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes",
    "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs",
};

bool IsPrefixKey(const std::string& key, const std::string& of)
{
    return of == key || (of.size() > key.size() && of.compare(0, key.size(), key) == 0 && of[key.size()] == '\\');
}

}  // namespace

std::string RegistryDifferences(const std::string& after, const std::string& before)
{
    auto was = RegistryKeys(before), is = RegistryKeys(after);
    std::string out;
    for (const auto& [key, values] : is) {
        auto it = was.find(key);
        if (it != was.end() && it->second == values) continue;
        if (it == was.end() && values.empty()) {
            bool expected = false;
            for (const auto& [old, oldValues] : was) expected = expected || IsPrefixKey(key, old);
            for (const char* standard : kEveryWindowsHas) expected = expected || IsPrefixKey(key, standard);
            // The root of a user's hive, the current user's key.
            expected = expected || (key.rfind("HKEY_USERS\\", 0) == 0 && key.find('\\', 11) == std::string::npos);
            // An empty key directly under it that the setup had to make: the
            // uninstaller never deletes a key directly under a root.
            size_t user = key.find('\\', 11);
            expected = expected || (key.rfind("HKEY_USERS\\", 0) == 0 && user != std::string::npos &&
                                    key.find('\\', user + 1) == std::string::npos);
            if (expected) continue;
        }
        out += "+ [" + key + "]\n" + values;
    }
    for (const auto& [key, values] : was)
        if (!is.count(key)) out += "- [" + key + "]\n" + values;
    return out;
}

std::string MediaTest::Registry() const
{
    return ReadHostFile(machine_->dir() / "system.reg") + ReadHostFile(machine_->dir() / "user.reg");
}
