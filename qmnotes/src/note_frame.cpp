#include "note_frame.h"

#include "edit_colors.h"

#include "note_view.h"

IMPLEMENT_DYNCREATE(CNoteFrame, CMDIChildWnd)

BEGIN_MESSAGE_MAP(CNoteFrame, CMDIChildWnd)
    ON_WM_SIZE()
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

namespace {
constexpr LPCTSTR kSettings = "Settings";
constexpr LPCTSTR kShowCmd = "ShowCmd";
}  // namespace

int CNoteFrame::s_nShowCmd = SW_SHOWMAXIMIZED;
int CNoteFrame::s_nShowCmdLoaded = SW_SHOWMAXIMIZED;

CNoteFrame::~CNoteFrame() = default;

void CNoteFrame::ActivateFrame(int nCmdShow)
{
    CMDIChildWnd::ActivateFrame(nCmdShow == -1 ? s_nShowCmd : nCmdShow);
}

void CNoteFrame::OnSize(UINT nType, int cx, int cy)
{
    CMDIChildWnd::OnSize(nType, cx, cy);
    if (!IsWindowVisible()) return;
    if (nType == SIZE_RESTORED) s_nShowCmd = SW_SHOWNORMAL;
    if (nType == SIZE_MAXIMIZED) s_nShowCmd = SW_SHOWMAXIMIZED;
}

void CNoteFrame::LoadShowCmd()
{
    s_nShowCmd = s_nShowCmdLoaded = static_cast<int>(AfxGetApp()->GetProfileInt(kSettings, kShowCmd, SW_SHOWMAXIMIZED));
}

void CNoteFrame::SaveShowCmd()
{
    if (s_nShowCmd == s_nShowCmdLoaded) return;
    AfxGetApp()->WriteProfileInt(kSettings, kShowCmd, s_nShowCmd);
    s_nShowCmdLoaded = s_nShowCmd;
}

HBRUSH CNoteFrame::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    if (nCtlColor != CTLCOLOR_EDIT) return CMDIChildWnd::OnCtlColor(pDC, pWnd, nCtlColor);
    if (GetActiveView() == NULL) return NULL;
    return ColorNoteEdit(pDC, m_brush, m_crBrush);
}
