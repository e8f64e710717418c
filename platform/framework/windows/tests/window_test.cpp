// Windows through the framework: handle maps, subclassing, reflection of the
// owner-draw and colour messages to the control's own object, PostNcDestroy.
#include <afxwin.h>

#include "fixture_ids.h"
#include "test_app.h"

CTestApp theApp;

namespace {

class CParentWnd : public CWnd {
public:
    std::vector<UINT> clicked;
    BOOL Make() { return CreateEx(0, AfxRegisterWndClass(0), "Parent", WS_POPUP, 0, 0, 300, 200, NULL, NULL); }

protected:
    afx_msg void OnClick() { clicked.push_back(7); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CParentWnd, CWnd)
    ON_BN_CLICKED(7, OnClick)
END_MESSAGE_MAP()

// A parent that draws its items itself and so keeps WM_DRAWITEM from the control.
class CSelfDrawingParent : public CParentWnd {
public:
    int drawn = 0;

protected:
    afx_msg void OnDrawItem(int, LPDRAWITEMSTRUCT) { ++drawn; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSelfDrawingParent, CParentWnd)
    ON_WM_DRAWITEM()
END_MESSAGE_MAP()

class CRecordingList : public CListBox {
public:
    std::vector<UINT> drawn;
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override { drawn.push_back(lpDIS->itemID); }
    void MeasureItem(LPMEASUREITEMSTRUCT lpMIS) override { lpMIS->itemHeight = 21; }
};

class CColouredStatic : public CStatic {
public:
    CBrush brush{RGB(1, 2, 3)};
    UINT kind = 99;

protected:
    afx_msg void OnClickReflect(NMHDR*, LRESULT* pResult) { *pResult = 9; }
    afx_msg HBRUSH CtlColor(CDC*, UINT nCtlColor)
    {
        kind = nCtlColor;
        return static_cast<HBRUSH>(brush.m_hObject);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CColouredStatic, CStatic)
    ON_WM_CTLCOLOR_REFLECT()
    ON_NOTIFY_REFLECT(-2, OnClickReflect)
END_MESSAGE_MAP()

class CSelfClickingButton : public CButton {
public:
    int clicks = 0;

protected:
    afx_msg void OnClicked() { ++clicks; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSelfClickingButton, CButton)
    ON_CONTROL_REFLECT(BN_CLICKED, OnClicked)
END_MESSAGE_MAP()

HWND MakeChild(CWnd& parent, LPCTSTR cls, DWORD style, int id)
{
    return ::CreateWindowEx(0, cls, "", WS_CHILD | WS_VISIBLE | style, 0, 0, 100, 80, parent.m_hWnd,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), AfxGetInstanceHandle(), NULL);
}

LRESULT SendDrawItem(CWnd& parent, HWND hList, UINT item)
{
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_LISTBOX;
    dis.CtlID = 55;
    dis.itemID = item;
    dis.itemAction = ODA_DRAWENTIRE;
    dis.hwndItem = hList;
    return ::SendMessage(parent.m_hWnd, WM_DRAWITEM, 55, reinterpret_cast<LPARAM>(&dis));
}

}  // namespace

using WindowTest = AfxWindowTest;

TEST_F(WindowTest, OwnerDrawMessagesReachTheSubclassedListBox)
{
    CParentWnd parent;
    ASSERT_TRUE(parent.Make());
    HWND hList = MakeChild(parent, "LISTBOX", LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, 55);
    ASSERT_NE(hList, nullptr);
    CRecordingList list;
    ASSERT_TRUE(list.SubclassWindow(hList));
    EXPECT_EQ(CWnd::FromHandlePermanent(hList), &list);

    SendDrawItem(parent, hList, 3);
    EXPECT_EQ(list.drawn, std::vector<UINT>{3});

    // WM_MEASUREITEM names the control by id only.
    MEASUREITEMSTRUCT mis{};
    mis.CtlType = ODT_LISTBOX;
    mis.CtlID = 55;
    ::SendMessage(parent.m_hWnd, WM_MEASUREITEM, 55, reinterpret_cast<LPARAM>(&mis));
    EXPECT_EQ(mis.itemHeight, 21u);

    // Once unsubclassed the control is an ordinary window again.
    EXPECT_EQ(list.UnsubclassWindow(), hList);
    SendDrawItem(parent, hList, 4);
    EXPECT_EQ(list.drawn, std::vector<UINT>{3});
    EXPECT_TRUE(::IsWindow(hList));
}

TEST_F(WindowTest, AParentThatHandlesDrawItemKeepsItFromTheControl)
{
    CSelfDrawingParent parent;
    ASSERT_TRUE(parent.Make());
    CRecordingList list;
    ASSERT_TRUE(list.SubclassWindow(MakeChild(parent, "LISTBOX", LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, 55)));
    SendDrawItem(parent, list.m_hWnd, 0);
    EXPECT_EQ(parent.drawn, 1);
    EXPECT_TRUE(list.drawn.empty());
}

TEST_F(WindowTest, ColourAndCommandNotificationsAreReflectedToTheControl)
{
    CParentWnd parent;
    ASSERT_TRUE(parent.Make());
    CColouredStatic label;
    ASSERT_TRUE(label.SubclassWindow(MakeChild(parent, "STATIC", SS_LEFT, 6)));
    CClientDC dc(&parent);
    LRESULT brush = ::SendMessage(parent.m_hWnd, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc.m_hDC),
                                  reinterpret_cast<LPARAM>(label.m_hWnd));
    EXPECT_EQ(reinterpret_cast<HBRUSH>(brush), static_cast<HBRUSH>(label.brush.m_hObject));
    EXPECT_EQ(label.kind, static_cast<UINT>(CTLCOLOR_STATIC));
    NMHDR header{label.m_hWnd, 6, static_cast<UINT>(-2)};
    EXPECT_EQ(::SendMessage(parent.m_hWnd, WM_NOTIFY, 6, reinterpret_cast<LPARAM>(&header)), 9);

