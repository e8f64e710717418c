#include "main_wnd.h"

#include <point_font.h>

#include <cstdlib>
#include <new>

#include "setup_app.h"
#include "setup_ids.h"
#include "wizard_page.h"

namespace {
// Palette-relative colours take the nearest entry of the realised palette.
const COLORREF kPaletteRelative = 0x02000000;
// Maximised, border, system menu, minimise and maximise boxes.
const DWORD kMainStyle = 0x018B0000;

size_t LogPaletteBytes(int nEntries)
{
    return sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * size_t(nEntries > 1 ? nEntries - 1 : 0);
}
}  // namespace

CLogPalette::CLogPalette() : m_pLog(static_cast<LPLOGPALETTE>(std::calloc(1, LogPaletteBytes(1))))
{
    if (m_pLog == NULL)
        AfxThrowMemoryException();
    m_pLog->palVersion = 0x300;
    m_pLog->palNumEntries = 1;
}

CLogPalette::~CLogPalette() { std::free(m_pLog); }

void CLogPalette::Resize(int nEntries)
{
    int old = m_pLog->palNumEntries;
    auto* pNew = static_cast<LPLOGPALETTE>(std::realloc(m_pLog, LogPaletteBytes(nEntries)));
    if (pNew == NULL)
        AfxThrowMemoryException();
    m_pLog = pNew;
    for (int i = old; i < nEntries; ++i)
        m_pLog->palPalEntry[i] = PALETTEENTRY{0, 0, 0, 0};
    m_pLog->palVersion = 0x300;
    m_pLog->palNumEntries = WORD(nEntries);
}

void CLogPalette::CopyCurrentPalette(CDC* pDC)
{
    // Selecting the stock palette hands back the one that was selected.
    HPALETTE hCurrent = ::SelectPalette(pDC->m_hDC, static_cast<HPALETTE>(::GetStockObject(DEFAULT_PALETTE)), FALSE);
    UINT count = hCurrent != NULL ? ::GetPaletteEntries(hCurrent, 0, 0, NULL) : 0;
    Resize(count > 0 ? int(count) : 1);
    if (count > 0)
        ::GetPaletteEntries(hCurrent, 0, count, m_pLog->palPalEntry);
    else
        m_pLog->palNumEntries = 0;
    if (hCurrent != NULL)
        ::SelectPalette(pDC->m_hDC, hCurrent, FALSE);
}

void CLogPalette::SetEntry(int nIndex, BYTE red, BYTE green, BYTE blue, BYTE flags)
{
    m_pLog->palPalEntry[nIndex] = PALETTEENTRY{red, green, blue, flags};
}

BOOL FillGradientEntries(CLogPalette& log, int nDeviceSize, COLORREF crFirst, COLORREF crLast)
{
    int n = log.GetCount();
    int free = nDeviceSize - n;
    if (free <= 0)
        return FALSE;
    log.Resize(nDeviceSize);
    int r0 = GetRValue(crFirst), g0 = GetGValue(crFirst), b0 = GetBValue(crFirst);
    int r1 = GetRValue(crLast), g1 = GetGValue(crLast), b1 = GetBValue(crLast);
    for (int i = 0; i < free; ++i)
        log.SetEntry(n + i, BYTE(r0 + i * (r1 - r0) / free), BYTE(g0 + i * (g1 - g0) / free),
                     BYTE(b0 + i * (b1 - b0) / free), 0);
    return TRUE;
}

void BuildGradientPalette(CDC* pDC, CPalette* pPalette, COLORREF crFirst, COLORREF crLast)
{
    int size = pDC->GetDeviceCaps(SIZEPALETTE);
    CLogPalette log;
    log.CopyCurrentPalette(pDC);
    if (!FillGradientEntries(log, size, crFirst, crLast))
        return;  // no palette on this device: plain colours are painted
    pPalette->CreatePalette(log.GetLogPalette());
}

void PaintGradient(CDC* pDC, const CRect& rcPaint, const CRect& rcClient, BOOL bPaletteRelative,
                   COLORREF crFirst, COLORREF crLast)
{
    int h = rcClient.bottom - rcClient.top;
    int r0 = GetRValue(crFirst), g0 = GetGValue(crFirst), b0 = GetBValue(crFirst);
    int r1 = GetRValue(crLast), g1 = GetGValue(crLast), b1 = GetBValue(crLast);
    for (int y = 0; y < h; ++y) {
        COLORREF colour = RGB(r0 + (r1 - r0) * y / h, g0 + (g1 - g0) * y / h, b0 + (b1 - b0) * y / h);
        if (bPaletteRelative)
            colour |= kPaletteRelative;
        CBrush brush(colour);
        CRect band(rcPaint.left, rcClient.top + y, rcPaint.right, rcClient.top + y + 1);
        pDC->FillRect(&band, &brush);
    }
}

