// Dialogs from templates: data exchange both ways with its checks, and the
// bitmap button's pictures.
#include <afxext.h>

#include "fixture_ids.h"
#include "test_app.h"

namespace {

class CDataDialog : public CDialog {
public:
    CString m_name = "Ann";
    int m_count = 12;
    int m_check = 1;
    int m_radio = 2;

    BOOL OnInitDialog() override
    {
        for (LPCTSTR item : {"Red", "Green", "Blue"}) SendDlgItemMessage(IDC_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
        return CDialog::OnInitDialog();
    }

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, IDC_NAME, m_name);
        DDX_Text(pDX, IDC_COUNT, m_count);
        DDV_MinMaxInt(pDX, m_count, 1, 99);
        DDX_Check(pDX, IDC_CHECK, m_check);
        DDX_Radio(pDX, IDC_RADIO1, m_radio);
    }
};

class CComboDialog : public CDialog {
public:
    CString m_combo = "Be";

    BOOL OnInitDialog() override
    {
        for (LPCTSTR item : {"Alpha", "Beta"}) SendDlgItemMessage(IDC_COMBO, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
        return CDialog::OnInitDialog();
    }

protected:
    void DoDataExchange(CDataExchange* pDX) override { DDX_CBString(pDX, IDC_COMBO, m_combo); }
};

CString ItemText(CWnd& dialog, int id)
{
    CString text;
    dialog.GetDlgItemText(id, text);
    return text;
}

}  // namespace

using DialogTest = AfxWindowTest;

TEST_F(DialogTest, DataExchangeFillsTheControlsAndReadsThemBack)
{
    CDataDialog dialog;
    ASSERT_TRUE(dialog.Create(IDD_DATA, NULL));  // OnInitDialog fills the controls

    EXPECT_STREQ(ItemText(dialog, IDC_NAME), "Ann");
    EXPECT_STREQ(ItemText(dialog, IDC_COUNT), "12");
    EXPECT_EQ(dialog.IsDlgButtonChecked(IDC_CHECK), 1u);
    EXPECT_EQ(dialog.IsDlgButtonChecked(IDC_RADIO1), 0u);
    EXPECT_EQ(dialog.IsDlgButtonChecked(IDC_RADIO2), 0u);
    EXPECT_EQ(dialog.IsDlgButtonChecked(IDC_RADIO3), 1u);

    dialog.SetDlgItemText(IDC_NAME, "Bob");
    dialog.SetDlgItemText(IDC_COUNT, " 42 ");
    dialog.CheckDlgButton(IDC_CHECK, 0);
    dialog.CheckRadioButton(IDC_RADIO1, IDC_RADIO3, IDC_RADIO1);
    ASSERT_TRUE(dialog.UpdateData(TRUE));
    EXPECT_STREQ(dialog.m_name, "Bob");
    EXPECT_EQ(dialog.m_count, 42);
    EXPECT_EQ(dialog.m_check, 0);
    EXPECT_EQ(dialog.m_radio, 0);
    EXPECT_TRUE(theApp.boxes.empty());

    // No radio button checked reads as -1.
    for (int id : {IDC_RADIO1, IDC_RADIO2, IDC_RADIO3}) dialog.CheckDlgButton(id, 0);
    ASSERT_TRUE(dialog.UpdateData(TRUE));
    EXPECT_EQ(dialog.m_radio, -1);
}

TEST_F(DialogTest, AComboBoxTextSelectsItsEntryOrStandsInTheEdit)
{
    CComboDialog dialog;
    ASSERT_TRUE(dialog.Create(IDD_COMBO, NULL));
    // The text selects the first entry that begins with it.
    EXPECT_EQ(dialog.SendDlgItemMessage(IDC_COMBO, CB_GETCURSEL), 1);
    dialog.SetDlgItemText(IDC_COMBO, "Free text");
    ASSERT_TRUE(dialog.UpdateData(TRUE));
    EXPECT_STREQ(dialog.m_combo, "Free text");
}

