// The Window menu's list of open windows and the titles of the
// multiple-document frames: the main frame names the active document, each
// child frame its own.
#include <afxwin.h>
#include <user/dialog_template_writer.h>

#include <algorithm>
#include <vector>

namespace {

constexpr UINT kMoreWindowsId = AFX_IDM_FIRST_MDICHILD + AFX_MDI_MENU_WINDOWS;
constexpr int kWindowListId = 100;

bool IsWindowListId(UINT id) { return id >= AFX_IDM_FIRST_MDICHILD && id <= kMoreWindowsId; }

CString WindowText(const CWnd* pWnd)
{
    CString text;
    pWnd->GetWindowText(text);
    return text;
}

// "Select Window": every open window's title in a list; OK or a double
// click activates the chosen one.
class CSelectWindowDialog : public CDialog {
public:
    CSelectWindowDialog(CMDIFrameWnd* pFrame)
        : m_pFrame(pFrame), m_template(DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 162, 118, "Select Window")
    {
        using Writer = platform::user::DialogTemplateWriter;
        m_template.Item(Writer::kListBox, WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, 6, 6,
                        150, 86, kWindowListId, "");
        m_template.Item(Writer::kButton, WS_TABSTOP | BS_DEFPUSHBUTTON, 50, 98, 50, 14, IDOK, "OK");
        m_template.Item(Writer::kButton, WS_TABSTOP | BS_PUSHBUTTON, 106, 98, 50, 14, IDCANCEL, "Cancel");
        InitModalIndirect(m_template.Get(), pFrame);
    }
    CMDIChildWnd* m_pChosen = NULL;

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        int active = 0;
        for (CMDIChildWnd* child : m_pFrame->m_children) {
            if (child->m_hWnd == NULL) continue;
            const CString title = WindowText(child);
            const int at = static_cast<int>(SendDlgItemMessage(kWindowListId, LB_ADDSTRING, 0,
                                                               reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(title))));
            SendDlgItemMessage(kWindowListId, LB_SETITEMDATA, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(child));
            if (child == m_pFrame->MDIGetActive()) active = at;
        }
        SendDlgItemMessage(kWindowListId, LB_SETCURSEL, static_cast<WPARAM>(active), 0);
        return TRUE;
    }
    void OnOK() override
    {
        const LRESULT at = SendDlgItemMessage(kWindowListId, LB_GETCURSEL, 0, 0);
        if (at != LB_ERR)
            m_pChosen = reinterpret_cast<CMDIChildWnd*>(SendDlgItemMessage(kWindowListId, LB_GETITEMDATA,
                                                                           static_cast<WPARAM>(at), 0));
        CDialog::OnOK();
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (LOWORD(wParam) == kWindowListId && HIWORD(wParam) == LBN_DBLCLK) {
            OnOK();
            return TRUE;
        }
        return CDialog::OnCommand(wParam, lParam);
    }

private:
    CMDIFrameWnd* m_pFrame;
    platform::user::DialogTemplateWriter m_template;
};

}  // namespace

void CMDIChildWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    if (CDocument* doc = GetActiveDocument(); doc != NULL && m_hWnd != NULL) {
        if (WindowText(this) != doc->GetTitle()) SetWindowText(doc->GetTitle());
    }
    if (m_pMDIFrame != NULL) m_pMDIFrame->OnUpdateFrameTitle(bAddToTitle);
}

void CMDIFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    if (m_hWnd == NULL) return;
    CMDIChildWnd* active = m_pActiveChild != NULL && m_pActiveChild->m_hWnd != NULL ? m_pActiveChild : NULL;
    if (active != NULL && active->IsMaximized()) {
        // The maximised child has no caption of its own: the main frame
        // carries its title.
        CString text = m_strTitle;
        text += " - [";
        text += WindowText(active);
        text += "]";
        if (WindowText(this) != text) SetWindowText(text);
    } else {
        CDocument* doc = active != NULL && !active->IsIconic() ? active->GetActiveDocument() : NULL;
        if (m_bAddToTitle) {
            UpdateFrameTitleForDocument(bAddToTitle && doc != NULL ? static_cast<LPCTSTR>(doc->GetTitle()) : NULL);
        } else if (WindowText(this) != m_strTitle) {
            SetWindowText(m_strTitle);
        }
    }
    UpdateWindowMenu();
    UpdateChildControls();
}

