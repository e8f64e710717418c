#include "format_bar.h"

#include <algorithm>
#include <cstring>

#include <afxole.h>

#include "color_menu.h"
#include "note_app.h"
#include "note_view.h"
#include "resource.h"

const UINT WM_TW_PRINTER_CHANGED = ::RegisterWindowMessage("TWNotesPrinterChanged");

BEGIN_MESSAGE_MAP(CFormatBar, CToolBar)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_CBN_DROPDOWN(IDC_POINT_SIZE, OnSizeDropDown)
    ON_CBN_KILLFOCUS(IDC_FACE_NAME, OnFaceNameKillFocus)
    ON_CBN_KILLFOCUS(IDC_POINT_SIZE, OnPointSizeKillFocus)
    ON_CONTROL(CBN_CLOSEUP, IDC_FACE_NAME, OnComboCloseUp)
    ON_CONTROL(CBN_CLOSEUP, IDC_POINT_SIZE, OnComboCloseUp)
    ON_REGISTERED_MESSAGE(WM_TW_PRINTER_CHANGED, OnPrinterChanged)
END_MESSAGE_MAP()

namespace {
const UINT kButtons[] = {ID_SEPARATOR, ID_SEPARATOR, ID_SEPARATOR, ID_SEPARATOR, ID_FORMAT_BOLD,
                         ID_FORMAT_ITALIC, ID_FORMAT_UNDERLINE, ID_SEPARATOR, ID_FORMAT_TEXT_COLOR,
                         ID_FORMAT_BKG_COLOR, ID_SEPARATOR};

int DisplayLogPixelsY()
{
    HDC ic = ::CreateIC("DISPLAY", NULL, NULL, NULL);
    const int dpi = ::GetDeviceCaps(ic, LOGPIXELSY);
    ::DeleteDC(ic);
    return dpi;
}
}  // namespace

CFormatBar::CFormatBar()
{
    HDC dc = ::GetDC(NULL);
    HGDIOBJ old = ::SelectObject(dc, ::GetStockObject(NoteApp().m_nBarFont));
    TEXTMETRIC tm{};
    ::GetTextMetrics(dc, &tm);
    ::SelectObject(dc, old);
    ::ReleaseDC(NULL, dc);
    m_cxAvgChar = tm.tmAveCharWidth;
    m_cyChar = tm.tmHeight;
    g_cyFaceItem = tm.tmHeight;
    m_wndFaceName.m_pBar = this;
    m_wndPointSize.m_pBar = this;
}

CFormatBar::~CFormatBar() = default;

BOOL CFormatBar::CreateIn(CFrameWnd* pParent, CWnd* pOwner)
{
    if (pOwner != NULL) SetOwner(pOwner);
    if (!Create(pParent, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_HIDE_INPLACE | CBRS_TOOLTIPS | CBRS_FLYBY,
                IDW_FORMAT_BAR))
        return FALSE;
    if (pOwner != NULL) SetOwner(pOwner);
    if (!LoadBitmap(IDB_FORMAT_BAR) || !SetButtons(kButtons, static_cast<int>(std::size(kButtons)))) return FALSE;
    SetSizes(CSize(23, 22), CSize(16, 16));
    CString title;
    title.LoadString(IDS_FORMAT_BAR_TITLE);
    SetWindowText(title);
    PlaceCombos();
    return TRUE;
}

int CFormatBar::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CToolBar::OnCreate(lpcs) == -1) return -1;
    NoteApp().m_formatBars.push_back(m_hWnd);
    const DWORD common = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWN;
    if (!m_wndFaceName.Create(common | CBS_AUTOHSCROLL | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | CBS_SORT,
                              CRect(0, 0, m_cxAvgChar * 96 / 2, 200), this, IDC_FACE_NAME))
        return -1;
    m_wndFaceName.LimitText(32);
    if (!m_wndPointSize.Create(common, CRect(0, 0, m_cxAvgChar * 10, 200), this, IDC_POINT_SIZE)) return -1;
    m_wndPointSize.LimitText(4);
    m_wndFaceName.FillFaceNames(DEFAULT_CHARSET);
    return 0;
}

void CFormatBar::OnDestroy()
{
    CToolBar::OnDestroy();
    auto& bars = NoteApp().m_formatBars;
    bars.erase(std::remove(bars.begin(), bars.end(), m_hWnd), bars.end());
    if (bars.empty()) bars.shrink_to_fit();
}