TEST_F(DialogTest, AControlWithoutAnObjectComesBackAsItsControlClass)
{
    CDataDialog dialog;
    ASSERT_TRUE(dialog.Create(IDD_DATA, NULL));
    // The framework programs' habit: the item taken as the control it is.
    auto* list = static_cast<CListBox*>(dialog.GetDlgItem(IDC_LIST));
    EXPECT_NE(dynamic_cast<CListBox*>(dialog.GetDlgItem(IDC_LIST)), nullptr);
    EXPECT_EQ(list->GetCount(), 3);
    CString text;
    list->GetText(2, text);
    EXPECT_STREQ(text, "Blue");
    EXPECT_NE(dynamic_cast<CEdit*>(dialog.GetDlgItem(IDC_NAME)), nullptr);
    EXPECT_NE(dynamic_cast<CButton*>(dialog.GetDlgItem(IDC_CHECK)), nullptr);
    EXPECT_EQ(dynamic_cast<CButton*>(dialog.GetDlgItem(IDC_NAME)), nullptr);
}

TEST_F(DialogTest, AFailedCheckTellsTheUserAndPutsTheFocusOnTheField)
{
    struct Case {
        int id;
        LPCTSTR text;
        std::string prompt;
    };
    const Case cases[] = {
        {IDC_COUNT, "abc", "Please enter an integer."},
        {IDC_COUNT, "12x", "Please enter an integer."},
        {IDC_COUNT, "0", "Please enter an integer between 1 and 99."},
        {IDC_COUNT, "100", "Please enter an integer between 1 and 99."},
    };
    for (const Case& c : cases) {
        CDataDialog dialog;
        ASSERT_TRUE(dialog.Create(IDD_DATA, NULL));
        theApp.boxes.clear();
        dialog.SetDlgItemText(c.id, c.text);
        EXPECT_FALSE(dialog.UpdateData(TRUE)) << c.text;
        EXPECT_EQ(theApp.boxes, std::vector<std::string>{c.prompt}) << c.text;
        EXPECT_EQ(::GetFocus(), dialog.GetDlgItem(c.id)->m_hWnd) << c.text;
        dialog.DestroyWindow();
    }
}

TEST_F(DialogTest, TheBitmapButtonLoadsThePicturesNamedByItsCaption)
{
    CDialog dialog;
    ASSERT_TRUE(dialog.Create(IDD_BUTTONS, NULL));
    CBitmapButton ok;
    ASSERT_TRUE(ok.AutoLoad(IDC_OKBUTTON, &dialog));
    EXPECT_NE(ok.m_bitmap.m_hObject, nullptr);
    EXPECT_NE(ok.m_bitmapSel.m_hObject, nullptr);
    // OKF and OKX do not exist: the button still loads.
    EXPECT_EQ(ok.m_bitmapFocus.m_hObject, nullptr);
    EXPECT_EQ(ok.m_bitmapDisabled.m_hObject, nullptr);
    CRect rect;
    ok.GetWindowRect(&rect);
    EXPECT_EQ(rect.Size(), CSize(8, 6));

    // Drawn through the dialog's WM_DRAWITEM: up is red, pressed is blue.
    CClientDC screen(&dialog);
    CDC memory;
    ASSERT_TRUE(memory.CreateCompatibleDC(&screen));
    CBitmap canvas;
    ASSERT_TRUE(canvas.CreateCompatibleBitmap(&screen, 8, 6));
    CBitmap* previous = memory.SelectObject(&canvas);
    struct Case {
        UINT state;
        COLORREF colour;
    };
    for (Case c : {Case{0, RGB(255, 0, 0)}, Case{ODS_SELECTED, RGB(0, 0, 255)}, Case{ODS_FOCUS, RGB(255, 0, 0)}}) {
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_BUTTON;
        dis.CtlID = IDC_OKBUTTON;
        dis.itemAction = ODA_DRAWENTIRE;
        dis.itemState = c.state;
        dis.hwndItem = ok.m_hWnd;
        dis.hDC = memory.m_hDC;
        dis.rcItem = CRect(0, 0, 8, 6);
        dialog.SendMessage(WM_DRAWITEM, IDC_OKBUTTON, reinterpret_cast<LPARAM>(&dis));
        EXPECT_EQ(memory.GetPixel(3, 3), c.colour) << c.state;
    }
    memory.SelectObject(previous);

    // Without its up picture a bitmap button does not load.
    CBitmapButton nope;
    EXPECT_FALSE(nope.AutoLoad(IDC_NOPEBUTTON, &dialog));
}

