// The framework's find dialog: its owner hears each request through the
// registered message and finds the dialog again from it, and the dialog
// deletes itself as its window goes.
#include <afxdlgs.h>
#include <user/automation.h>

#include "test_app.h"

#include <string>
#include <vector>

namespace automation = platform::user::automation;

namespace {

const UINT findMessage = ::RegisterWindowMessage(FINDMSGSTRING);

struct Request {
    CFindReplaceDialog* dialog;
    std::string find, replace;
    bool next, replaceOne, replaceAll, down, matchCase, wholeWord, terminating;
};

class CSearchingWnd : public CWnd {
public:
    std::vector<Request> requests;
    BOOL Make() { return CreateEx(0, AfxRegisterWndClass(0), "Searching", WS_POPUP, 0, 0, 300, 200, NULL, NULL); }

protected:
    afx_msg LRESULT OnFindReplace(WPARAM, LPARAM lParam)
    {
        CFindReplaceDialog* d = CFindReplaceDialog::GetNotifier(lParam);
        if (d == NULL) return 0;
        requests.push_back({d, static_cast<LPCTSTR>(d->GetFindString()), static_cast<LPCTSTR>(d->GetReplaceString()),
                            d->FindNext() != 0, d->ReplaceCurrent() != 0, d->ReplaceAll() != 0, d->SearchDown() != 0,
                            d->MatchCase() != 0, d->MatchWholeWord() != 0, d->IsTerminating() != 0});
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSearchingWnd, CWnd)
    ON_REGISTERED_MESSAGE(findMessage, OnFindReplace)
END_MESSAGE_MAP()

class CCountedFindDialog : public CFindReplaceDialog {
public:
    explicit CCountedFindDialog(bool* deleted) : deleted_(deleted) {}
    ~CCountedFindDialog() override { *deleted_ = true; }

private:
    bool* deleted_;
};

using FindReplaceDialogTest = AfxWindowTest;

bool Press(HWND dialog, int id)
{
    const bool acted = automation::Click(dialog, id);
    automation::Pump();
    return acted;
}

}  // namespace

TEST_F(FindReplaceDialogTest, TheOwnerHearsEachRequestAndTheDialogGoesWithItsWindow)
{
    CSearchingWnd owner;
    ASSERT_TRUE(owner.Make());
    bool deleted = false;
    auto* dialog = new CCountedFindDialog(&deleted);
    ASSERT_TRUE(dialog->Create(FALSE, "cat", "dog", FR_DOWN | FR_MATCHCASE, &owner));
    HWND hWnd = dialog->m_hWnd;
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), dialog);
    EXPECT_EQ(automation::Text(hWnd, edt1), "cat");
    EXPECT_EQ(automation::Text(hWnd, edt2), "dog");

    ASSERT_TRUE(Press(hWnd, IDOK));
    ASSERT_TRUE(Press(hWnd, psh2));
    ASSERT_EQ(owner.requests.size(), 2u);
    const Request& next = owner.requests[0];
    EXPECT_EQ(next.dialog, dialog);
    EXPECT_TRUE(next.next && next.down && next.matchCase);
    EXPECT_FALSE(next.replaceOne || next.replaceAll || next.wholeWord || next.terminating);
    EXPECT_EQ(next.find, "cat");
    const Request& all = owner.requests[1];
    EXPECT_TRUE(all.replaceAll && !all.next);
    EXPECT_EQ(all.replace, "dog");

    // A notice that is not from a framework dialog names none.
    FINDREPLACE foreign{};
    foreign.lCustData = reinterpret_cast<LPARAM>(dialog);
    EXPECT_EQ(CFindReplaceDialog::GetNotifier(reinterpret_cast<LPARAM>(&foreign)), nullptr);

    // Cancel: the owner hears the end, then the object is gone.
    ASSERT_TRUE(Press(hWnd, IDCANCEL));
    ASSERT_EQ(owner.requests.size(), 3u);
    EXPECT_TRUE(owner.requests[2].terminating);
    EXPECT_TRUE(deleted);
    EXPECT_FALSE(::IsWindow(hWnd));
    owner.DestroyWindow();
}