void CFormatBar::PlaceCombos()
{
    const int field = static_cast<int>(m_wndPointSize.SendMessage(CB_GETITEMHEIGHT, static_cast<WPARAM>(-1)));
    m_wndFaceName.SendMessage(CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), field);
    CRect box;
    m_wndFaceName.GetWindowRect(&box);
    const int h = box.Height();
    struct Place {
        int index;
        UINT id;
        CWnd* box;
    } places[] = {{0, IDC_FACE_NAME, &m_wndFaceName}, {2, IDC_POINT_SIZE, &m_wndPointSize}};
    for (const Place& p : places) {
        CRect r;
        p.box->GetWindowRect(&r);
        SetButtonInfo(p.index, p.id, TBBS_SEPARATOR, r.Width());
    }
    const CSize bar = CalcFixedLayout(FALSE, TRUE);
    const int y = (bar.cy - h) / 2 + 1;
    for (const Place& p : places) {
        CRect item;
        GetItemRect(p.index, &item);
        p.box->SetWindowPos(NULL, item.left, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void CFormatBar::ShowFont(const LOGFONT& lf)
{
    char face[LF_FACESIZE + 1] = {};
    std::memcpy(face, lf.lfFaceName, LF_FACESIZE);
    m_wndFaceName.SelectFace(face, lf.lfCharSet);
    m_wndPointSize.ShowTwips(::MulDiv(lf.lfHeight, -1440, DisplayLogPixelsY()));
}

CNoteView* CFormatBar::ActiveView() const
{
    // A bar in a container's frame works on the note active in place there.
    if (auto* inPlace = dynamic_cast<COleIPFrameWnd*>(GetOwner()); inPlace != NULL)
        return dynamic_cast<CNoteView*>(inPlace->GetActiveView());
    CWnd* main = AfxGetMainWnd();
    CView* view = NULL;
    if (auto* mdi = dynamic_cast<CMDIFrameWnd*>(main); mdi != NULL) {
        if (CMDIChildWnd* child = mdi->MDIGetActive(); child != NULL) view = child->GetActiveView();
    } else {
        CWnd* holder = GetOwner() != NULL ? GetOwner() : GetParent();
        if (auto* frame = dynamic_cast<CMDIChildWnd*>(holder); frame != NULL) view = frame->GetActiveView();
    }
    return dynamic_cast<CNoteView*>(view);
}

void CFormatBar::FocusView()
{
    if (CNoteView* view = ActiveView(); view != NULL) view->SetFocus();
}

void CFormatBar::FocusNextBox(CWnd* pFrom)
{
    (pFrom == &m_wndFaceName ? static_cast<CWnd&>(m_wndPointSize) : m_wndFaceName).SetFocus();
}

void CFormatBar::SyncToView()
{
    if (CNoteView* view = ActiveView(); view != NULL) ShowFont(CNoteView::CurrentLogFont());
}

void CFormatBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL)
{
    CToolBar::OnUpdateCmdUI(pTarget, FALSE);
    HWND focus = ::GetFocus();
    for (CWnd* box : {static_cast<CWnd*>(&m_wndFaceName), static_cast<CWnd*>(&m_wndPointSize)})
        if (focus != NULL && (focus == box->m_hWnd || ::IsChild(box->m_hWnd, focus))) return;
    if (dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd()) != NULL && ActiveView() != NULL) SyncToView();
}

BOOL CFormatBar::CheckSize(int nTwips)
{
    if (nTwips == CPointSizeCombo::kInvalid) {
        AfxMessageBox(IDS_INVALID_NUMBER, MB_OK | MB_ICONINFORMATION);
        return FALSE;
    }
    if ((nTwips >= 0 && nTwips < 20) || nTwips > 32760) {
        AfxMessageBox(IDS_INVALID_FONTSIZE, MB_OK | MB_ICONINFORMATION);
        return FALSE;
    }
    return nTwips != CPointSizeCombo::kEmpty;
}

void CFormatBar::OnSizeDropDown()
{
    const CString text = m_wndFaceName.GetTheText();
    const int index = m_wndFaceName.FindStringExact(-1, text);
    CString face;
    if (index != CB_ERR)
        if (CFontListEntry* e = m_wndFaceName.EntryAt(index); e != NULL) face = e->m_strFaceName;
    int twips = m_wndPointSize.GetTwipSize();
    if (twips == CPointSizeCombo::kInvalid || (twips >= 0 && twips < 20) || twips > 32760) {
        CheckSize(twips);
        twips = m_wndPointSize.m_nTwipsLast;
    }
    m_wndPointSize.FillPointSizes(face.IsEmpty() ? NULL : static_cast<LPCTSTR>(face));
    m_wndPointSize.ShowTwips(twips);
}

void CFormatBar::OnFaceNameKillFocus()
{
    // With no note open the boxes change nothing.
    CNoteView* view = ActiveView();
    if (view == NULL) return;
    LOGFONT lf = CNoteView::CurrentLogFont();
    m_wndFaceName.SetTheText(m_wndFaceName.GetTheText(), FALSE);
    const CString text = m_wndFaceName.GetTheText();
    if (text.IsEmpty()) return;
    const int index = m_wndFaceName.FindStringExact(-1, text);
    if (CFontListEntry* e = index != CB_ERR ? m_wndFaceName.EntryAt(index) : NULL; e != NULL) {
        std::strncpy(lf.lfFaceName, e->m_strFaceName, LF_FACESIZE - 1);
        lf.lfFaceName[LF_FACESIZE - 1] = '\0';
        lf.lfCharSet = e->m_nCharSet;
        lf.lfPitchAndFamily = e->m_nPitchAndFamily;
    } else {
        std::memset(lf.lfFaceName, 0, sizeof lf.lfFaceName);
        std::strncpy(lf.lfFaceName, text, LF_FACESIZE - 1);
        lf.lfCharSet = DEFAULT_CHARSET;
        lf.lfPitchAndFamily = 0;
    }
    view->ApplyFont(lf);
}

void CFormatBar::OnPointSizeKillFocus()
{
    CNoteView* view = ActiveView();
    if (view == NULL) return;
    LOGFONT lf = CNoteView::CurrentLogFont();
    const int twips = m_wndPointSize.GetTwipSize();
    if (!CheckSize(twips)) return;
    lf.lfHeight = twips * DisplayLogPixelsY() / -1440;
    view->ApplyFont(lf);
}

void CFormatBar::OnComboCloseUp() { FocusView(); }

LRESULT CFormatBar::OnPrinterChanged(WPARAM, LPARAM)
{
    m_wndFaceName.FillFaceNames(DEFAULT_CHARSET);
    return 0;
}

LRESULT CFormatBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The boxes' notifications are the bar's own; its buttons' commands go
    // on to the owner.
    if (message == WM_COMMAND && OnCommand(wParam, lParam)) return 0;
    return CToolBar::WindowProc(message, wParam, lParam);
}