namespace {

// A modal run that presses its own OK once it is up, as a user would.
class CSelfConfirmingDialog : public CDataDialog {
public:
    BOOL OnInitDialog() override
    {
        BOOL result = CDataDialog::OnInitDialog();
        SetDlgItemText(IDC_COUNT, "77");
        PostMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(IDOK)->m_hWnd));
        return result;
    }
};

class CFailingInitDialog : public CDialog {
public:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        AfxThrowNotSupportedException();
    }
};

}  // namespace

TEST_F(DialogTest, DoModalRunsTheTemplateAndOkSavesTheData)
{
    CSelfConfirmingDialog dialog;
    dialog.m_lpszTemplateName = MAKEINTRESOURCE(IDD_DATA);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_count, 77);
    EXPECT_EQ(dialog.m_hWnd, nullptr);  // the window is gone, the object stays
}

TEST_F(DialogTest, AnExceptionInOnInitDialogIsReportedAndTheDialogStays)
{
    CFailingInitDialog dialog;
    ASSERT_TRUE(dialog.Create(IDD_BUTTONS, NULL));
    EXPECT_EQ(theApp.exceptionMessages, std::vector<UINT>{WM_INITDIALOG});
    EXPECT_EQ(theApp.boxes.size(), 1u);
    EXPECT_TRUE(::IsWindow(dialog.m_hWnd));
}

extern "C" HINSTANCE AfxLibHandle();

TEST_F(DialogTest, ATemplateOfALibraryInTheResourceChainIsFound)
{
    const UINT libraryTemplate = 200;
    CDialog before;
    EXPECT_FALSE(before.Create(libraryTemplate, NULL));  // not in the program

    auto* library = new CDynLinkLibrary(AfxLibHandle(), AfxLibHandle());
    EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCE(libraryTemplate), RT_DIALOG), AfxLibHandle());
    // The program's own templates still come from the program.
    EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCE(IDD_DATA), RT_DIALOG), AfxGetInstanceHandle());
    CDialog dialog;
    EXPECT_TRUE(dialog.Create(libraryTemplate, NULL));
    dialog.DestroyWindow();
    delete library;  // the library leaves the chain
    EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCE(libraryTemplate), RT_DIALOG), AfxGetResourceHandle());
}

namespace {

class CChangeCountingDialog : public CDataDialog {
public:
    int changes = 0;

protected:
    afx_msg void OnNameChange() { ++changes; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CChangeCountingDialog, CDataDialog)
    ON_EN_CHANGE(IDC_NAME, OnNameChange)
END_MESSAGE_MAP()

}  // namespace

TEST_F(DialogTest, ControlNotificationsDuringDataExchangeAreNotTheUsers)
{
    CChangeCountingDialog dialog;
    ASSERT_TRUE(dialog.Create(IDD_DATA, NULL));  // the name goes into its edit here
    EXPECT_STREQ(ItemText(dialog, IDC_NAME), "Ann");
    EXPECT_EQ(dialog.changes, 0);
    dialog.m_name = "Eve";
    dialog.UpdateData(FALSE);
    EXPECT_EQ(dialog.changes, 0);
    // A change made outside the exchange is reported.
    dialog.SetDlgItemText(IDC_NAME, "Zoe");
    EXPECT_EQ(dialog.changes, 1);
}
