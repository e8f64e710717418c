#include "setup_fixture.h"

#include <kernel/clock.h>

#include <cstdlib>
#include <filesystem>

using platform::machine::MachineOptions;
using platform::machine::testing::ReadHostFile;
using platform::machine::testing::TempMachine;
namespace automation = platform::user::automation;

void SetupTest::SetUp()
{
    // Snapshots named by the scripts land in one folder of the build tree.
    std::filesystem::create_directories(TW_SETUP_SNAPSHOTS);
    std::filesystem::current_path(TW_SETUP_SNAPSHOTS);
}

CSetupApp& SetupTest::Start(const char* commandLine, platform::machine::WindowsVersion version)
{
    machine_ = std::make_unique<TempMachine>(MachineOptions{version, 1252});
    tracePath_ = machine_->TraceToFile().string();
    automation::UseVirtualClock(true);
    app_ = MakeApp();
    commandLine_ = commandLine;
    AfxWinInit(::GetModuleHandle(NULL), NULL, commandLine_.data(), SW_SHOWNORMAL);
    EXPECT_TRUE(app_->PrepareSetup());
    return *app_;
}

std::string SetupTest::RunWith(const std::string& script, const std::function<void()>& first)
{
    std::string failure;
    automation::SetFailureHandler([&](int line, const std::string& why) {
        failure = "line " + std::to_string(line) + ": " + why;
        automation::Detach();
        ::PostQuitMessage(70);
    });
    auto error = automation::RunScript(script);
    EXPECT_FALSE(error) << (error ? error->why : "");
    if (first)
        first();
    app_->Run();
    EXPECT_EQ(failure, "");
    return Trace();
}

std::string SetupTest::Trace() const { return ReadHostFile(tracePath_); }

std::string SetupTest::PageLines(const std::string& trace)
{
    std::string out;
    size_t pos = 0;
    while (pos < trace.size()) {
        size_t end = trace.find('\n', pos);
        if (end == std::string::npos)
            end = trace.size();
        std::string line = trace.substr(pos, end - pos);
        pos = end + 1;
        if (line.find("class:") == std::string::npos && line.rfind("exit", 0) != 0)
            out += line + "\n";
    }
    return out;
}

void SetupTest::Discard()
{
    if (app_)
        app_->m_pMainWnd = NULL;  // no quit message for a loop that does not run
    for (const auto& w : automation::TopLevelWindows())
        ::DestroyWindow(w.hwnd);
    MSG msg;
    while (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE)) {
    }
    app_.reset();
}

void SetupTest::TearDown()
{
    automation::Detach();
    if (app_)
        app_->m_pMainWnd = NULL;
    SetExtraPages(NULL);
    for (const auto& w : automation::TopLevelWindows())
        ::DestroyWindow(w.hwnd);
    MSG msg;
    while (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE)) {
    }
    app_.reset();
    machine_.reset();
}
