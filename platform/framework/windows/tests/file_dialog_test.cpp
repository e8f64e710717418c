// The framework's file dialog: a derived class sees its window through the
// whole dialog (message map, data exchange, the common dialog's notices) and
// may end it itself, as a directory picker does.
#include <afxdlgs.h>
#include <user/automation.h>

#include "test_app.h"

#include <vector>

namespace automation = platform::user::automation;

namespace {

class CRecordingFileDialog : public CFileDialog {
public:
    using CFileDialog::CFileDialog;

    BOOL m_bEndItself = FALSE;  // OK ends the dialog as a plain dialog would
    CString m_initialDir;
    std::vector<CString> m_selections;  // the current directory at each notice
    int m_nameChanges = 0;
    int m_namesRefused = 0;

protected:
    BOOL OnInitDialog() override
    {
        CFileDialog::OnInitDialog();
        GetDlgItemText(stc1, m_initialDir);
        return TRUE;
    }
    void OnLBSelChangedNotify(UINT nIDBox, UINT, UINT nCode) override
    {
        CString dir;
        GetDlgItemText(stc1, dir);
        if (nIDBox == lst2 && nCode == CD_LBSELCHANGE) m_selections.push_back(dir);
    }
    BOOL OnFileNameOK() override { return m_namesRefused++ == 0; }
    void OnOK() override
    {
        if (m_bEndItself) CDialog::OnOK();
        else CFileDialog::OnOK();
    }
    afx_msg void OnNameChange() { ++m_nameChanges; }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CRecordingFileDialog, CFileDialog)
    ON_EN_CHANGE(edt1, OnNameChange)
END_MESSAGE_MAP()

using FileDialogTest = AfxWindowTest;

}  // namespace

TEST_F(FileDialogTest, OpenAndSaveGiveThePathItsNameAndExtension)
{
    ASSERT_TRUE(::CreateDirectory("C:\\NOTES", NULL));
    ::SetCurrentDirectory("C:\\NOTES");
    automation::SetFailureHandler([](int line, const std::string& why) { ADD_FAILURE() << line << ": " << why; });

    CRecordingFileDialog save(FALSE, "qmn", "first", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                              "Notes (*.qmn)|*.qmn|All Files (*.*)|*.*||");
    ASSERT_FALSE(automation::RunScript("wait #1536\n"
                                       "expect 0 \"Save As\"\n"
                                       "expect 1152 first\n"
                                       "type 1152 plan\n"
                                       "click 1\n"   // refused once by OnFileNameOK
                                       "click 1\n"));
    ASSERT_EQ(save.DoModal(), IDOK);
    EXPECT_EQ(save.GetPathName(), "C:\\NOTES\\plan.qmn");
    EXPECT_EQ(save.GetFileName(), "plan.qmn");
    EXPECT_EQ(save.GetFileExt(), "qmn");
    EXPECT_EQ(save.GetFileTitle(), "plan");
    EXPECT_EQ(save.m_initialDir, "C:\\NOTES");
    EXPECT_GE(save.m_nameChanges, 1);
    EXPECT_EQ(save.m_namesRefused, 2);
    EXPECT_EQ(save.m_hWnd, (HWND)NULL);

    HANDLE f = ::CreateFile("C:\\NOTES\\plan.qmn", GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
    ::CloseHandle(f);
    CFileDialog open(TRUE, "qmn", NULL, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, "Notes (*.qmn)|*.qmn||");
    ASSERT_FALSE(automation::RunScript("wait #1536\n"
                                       "expect 0 \"Open\"\n"
                                       "pick 1120 plan.qmn\n"
                                       "click 1\n"));
    ASSERT_EQ(open.DoModal(), IDOK);
    EXPECT_EQ(open.GetPathName(), "C:\\NOTES\\plan.qmn");

    ASSERT_FALSE(automation::RunScript("wait #1536\nclick 2\n"));
    EXPECT_EQ(open.DoModal(), IDCANCEL);
}

TEST_F(FileDialogTest, ADerivedDialogHearsEverySelectionAndMayEndItself)
{
    ASSERT_TRUE(::CreateDirectory("C:\\NOTES", NULL));
    ASSERT_TRUE(::CreateDirectory("C:\\NOTES\\Old", NULL));
    ::SetCurrentDirectory("C:\\NOTES");
    automation::SetFailureHandler([](int line, const std::string& why) { ADD_FAILURE() << line << ": " << why; });
    CRecordingFileDialog picker(FALSE, NULL, "x.x", OFN_HIDEREADONLY);
    picker.m_bEndItself = TRUE;
    ASSERT_FALSE(automation::RunScript("wait #1536\n"
                                       // Enter would be this dialog's own OK: a double click on the third line opens it
                                       "point 1121 20 33 double\n"
                                       "expect 1088 \"C:\\\\NOTES\\\\Old\"\n"
                                       "click 1\n"));
    ASSERT_EQ(picker.DoModal(), IDOK);
    // The opening selection, the click on the line, then the move, each with
    // the directory shown then.
    ASSERT_EQ(picker.m_selections.size(), 3u);
    EXPECT_EQ(picker.m_selections[0], "C:\\NOTES");
    EXPECT_EQ(picker.m_selections[1], "C:\\NOTES");
    EXPECT_EQ(picker.m_selections[2], "C:\\NOTES\\Old");
    EXPECT_EQ(picker.m_namesRefused, 0);  // the common dialog's own checks did not run
    char cwd[MAX_PATH];
    ::GetCurrentDirectory(sizeof cwd, cwd);
    EXPECT_STREQ(cwd, "C:\\NOTES\\Old");
}
