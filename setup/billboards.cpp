#include "billboards.h"

#include <pump.h>

#include <cstdint>

#include "setup_app.h"
#include "setup_ids.h"

namespace {

struct BillboardState {
    CBillboardDialog* shown = NULL;
    CBillboardDialog* creating = NULL;
    int index = -1;
    DWORD total = 0;
};
BillboardState g_billboards;

}  // namespace

// ---- CModelessDialog

CModelessDialog::CModelessDialog(UINT nIDTemplate, CWnd* pParent) : m_nIDTemplate(nIDTemplate), m_pParent(pParent) {}

CModelessDialog::~CModelessDialog() = default;

BOOL CModelessDialog::Create() { return CDialog::Create(m_nIDTemplate, m_pParent); }

void CModelessDialog::PositionDialog() { PlaceWindow(this, 1, 2, 1, 3); }

BOOL CModelessDialog::OnInitDialog()
{
    // No data exchange here: the panels fill their controls themselves.
    PositionDialog();
    if (GetSetupApp()->m_bBatch)
        SetWindowPos(NULL, 0, 0, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(SW_SHOW);
    return TRUE;
}

void CModelessDialog::PostNcDestroy() { delete this; }

// ---- CBillboardDialog

BEGIN_MESSAGE_MAP(CBillboardDialog, CModelessDialog)
    ON_WM_PAINT()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CBillboardDialog::CBillboardDialog(UINT nIDTemplate, UINT nBitmapId, UINT nStringId, CWnd* pParent)
    : CModelessDialog(nIDTemplate, pParent), m_nBitmapId(nBitmapId)
{
    m_strText.LoadString(nStringId);
}

CBillboardDialog::~CBillboardDialog()
{
    // A panel whose window went with its owner is no longer shown.
    if (g_billboards.shown == this) {
        g_billboards.shown = NULL;
        g_billboards.index = -1;
    }
    if (g_billboards.creating == this)
        g_billboards.creating = NULL;
}

BOOL CBillboardDialog::OnInitDialog()
{
    CModelessDialog::OnInitDialog();
    m_picture.SubclassDlgItem(IDC_BILLBOARD_PICTURE, this);
    SetDlgItemText(IDC_BILLBOARD_TEXT, m_strText);

    m_bitmap.LoadBitmap(m_nBitmapId);
    BITMAP info{};
    if (m_bitmap.m_hObject != NULL)
        m_bitmap.GetBitmap(&info);
    m_bitmapSize = CSize(info.bmWidth, info.bmHeight);

    m_picture.GetClientRect(&m_rcPicture);
    m_picture.MapWindowPoints(this, &m_rcPicture);

    CClientDC dc(this);
    m_memDC.CreateCompatibleDC(&dc);
    if (m_bitmap.m_hObject != NULL)
        m_hOldBitmap = static_cast<HBITMAP>(m_memDC.SelectObject(static_cast<HGDIOBJ>(m_bitmap.m_hObject)));
    return TRUE;
}

void CBillboardDialog::OnPaint()
{
    CPaintDC dc(this);
    if (m_bitmap.m_hObject == NULL)
        return;
    dc.StretchBlt(m_rcPicture.left, m_rcPicture.top, m_rcPicture.Width(), m_rcPicture.Height(), &m_memDC, 0, 0,
                  m_bitmapSize.cx - 1, m_bitmapSize.cy - 1, SRCCOPY);
}

void CBillboardDialog::OnDestroy()
{
    CModelessDialog::OnDestroy();
    if (m_hOldBitmap != NULL)
        m_memDC.SelectObject(static_cast<HGDIOBJ>(m_hOldBitmap));
    m_bitmap.DeleteObject();
}

// ---- The sequence

namespace {

void ShowBillboard(int nIndex)
{
    CBillboardDialog* pPanel = CreateBillboard(nIndex);
    if (pPanel == NULL)
        return;
    g_billboards.creating = pPanel;
    BOOL created = pPanel->Create();
    if (!created) {
        // The billboard shown stays; a window that was made and lost has
        // deleted its object already.
        if (g_billboards.creating == pPanel)
            delete pPanel;
        g_billboards.creating = NULL;
        return;
    }
    g_billboards.creating = NULL;
    if (g_billboards.shown != NULL)
        g_billboards.shown->DestroyWindow();
    g_billboards.shown = pPanel;
    g_billboards.index = nIndex;
    pPanel->UpdateWindow();
    if (CWnd* pMain = AfxGetMainWnd())
        pMain->UpdateWindow();
}

}  // namespace

int BillboardCount() { return GetSetupApp()->m_bRunFromSource ? 2 : 6; }

CBillboardDialog* CreateBillboard(int nIndex)
{
    CSetupApp* pApp = GetSetupApp();
    int nCount = 0;
    const CSetupApp::Billboard* pBillboards = pApp->Billboards(nCount);
    if (nIndex < 0 || nIndex >= nCount)
        return NULL;
    return new CBillboardDialog(pApp->BillboardTemplate(), pBillboards[nIndex].bitmap, pBillboards[nIndex].string,
                                AfxGetMainWnd());
}

void StartBillboards(DWORD dwTotal)
{
    g_billboards.total = dwTotal;
    ShowBillboardFor(0);
}

void ShowBillboardFor(DWORD dwDone)
{
    int n = BillboardCount();
    // n x done overflows 32 bits past about 700 MB.
    std::uint64_t i = g_billboards.total != 0 ? std::uint64_t(n) * dwDone / g_billboards.total : 0;
    if (i > std::uint64_t(n - 1))
        i = std::uint64_t(n - 1);
    if (int(i) == g_billboards.index)
        return;
    ShowBillboard(int(i));
}

void CloseBillboards()
{
    if (g_billboards.shown != NULL)
        g_billboards.shown->DestroyWindow();
    g_billboards.shown = NULL;
    g_billboards.index = -1;
}

int ShownBillboard() { return g_billboards.index; }
CBillboardDialog* ShownBillboardPanel() { return g_billboards.shown; }
