#include "inplace_frame.h"

#include "color_menu.h"
#include "edit_colors.h"
#include "note_view.h"
#include "resource.h"

IMPLEMENT_DYNCREATE(CInPlaceFrame, COleIPFrameWnd)

BEGIN_MESSAGE_MAP(CInPlaceFrame, COleIPFrameWnd)
    ON_WM_CREATE()
    ON_WM_CTLCOLOR()
    ON_COMMAND(ID_FORMAT_TEXT_COLOR, OnTextColorDrop)
    ON_COMMAND(ID_FORMAT_BKG_COLOR, OnBkgColorDrop)
END_MESSAGE_MAP()

CInPlaceFrame::~CInPlaceFrame() = default;

int CInPlaceFrame::OnCreate(LPCREATESTRUCT lpcs)
{
    if (COleIPFrameWnd::OnCreate(lpcs) == -1) return -1;
    if (!m_wndResizeBar.Create(this)) return -1;
    return 0;
}

namespace {
// Cut, Copy, Paste, separator, About.
const UINT kEditingButtons[] = {ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, ID_SEPARATOR, ID_APP_ABOUT};
constexpr UINT IDS_EDITING_TITLE = 49;
}  // namespace

BOOL CInPlaceFrame::OnCreateControlBars(CFrameWnd* pWndFrame, CFrameWnd*)
{
    // The bar lives in the container's frame but belongs to this frame, so
    // that its commands come to the note.
    m_wndToolBar.SetOwner(this);
    if (!m_wndToolBar.Create(pWndFrame, WS_CHILD | WS_VISIBLE | CBRS_TOP, AFX_IDW_TOOLBAR) ||
        !m_wndToolBar.LoadBitmap(IDB_EDITING) ||
        !m_wndToolBar.SetButtons(kEditingButtons, static_cast<int>(std::size(kEditingButtons))))
        return FALSE;
    CString title;
    title.LoadString(IDS_EDITING_TITLE);
    m_wndToolBar.SetWindowText(title);
    AddContainerBar(&m_wndToolBar);
    if (!CreateFormatBar(pWndFrame)) return FALSE;
    m_wndToolBar.EnableDocking(CBRS_ALIGN_ANY);
    m_wndFormatBar.EnableDocking(CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM);
    pWndFrame->EnableDocking(CBRS_ALIGN_ANY);
    pWndFrame->DockControlBar(&m_wndToolBar);
    pWndFrame->DockControlBar(&m_wndFormatBar);
    return TRUE;
}

BOOL CInPlaceFrame::CreateFormatBar(CFrameWnd* pWndFrame)
{
    // Owned by this frame, so that its commands and the colour drops come to the note.
    if (!m_wndFormatBar.CreateIn(pWndFrame, this)) return FALSE;
    AddContainerBar(&m_wndFormatBar);
    if (GetActiveView() != NULL) m_wndFormatBar.ShowFont(CNoteView::CurrentLogFont());
    return TRUE;
}

void CInPlaceFrame::OnTextColorDrop()
{
    CTextColorMenu menu;
    TrackColorMenu(menu, m_wndFormatBar, ID_FORMAT_TEXT_COLOR, this);
}

void CInPlaceFrame::OnBkgColorDrop()
{
    CBkgColorMenu menu;
    TrackColorMenu(menu, m_wndFormatBar, ID_FORMAT_BKG_COLOR, this);
}

HBRUSH CInPlaceFrame::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    if (nCtlColor != CTLCOLOR_EDIT) return COleIPFrameWnd::OnCtlColor(pDC, pWnd, nCtlColor);
    if (GetActiveView() == NULL) return NULL;
    return ColorNoteEdit(pDC, m_brush, m_crBrush);
}
