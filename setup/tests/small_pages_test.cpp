// The pages nothing in the 32-bit setup leads to: the online-service offer
// and the two warnings.
#include <install_ids.h>
#include <setup_ids.h>
#include <small_pages.h>
#include <windows.h>

#include "setup_fixture.h"

#include <fstream>

using platform::machine::testing::ReadHostFile;
using SmallPages = SetupTest;

TEST_F(SmallPages, TheCompuServePageCopiesTheCServeFilesOnNextOnly)
{
    for (bool next : {true, false}) {
        CSetupApp& app = Start("/D:C:\\SETUP");
        std::filesystem::path source = machine_->c() / "SETUP" / "CSERVE";
        std::filesystem::create_directories(source);
        std::ofstream(source / "CSINST.EXE") << "installer";
        std::ofstream(source / "README.TXT") << "read me";
        std::filesystem::create_directories(machine_->c() / "TWWIN40");
        // Without a trailing backslash: the page joins the parts itself.
        app.m_pDestinations->SetPath(0, "C:\\TWWIN40");
        GoToPage(IDD_COMPUSERVE32);
        std::string trace = RunWith(std::string("wait #172\nsnapshot page172.png window\n") +
                                    (next ? "click 1\n" : "click 2\n") + "wait #115\nclick 1\n");
        EXPECT_EQ(trace.find("message"), std::string::npos) << trace;  // Cancel asks nothing
        std::filesystem::path target = machine_->c() / "TWWIN40" / "CServe";
        EXPECT_EQ(ReadHostFile(target / "CSINST.EXE"), next ? "installer" : "");
        EXPECT_EQ(ReadHostFile(target / "README.TXT"), next ? "read me" : "");
        Discard();
    }
}

TEST_F(SmallPages, TheWin32sWarningOpensItsInstructionsWhenAsked)
{
    for (bool open : {true, false}) {
        Start("/D:C:\\SETUP");
        // The instructions open as a text document does on Windows.
        std::filesystem::create_directories(machine_->c() / "SETUP");
        std::ofstream(machine_->c() / "SETUP" / "delwin32.txt") << "instructions";
        ASSERT_EQ(RegSetValue(HKEY_CLASSES_ROOT, ".txt", REG_SZ, "txtfile", 7), ERROR_SUCCESS);
        ASSERT_EQ(RegSetValue(HKEY_CLASSES_ROOT, "txtfile\\shell\\open\\command", REG_SZ, "notepad.exe %1", 14),
                  ERROR_SUCCESS);
        GoToPage(IDD_OLD_WIN32S);
        RunWith(std::string("wait #137\nsnapshot page137.png window\ncheck 1022 ") + (open ? "on" : "off") +
                "\nclick 1\n");
        std::string journal = ReadHostFile(machine_->dir() / "journal");
        EXPECT_EQ(journal, open ? "ShellExecute open notepad.exe C:\\SETUP\\delwin32.txt\n" : "");
        Discard();
    }
    Start("");
    GoToPage(IDD_SHARE_WARNING);
    std::string trace = RunWith("wait #136\nsnapshot page136.png window\nexpect-checked 1022 on\nclick 1\n");
    EXPECT_NE(trace.find("destroy #136"), std::string::npos);
}

TEST(JoinPath, OneBackslashBetweenTheParts)
{
    EXPECT_STREQ(JoinPath("C:\\TW", "CServe"), "C:\\TW\\CServe");
    EXPECT_STREQ(JoinPath("C:\\TW\\", "CServe"), "C:\\TW\\CServe");
    EXPECT_STREQ(JoinPath("", "CServe"), "\\CServe");
}