void DrawShadowText(CDC* pDC, const CRect&, LPCTSTR lpszText, LPCTSTR lpszFace, int nPoints, BOOL bBold,
                    BOOL bItalic, BOOL bShadow)
{
    CPointFont font;
    font.Create(pDC, lpszFace, nPoints, bBold, bItalic);
    CFont* pOldFont = pDC->SelectObject(&font);
    int oldMode = pDC->SetBkMode(TRANSPARENT);
    COLORREF oldColour = pDC->GetTextColor();
    int x = ::GetSystemMetrics(SM_CXHTHUMB);
    int y = ::GetSystemMetrics(SM_CYVTHUMB);
    int length = int(strlen(lpszText));
    if (bShadow) {
        pDC->SetTextColor(RGB(0, 0, 0));
        pDC->TextOut(x + 2 * ::GetSystemMetrics(SM_CXDLGFRAME), y + 2 * ::GetSystemMetrics(SM_CYDLGFRAME), lpszText,
                     length);
    }
    pDC->SetTextColor(RGB(255, 255, 255));
    pDC->TextOut(x, y, lpszText, length);
    pDC->SetBkMode(oldMode);
    pDC->SelectObject(pOldFont);
    pDC->SetTextColor(oldColour);
}

IMPLEMENT_DYNAMIC(CMainWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMainWnd, CFrameWnd)
    ON_WM_PAINT()
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_CLOSE()
    ON_WM_ACTIVATEAPP()
    ON_WM_PALETTECHANGED()
    ON_WM_QUERYNEWPALETTE()
END_MESSAGE_MAP()

BOOL CMainWnd::CreateMainWindow()
{
    CSetupApp* pApp = GetSetupApp();
    LPCTSTR className = AfxRegisterWndClass(CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS, ::LoadCursor(NULL, IDC_ARROW), NULL,
                                            pApp->LoadIcon(IDI_SETUP));
    if (!CreateEx(0, className, pApp->m_strTitle, kMainStyle, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                  CW_USEDEFAULT, NULL, NULL))
        return FALSE;
    ShowWindow(pApp->m_bBatch ? SW_SHOWMINIMIZED : SW_SHOWMAXIMIZED);
    return TRUE;
}

int CMainWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_pPalette = new CPalette;
    CRect client;
    GetClientRect(&client);
    CDC* pDC = GetDC();
    BuildGradientPalette(pDC, m_pPalette, TW_GRADIENT_TOP, TW_GRADIENT_BOTTOM);
    ReleaseDC(pDC);
    return 0;
}

void CMainWnd::OnPaint()
{
    CPaintDC dc(this);
    CPalette* pOld = dc.SelectPalette(m_pPalette, FALSE);
    dc.RealizePalette();
    CRect client;
    GetClientRect(&client);
    PaintGradient(&dc, CRect(dc.m_ps.rcPaint), client, m_bActive, TW_GRADIENT_TOP, TW_GRADIENT_BOTTOM);
    DrawShadowText(&dc, client, GetSetupApp()->m_strTitle, "Arial", 24, TRUE, TRUE, TRUE);
    if (pOld != NULL)
        dc.SelectPalette(pOld, FALSE);
}

void CMainWnd::OnDestroy()
{
    delete m_pPalette;
    m_pPalette = NULL;
    CFrameWnd::OnDestroy();
}

void CMainWnd::OnClose()
{
    // Closing the background (its close box, its system menu, Alt+F4) is the
    // shown page's way out: its Cancel with its question, or on a page that
    // can only end the setup, its one button. The pages are never destroyed
    // under the work of one of them.
    CWizardPage* pPage = GetCurrentPage();
    if (pPage == NULL) {
        CFrameWnd::OnClose();
        return;
    }
    if (pPage->m_hWnd == NULL)
        return;
    HWND hCancel = ::GetDlgItem(pPage->m_hWnd, IDCANCEL);
    if (hCancel != NULL && ::IsWindowVisible(hCancel) && ::IsWindowEnabled(hCancel))
        pPage->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(hCancel));
    else if (pPage->GetNextPage() == kEndOfSetup)
        pPage->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(pPage->m_hWnd, IDOK)));
}

void CMainWnd::OnActivateApp(BOOL bActive, DWORD dwThreadID)
{
    m_bActive = bActive;
    CFrameWnd::OnActivateApp(bActive, dwThreadID);
}

void CMainWnd::OnPaletteChanged(CWnd* pFocusWnd)
{
    if (pFocusWnd == NULL || pFocusWnd->m_hWnd != m_hWnd)
        RealizeAndRepaint();
    CFrameWnd::OnPaletteChanged(pFocusWnd);
}

BOOL CMainWnd::OnQueryNewPalette()
{
    RealizeAndRepaint();
    return CFrameWnd::OnQueryNewPalette();
}

void CMainWnd::RealizeAndRepaint()
{
    if (m_pPalette == NULL || m_pPalette->m_hObject == NULL)
        return;
    CDC* pDC = GetDC();
    CPalette* pOld = pDC->SelectPalette(m_pPalette, FALSE);
    UINT changed = pDC->RealizePalette();
    if (pOld != NULL)
        pDC->SelectPalette(pOld, FALSE);
    ReleaseDC(pDC);
    if (changed > 0)
        Invalidate(TRUE);
}
