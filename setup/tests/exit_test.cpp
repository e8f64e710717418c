// The end of the setup: the notice to the waiting launcher, and under /U the
// removal of the uninstaller and the start of remove.pif; the restart.
#include <closing_pages.h>
#include <kernel/clock.h>
#include <setup_ids.h>
#include <wait_seconds.h>

#include "setup_fixture.h"

using platform::machine::testing::ReadHostFile;
using Exit = SetupTest;

TEST_F(Exit, UninstallNotifiesWaitsFiveSecondsAndRemovesTheUninstaller)
{
    struct Case {
        const char* switches;
        bool cancelled;
        bool removed;
    } cases[] = {
        {"/U /T:4242 /D:C:\\UNSETUP", false, true},
        {"/U /T:4242 /D:C:\\UNSETUP", true, false},  // the confirmation was cancelled
        {"/U /N /T:4242 /D:C:\\UNSETUP", false, false},
    };
    for (const Case& c : cases) {
        CSetupApp& app = Start(c.switches);
        std::filesystem::path dir = machine_->c() / "UNSETUP";
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "unsetup.exe") << "x";
        app.m_bUninstallCancelled = c.cancelled;
        app.m_pMainWnd = NULL;
        DWORD before = ::GetTickCount();
        app.ExitInstance();
        EXPECT_GE(::GetTickCount() - before, 5000u);
        EXPECT_EQ(!std::filesystem::exists(dir), c.removed) << c.switches;
        std::string journal = ReadHostFile(machine_->dir() / "journal");
        EXPECT_NE(journal.find("PostThreadMessage 4242 1338 0 0"), std::string::npos) << journal;
        Discard();
    }
}

TEST_F(Exit, WithoutTNothingIsPosted)
{
    for (const char* switches : {"", "/T:0"}) {
        CSetupApp& app = Start(switches);
        app.m_pMainWnd = NULL;
        app.ExitInstance();
        EXPECT_EQ(ReadHostFile(machine_->dir() / "journal"), "");
        Discard();
    }
}

namespace {
BOOL RefuseRestart(UINT, DWORD)
{
    ::SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
}
DWORD NotAllAssigned() { return ERROR_NOT_ALL_ASSIGNED; }
}  // namespace

TEST_F(Exit, ARestartIsRecordedAndAFailedOneIsReported)
{
    Start("", platform::machine::WindowsVersion::NT4);
    GoToPage(IDD_RESTART);
    std::string trace = RunWith("wait #138\nclick 1\n");
    EXPECT_NE(trace.find("journal AdjustTokenPrivileges SeShutdownPrivilege enabled\njournal ExitWindowsEx 6\n"),
              std::string::npos)
        << trace;
    Discard();

    struct Case {
        RestartCalls calls;
        const char* call;
        const char* code;
    } cases[] = {
        {[] { RestartCalls c; c.exitWindowsEx = RefuseRestart; return c; }(), "ExitWindowsEx", "5"},
        {[] { RestartCalls c; c.getLastError = NotAllAssigned; return c; }(), "AdjustTokenPrivileges", "1300"},
    };
    for (const Case& c : cases) {
        Start("", platform::machine::WindowsVersion::NT4);
        TheRestartCalls() = c.calls;
        GoToPage(IDD_RESTART);
        std::string text = std::string("Unable to gain Reboot Privilege. You may have to reboot your system manually "
                                       "to run this product.\\n\\n") +
                           c.call + " returned error code " + c.code + ".";
        RunWith("wait #138\nclick 1\nexpect-message \"" + text + "\"\nanswer OK\n");
        TheRestartCalls() = RestartCalls();
        Discard();
    }
}

TEST(WaitSeconds, AClockSetBackCannotStretchTheWait)
{
    namespace clk = platform::kernel::clock;
    clk::SetVirtual(true);
    DWORD start = ::GetTickCount();
    bool setBack = false;
    clk::SetSleepHook([&](DWORD ms) {
        if (!setBack) {
            clk::SetNow(clk::Now() - 3600 * 1000);  // an hour back
            setBack = true;
        }
        clk::Advance(ms);
    });
    WaitSeconds(3);
    DWORD waited = ::GetTickCount() - start;
    clk::SetSleepHook(nullptr);
    EXPECT_TRUE(setBack);
    EXPECT_GE(waited, 3000u);
    EXPECT_LT(waited, 3200u);
    // A clock that jumps forward ends the wait at once.
    start = ::GetTickCount();
    clk::SetSleepHook([&](DWORD ms) {
        clk::SetNow(clk::Now() + 10 * 1000);
        clk::Advance(ms);
    });
    WaitSeconds(3);
    clk::SetSleepHook(nullptr);
    EXPECT_LT(::GetTickCount() - start, 200u);
}
