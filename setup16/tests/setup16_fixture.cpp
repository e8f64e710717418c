#include "setup16_fixture.h"

#include <user/session_end.h>

#include <cstdlib>

namespace fs = std::filesystem;

void Setup16Test::SetUp()
{
    SetupTest::SetUp();
    for (const char* name : {"TW_SHARE_ENABLED", "TW_WIN32S_BUILD", "TW_WIN32S_RESULT", "TW_STANDIN_MS",
                             "TW_STANDIN_EXIT", "TW_STANDIN_LOG"})
        ::unsetenv(name);
    // The session's end leaves the test running; the journal keeps the request.
    platform::user::SetSessionEndHook([] {});
}

void Setup16Test::TearDown()
{
    platform::user::SetSessionEndHook(nullptr);
    SetupTest::TearDown();
}

CSetupApp16& Setup16Test::Start16(const char* extraSwitches)
{
    std::string commandLine = std::string("/D:C:\\SETUP ") + extraSwitches;
    // The machine is made by Start; the source directory must exist before
    // the command line names it, so the application is prepared twice.
    auto& app = static_cast<CSetupApp16&>(Start(commandLine.c_str(), platform::machine::WindowsVersion::Win31));
    fs::create_directories(Source());
    return app;
}

void Setup16Test::Place(const char* standin, const fs::path& to) const
{
    fs::create_directories(to.parent_path());
    fs::copy_file(fs::path(TW_STANDIN_DIR) / standin, to, fs::copy_options::overwrite_existing);
}