void CMDIFrameWnd::RemoveChildControls()
{
    HMENU bar = m_hMenuWithControls;
    m_hMenuWithControls = NULL;
    if (bar == NULL || !::IsMenu(bar)) return;
    // The system menu first: it holds the same commands as the buttons.
    if (::GetMenuItemCount(bar) > 0 && ::GetSubMenu(bar, 0) == m_hMenuDocSystem)
        ::RemoveMenu(bar, 0, MF_BYPOSITION);
    for (UINT id : {static_cast<UINT>(SC_MINIMIZE), static_cast<UINT>(SC_RESTORE), static_cast<UINT>(SC_CLOSE)})
        ::RemoveMenu(bar, id, MF_BYCOMMAND);
    if (m_hWnd != NULL) ::DrawMenuBar(m_hWnd);
}

void CMDIFrameWnd::UpdateChildControls()
{
    HMENU bar = m_hWnd != NULL ? ::GetMenu(m_hWnd) : NULL;
    const bool maximised = m_pActiveChild != NULL && m_pActiveChild->m_hWnd != NULL && m_pActiveChild->IsMaximized();
    if (m_hMenuWithControls != NULL && (m_hMenuWithControls != bar || !maximised)) RemoveChildControls();
    if (!maximised || bar == NULL || m_hMenuWithControls == bar) return;
    if (m_hMenuDocSystem == NULL) {
        m_hMenuDocSystem = ::CreatePopupMenu();
        ::AppendMenu(m_hMenuDocSystem, MF_STRING, SC_RESTORE, "&Restore");
        ::AppendMenu(m_hMenuDocSystem, MF_STRING | MF_GRAYED, SC_MOVE, "&Move");
        ::AppendMenu(m_hMenuDocSystem, MF_STRING | MF_GRAYED, SC_SIZE, "&Size");
        ::AppendMenu(m_hMenuDocSystem, MF_STRING, SC_MINIMIZE, "Mi&nimize");
        ::AppendMenu(m_hMenuDocSystem, MF_STRING | MF_GRAYED, SC_MAXIMIZE, "Ma&ximize");
        ::AppendMenu(m_hMenuDocSystem, MF_SEPARATOR, 0, NULL);
        ::AppendMenu(m_hMenuDocSystem, MF_STRING, SC_CLOSE, "&Close\tCtrl+F4");
        ::AppendMenu(m_hMenuDocSystem, MF_SEPARATOR, 0, NULL);
        ::AppendMenu(m_hMenuDocSystem, MF_STRING, SC_NEXTWINDOW, "Nex&t\tCtrl+F6");
    }
    auto picture = [](HBITMAP b) { return reinterpret_cast<LPCSTR>(b); };
    ::InsertMenu(bar, 0, MF_BYPOSITION | MF_POPUP | MF_BITMAP, reinterpret_cast<UINT_PTR>(m_hMenuDocSystem),
                 picture(HBMMENU_SYSTEM));
    MENUITEMINFO info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_DATA;
    info.dwItemData = reinterpret_cast<ULONG_PTR>(m_pActiveChild->m_hWnd);
    ::SetMenuItemInfo(bar, 0, TRUE, &info);
    ::AppendMenu(bar, MF_BITMAP | MF_RIGHTJUSTIFY, SC_MINIMIZE, picture(HBMMENU_MBAR_MINIMIZE));
    ::AppendMenu(bar, MF_BITMAP | MF_RIGHTJUSTIFY, SC_RESTORE, picture(HBMMENU_MBAR_RESTORE));
    ::AppendMenu(bar, MF_BITMAP | MF_RIGHTJUSTIFY, SC_CLOSE, picture(HBMMENU_MBAR_CLOSE));
    m_hMenuWithControls = bar;
    ::DrawMenuBar(m_hWnd);
}

HMENU CMDIFrameWnd::GetWindowMenuPopup(HMENU hMenuBar)
{
    if (hMenuBar == NULL) return NULL;
    const int count = ::GetMenuItemCount(hMenuBar);
    for (int i = 0; i < count; ++i) {
        HMENU popup = ::GetSubMenu(hMenuBar, i);
        if (popup == NULL) continue;
        const int items = ::GetMenuItemCount(popup);
        for (int j = 0; j < items; ++j) {
            const UINT id = ::GetMenuItemID(popup, j);
            if (id >= AFX_IDM_WINDOW_FIRST && id <= AFX_IDM_WINDOW_LAST) return popup;
        }
    }
    return NULL;
}

