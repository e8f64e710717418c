// The error report with the choice to go on, for the family's own and the
// framework's exceptions.
#include <error_report.h>
#include <setup_ids.h>

#include "setup_fixture.h"

using ErrorReport = SetupTest;

TEST_F(ErrorReport, TheChoiceButtonsAnswerContinueOrCancel)
{
    Start("");
    struct Case {
        const char* button;
        BOOL result;
    } cases[] = {{"1", TRUE}, {"2", FALSE}};
    for (const Case& c : cases) {
        BOOL result = -1;
        CMultiFileException damaged(CMultiFileException::crcMismatch);
        RunWith(std::string("wait #1544\n"
                            "expect 141 \"Cannot install files from 'TWWIN.001':\"\n"
                            "expect 140 \"Archive file damaged (CRC Mismatch)\"\n"
                            "expect 1 \"Continue Operation\"\n"
                            "expect 2 \"Cancel Operation\"\n"
                            "click 119\n"
                            "expect 144 \"17.5 (CMultiFileException)\"\n"
                            "click ") +
                    c.button + "\nwait-gone #1544\ndetach\n",
                [&] {
                    result = ReportErrorWithChoice(IDS_CANNOT_INSTALL_FILES, &damaged, "TWWIN.001");
                    AfxGetMainWnd()->DestroyWindow();
                });
        EXPECT_EQ(result, c.result);
        Start("");
    }
}

TEST_F(ErrorReport, AFrameworkFileExceptionIsShownThroughTheFamilyWithItsCause)
{
    Start("");
    CFileException notFound(CFileException::fileNotFound);
    RunWith("wait #1544\n"
            "expect 140 \"File not found.\"\n"
            "expect 144 \"9.2 (CXFileException)\"\n"
            "click 1\nwait-gone #1544\ndetach\n",
            [&] {
                ReportError(IDS_CANNOT_CONTINUE, &notFound);
                AfxGetMainWnd()->DestroyWindow();
            });
}
