// The application as the installation engine: its hooks, its resources and
// the setup types' group selection.
#include <engine_ids.h>
#include <file_group.h>
#include <setup_ids.h>
#include <xexception.h>

#include "setup_fixture.h"

using AppEngine = SetupTest;

TEST_F(AppEngine, ItemErrorsGoThroughTheErrorReportWithTheChoiceToGoOn)
{
    CSetupApp& app = Start("");
    EXPECT_EQ(CInstallEngine::GetCurrent(), static_cast<CInstallEngine*>(&app));
    EXPECT_EQ(app.GetDialogParent(), AfxGetMainWnd());
    BOOL result = -1;
    CMultiFileException damaged(CMultiFileException::crcMismatch);
    RunWith("wait #1544\n"
            "expect 141 \"Cannot install files from 'TWWIN.001':\"\n"
            "expect 1 \"Continue Operation\"\n"
            "click 119\n"
            "expect 144 \"17.5 (CMultiFileException)\"\n"
            "click 2\nwait-gone #1544\ndetach\n",
            [&] {
                CInstallEngine* pEngine = &app;
                result = pEngine->ReportItemError(&damaged, "Cannot install files from 'TWWIN.001':");
                AfxGetMainWnd()->DestroyWindow();
            });
    EXPECT_FALSE(result);
}

TEST_F(AppEngine, TheProgramCarriesTheEnginesDialogAndStrings)
{
    Start("");
    HINSTANCE hModule = AfxGetResourceHandle();
    EXPECT_NE(::FindResource(hModule, MAKEINTRESOURCE(IDD_INSERT_DISKETTE), RT_DIALOG), HRSRC(NULL));
    CString label, shared, from;
    ASSERT_TRUE(label.LoadString(IDS_DISKETTE_LABEL));
    EXPECT_STREQ(label, "Diskette %d");
    EXPECT_TRUE(shared.LoadString(IDS_DELETE_SHARED_DLL));
    ASSERT_TRUE(from.LoadString(IDS_CANNOT_INSTALL_FROM));
    EXPECT_STREQ(from, "Cannot install files from '%s':");
}

TEST_F(AppEngine, SetupTypesSelectTheGroupsFlaggedForThem)
{
    CSetupApp& app = Start("");
    struct Group {
        const char* name;
        int minimum, typical, custom;
    } groups[] = {{"Program", 1, 1, 1}, {"Samples", 0, 1, 1}, {"Extras", 0, 0, 1}, {"Hidden", 0, 0, 0}};
    for (const Group& g : groups) {
        auto* pGroup = new CFileGroup(g.name, "", "", FALSE);
        pGroup->m_nInMinimum = g.minimum;
        pGroup->m_nInTypical = g.typical;
        pGroup->m_nInCustom = g.custom;
        app.m_pGroups->SetAt(g.name, pGroup);
    }
    // 0 none, 1 Minimum, 2 Typical, 3 Custom, 4 every group.
    const char* expected[] = {"", "Program", "Program Samples", "Program Samples Extras",
                              "Program Samples Extras Hidden"};
    for (int nType = 0; nType <= 4; ++nType) {
        app.SelectGroupsByType(nType);
        CString selected;
        for (const Group& g : groups) {
            CFileGroup* pGroup = NULL;
            ASSERT_TRUE(app.m_pGroups->Lookup(g.name, pGroup));
            if (pGroup->m_bSelected) selected += (selected.IsEmpty() ? "" : " ") + CString(g.name);
        }
        EXPECT_STREQ(selected, expected[nType]) << "type " << nType;
    }
}