void CMDIFrameWnd::UpdateWindowMenu()
{
    HMENU popup = GetWindowMenuPopup(::GetMenu(m_hWnd));
    if (popup == NULL) return;
    // Take the last list away, with the separator that came before it.
    bool hadList = false;
    for (int i = ::GetMenuItemCount(popup) - 1; i >= 0; --i) {
        if (IsWindowListId(::GetMenuItemID(popup, i))) {
            ::DeleteMenu(popup, static_cast<UINT>(i), MF_BYPOSITION);
            hadList = true;
        }
    }
    const int last = ::GetMenuItemCount(popup) - 1;
    if (hadList && last >= 0 && (::GetMenuState(popup, static_cast<UINT>(last), MF_BYPOSITION) & MF_SEPARATOR) != 0)
        ::DeleteMenu(popup, static_cast<UINT>(last), MF_BYPOSITION);

    std::vector<CMDIChildWnd*> open;
    for (CMDIChildWnd* child : m_children)
        if (child->m_hWnd != NULL) open.push_back(child);
    if (open.empty()) return;
    ::AppendMenu(popup, MF_SEPARATOR, 0, NULL);
    // The active window is always among the nine listed.
    auto active = std::find(open.begin(), open.end(), m_pActiveChild);
    if (active != open.end() && active - open.begin() >= AFX_MDI_MENU_WINDOWS) {
        CMDIChildWnd* child = *active;
        open.erase(active);
        open.insert(open.begin() + (AFX_MDI_MENU_WINDOWS - 1), child);
    }
    for (size_t i = 0; i < open.size() && i < AFX_MDI_MENU_WINDOWS; ++i) {
        CString text;
        text.Format("&%u %s", static_cast<unsigned>(i + 1), static_cast<LPCTSTR>(WindowText(open[i])));
        const UINT flags = MF_STRING | (open[i] == m_pActiveChild ? MF_CHECKED : MF_UNCHECKED);
        ::AppendMenu(popup, flags, AFX_IDM_FIRST_MDICHILD + i, text);
    }
    if (open.size() > AFX_MDI_MENU_WINDOWS) ::AppendMenu(popup, MF_STRING, kMoreWindowsId, "&More Windows...");
    m_windowMenuOrder.assign(open.begin(), open.begin() + std::min<size_t>(open.size(), AFX_MDI_MENU_WINDOWS));
}

void CMDIFrameWnd::MDIActivate(CMDIChildWnd* pChild)
{
    if (pChild == NULL || pChild->m_hWnd == NULL || pChild == m_pActiveChild) return;
    // A minimised window comes back to its size when it is chosen; a
    // maximised one hands its state on.
    if (pChild->IsIconic()) pChild->ShowWindow(SW_RESTORE);
    const bool maximised = m_pActiveChild != NULL && m_pActiveChild->m_hWnd != NULL && m_pActiveChild->IsMaximized();
    if (maximised) m_pActiveChild->MDIRestore();
    pChild->ActivateFrame(maximised ? SW_SHOWMAXIMIZED : SW_SHOW);
}

void CMDIFrameWnd::MDINext(BOOL bPrevious)
{
    std::vector<CMDIChildWnd*> open;
    for (CMDIChildWnd* child : m_children)
        if (child->m_hWnd != NULL) open.push_back(child);
    if (open.size() < 2) return;
    auto at = std::find(open.begin(), open.end(), m_pActiveChild);
    size_t index = at == open.end() ? 0 : static_cast<size_t>(at - open.begin());
    index = bPrevious ? (index + open.size() - 1) % open.size() : (index + 1) % open.size();
    MDIActivate(open[index]);
}

void CMDIFrameWnd::ChooseWindow()
{
    CSelectWindowDialog dialog(this);
    if (dialog.DoModal() == IDOK && dialog.m_pChosen != NULL &&
        std::find(m_children.begin(), m_children.end(), dialog.m_pChosen) != m_children.end())
        MDIActivate(dialog.m_pChosen);
}

BOOL CMDIFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    // The maximised child's system menu and buttons in the menu bar.
    CMDIChildWnd* active = m_pActiveChild != NULL && m_pActiveChild->m_hWnd != NULL ? m_pActiveChild : NULL;
    if (lParam == 0 && active != NULL && id >= 0xF000) {
        switch (id) {
        case SC_RESTORE:
            active->MDIRestore();
            return TRUE;
        case SC_MINIMIZE:
            active->MDIRestore();
            active->ShowWindow(SW_MINIMIZE);
            return TRUE;
        case SC_MAXIMIZE:
            active->MDIMaximize();
            return TRUE;
        case SC_CLOSE:
            active->SendMessage(WM_CLOSE);
            return TRUE;
        case SC_NEXTWINDOW:
            MDINext();
            return TRUE;
        default:
            break;
        }
    }
    if (lParam == 0 && IsWindowListId(id)) {
        if (id == kMoreWindowsId) {
            ChooseWindow();
        } else if (const size_t index = id - AFX_IDM_FIRST_MDICHILD; index < m_windowMenuOrder.size()) {
            CMDIChildWnd* child = m_windowMenuOrder[index];
            if (std::find(m_children.begin(), m_children.end(), child) != m_children.end()) MDIActivate(child);
        }
        return TRUE;
    }
    return CFrameWnd::OnCommand(wParam, lParam);
}