    // The button's own click handler takes the notification: the parent does not see it.
    CSelfClickingButton button;
    ASSERT_TRUE(button.SubclassWindow(MakeChild(parent, "BUTTON", BS_PUSHBUTTON, 7)));
    ::SendMessage(parent.m_hWnd, WM_COMMAND, MAKEWPARAM(7, BN_CLICKED), reinterpret_cast<LPARAM>(button.m_hWnd));
    EXPECT_EQ(button.clicks, 1);
    EXPECT_TRUE(parent.clicked.empty());
    // A plain button's click goes to the parent's map.
    HWND plain = MakeChild(parent, "BUTTON", BS_PUSHBUTTON, 7);
    ::SendMessage(parent.m_hWnd, WM_COMMAND, MAKEWPARAM(7, BN_CLICKED), reinterpret_cast<LPARAM>(plain));
    EXPECT_EQ(parent.clicked, std::vector<UINT>{7});
}

TEST_F(WindowTest, TemporaryObjectsGoAtIdleTimeAndLeaveTheirWindows)
{
    CParentWnd parent;
    ASSERT_TRUE(parent.Make());
    HWND child = MakeChild(parent, "STATIC", SS_LEFT, 9);
    CWnd* temporary = CWnd::FromHandle(child);
    ASSERT_NE(temporary, nullptr);
    EXPECT_EQ(CWnd::FromHandle(child), temporary);
    EXPECT_EQ(CWnd::FromHandlePermanent(child), nullptr);
    EXPECT_EQ(parent.GetDlgItem(9), temporary);
    theApp.OnIdle(1);
    EXPECT_TRUE(::IsWindow(child));
    EXPECT_EQ(CWnd::FromHandle(parent.m_hWnd), &parent);
}

namespace {

class CSelfDeletingDialog : public CDialog {
public:
    CSelfDeletingDialog(bool* deleted, int* initialised) : deleted_(deleted), initialised_(initialised) {}
    ~CSelfDeletingDialog() override { *deleted_ = true; }
    BOOL OnInitDialog() override
    {
        ++*initialised_;
        return TRUE;
    }

protected:
    // The framework's rule for modeless dialogs: the object goes with its window.
    void PostNcDestroy() override { delete this; }

private:
    bool* deleted_;
    int* initialised_;
};

}  // namespace

TEST_F(WindowTest, AModelessDialogDeletesItselfInPostNcDestroy)
{
    bool deleted = false;
    int initialised = 0;
    auto* dialog = new CSelfDeletingDialog(&deleted, &initialised);
    ASSERT_TRUE(dialog->Create(IDD_DATA, NULL));
    HWND hWnd = dialog->m_hWnd;
    EXPECT_EQ(initialised, 1);
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), dialog);
    EXPECT_NE(dialog->GetDlgItem(IDC_NAME), nullptr);
    EXPECT_FALSE(deleted);

    dialog->DestroyWindow();
    EXPECT_TRUE(deleted);
    EXPECT_FALSE(::IsWindow(hWnd));
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
}

TEST_F(WindowTest, AModelessDialogGoesWithTheWindowThatOwnsIt)
{
    CParentWnd owner;
    ASSERT_TRUE(owner.Make());
    bool deleted = false;
    int initialised = 0;
    auto* dialog = new CSelfDeletingDialog(&deleted, &initialised);
    ASSERT_TRUE(dialog->Create(IDD_DATA, &owner));
    owner.DestroyWindow();
    EXPECT_TRUE(deleted);
}

TEST_F(WindowTest, CenterWindowCentresOverTheOwnerAndStaysOnTheScreen)
{
    CParentWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), "Owner", WS_POPUP | WS_VISIBLE, 100, 100, 400, 300, NULL, NULL));
    struct Case {
        CRect start;
        CPoint expectedTopLeft;
    };
    const int screenWidth = ::GetSystemMetrics(SM_CXSCREEN);
    const Case cases[] = {
        {CRect(0, 0, 100, 50), CPoint(250, 225)},  // the owner's centre is 300,250
        // Larger than the screen: at the screen's top-left corner.
        {CRect(0, 0, screenWidth + 50, 100), CPoint(0, 200)},
    };
    for (const Case& c : cases) {
        CWnd popup;
        ASSERT_TRUE(popup.CreateEx(0, AfxRegisterWndClass(0), "Popup", WS_POPUP, c.start.left, c.start.top,
                                   c.start.Width(), c.start.Height(), owner.m_hWnd, NULL));
        popup.CenterWindow();
        CRect rect;
        popup.GetWindowRect(&rect);
        EXPECT_EQ(rect.TopLeft(), c.expectedTopLeft) << c.start.Width();
        EXPECT_EQ(rect.Size(), c.start.Size());
    }
    // A child is centred in its parent's client area.
    CWnd child;
    ASSERT_TRUE(child.CreateEx(0, AfxRegisterWndClass(0), "", WS_CHILD, 0, 0, 40, 20, owner.m_hWnd, NULL));
    child.CenterWindow();
    CRect rect;
    child.GetWindowRect(&rect);
    owner.ScreenToClient(&rect);
    CRect client;
    owner.GetClientRect(&client);
    EXPECT_EQ(rect.TopLeft(), CPoint(client.Width() / 2 - 20, client.Height() / 2 - 10));
}
