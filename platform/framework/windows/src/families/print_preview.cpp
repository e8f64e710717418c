// The print preview window: each page is drawn by the view's own printing at
// the printer's resolution into a bitmap (measures from the printer), then
// shrunk onto the window.
#include <afxwin/print_preview.h>

#include <algorithm>

BEGIN_MESSAGE_MAP(CPreviewWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_DESTROY()
    ON_COMMAND(AFX_ID_PREVIEW_NEXT, OnNext)
    ON_COMMAND(AFX_ID_PREVIEW_PREV, OnPrev)
    ON_COMMAND(AFX_ID_PREVIEW_PRINT, OnPrint)
    ON_COMMAND(AFX_ID_PREVIEW_CLOSE, OnClosePreview)
END_MESSAGE_MAP()

namespace {
constexpr int kBarHeight = 30;
struct PreviewButton {
    UINT id;
    const char* text;
};
const PreviewButton kButtons[] = {{AFX_ID_PREVIEW_PRINT, "&Print..."},
                                  {AFX_ID_PREVIEW_NEXT, "&Next Page"},
                                  {AFX_ID_PREVIEW_PREV, "Pre&v Page"},
                                  {AFX_ID_PREVIEW_CLOSE, "&Close"}};
}  // namespace

CPreviewWnd::CPreviewWnd(CView* pView) : m_pView(pView) { m_info.m_bPreview = TRUE; }

CPreviewWnd::~CPreviewWnd() { End(); }

void CPreviewWnd::PostNcDestroy() { delete this; }

BOOL CPreviewWnd::Open()
{
    if (!m_pView->OnPreparePrinting(&m_info) || m_info.m_pPD->m_pd.hDC == NULL) return FALSE;
    m_printer.Attach(m_info.m_pPD->m_pd.hDC);
    m_printer.m_bPrinting = TRUE;
    m_pView->OnBeginPrinting(&m_printer, &m_info);

    CWnd* main = AfxGetMainWnd();
    CRect area(0, 0, 640, 480);
    if (main != NULL) main->GetWindowRect(&area);
    if (!CreateEx(0, AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW), kCaption, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE,
                  area, main, 0)) {
        End();
        return FALSE;
    }
    int x = 4;
    for (const PreviewButton& b : kButtons) {
        HWND button = ::CreateWindowEx(0, "BUTTON", b.text, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, x, 4, 80, 22, m_hWnd,
                                       reinterpret_cast<HMENU>(static_cast<UINT_PTR>(b.id)), AfxGetInstanceHandle(), NULL);
        ::SendMessage(button, WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)), FALSE);
        x += 84;
    }
    ShowPage(m_info.m_nCurPage);
    UpdateWindow();
    return TRUE;
}

void CPreviewWnd::ShowPage(UINT nPage)
{
    const UINT last = m_info.GetMaxPage();
    m_info.m_nCurPage = std::clamp<UINT>(nPage, m_info.GetMinPage(), last);
    if (m_hWnd != NULL) {
        ::EnableWindow(::GetDlgItem(m_hWnd, AFX_ID_PREVIEW_PREV), m_info.m_nCurPage > m_info.GetMinPage());
        ::EnableWindow(::GetDlgItem(m_hWnd, AFX_ID_PREVIEW_NEXT), m_info.m_nCurPage < last);
        Invalidate(TRUE);
    }
}

BOOL CPreviewWnd::RenderPage(CBitmap& bitmap)
{
    const int width = m_printer.GetDeviceCaps(HORZRES), height = m_printer.GetDeviceCaps(VERTRES);
    CClientDC screen(this);
    if (!bitmap.CreateCompatibleBitmap(&screen, width, height)) return FALSE;
    CDC page;
    page.Attach(::CreateCompatibleDC(screen.m_hDC));
    HGDIOBJ old = ::SelectObject(page.m_hDC, bitmap.GetSafeHandle());
    RECT all{0, 0, width, height};
    ::FillRect(page.m_hDC, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    // Drawn on the bitmap, measured on the printer.
    page.m_hAttribDC = m_printer.m_hDC;
    page.m_bPrinting = TRUE;
    m_pView->OnPrepareDC(&page, &m_info);
    if (m_info.m_bContinuePrinting) {
        m_info.m_rectDraw.SetRect(0, 0, width, height);
        m_pView->OnPrint(&page, &m_info);
    }
    page.m_hAttribDC = page.m_hDC;
    ::SelectObject(page.m_hDC, old);
    page.DeleteDC();
    return TRUE;
}

void CPreviewWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    RECT gray{0, 0, client.right, client.bottom};
    ::FillRect(dc.m_hDC, &gray, static_cast<HBRUSH>(::GetStockObject(GRAY_BRUSH)));
    CBitmap bitmap;
    if (!RenderPage(bitmap)) return;
    BITMAP bm{};
    ::GetObject(bitmap.GetSafeHandle(), sizeof bm, &bm);
    // The sheet as large as the window allows, in its own proportions.
    const int roomW = client.Width() - 16, roomH = client.Height() - kBarHeight - 16;
    if (roomW <= 0 || roomH <= 0 || bm.bmWidth <= 0 || bm.bmHeight <= 0) return;
    int h = roomH, w = ::MulDiv(bm.bmWidth, roomH, bm.bmHeight);
    if (w > roomW) {
        w = roomW;
        h = ::MulDiv(bm.bmHeight, roomW, bm.bmWidth);
    }
    const int x = (client.Width() - w) / 2, y = kBarHeight + 8;
    HDC source = ::CreateCompatibleDC(dc.m_hDC);
    HGDIOBJ old = ::SelectObject(source, bitmap.GetSafeHandle());
    ::SetStretchBltMode(dc.m_hDC, HALFTONE);
    ::StretchBlt(dc.m_hDC, x, y, w, h, source, 0, 0, bm.bmWidth, bm.bmHeight, SRCCOPY);
    ::SelectObject(source, old);
    ::DeleteDC(source);
}

void CPreviewWnd::OnNext() { ShowPage(m_info.m_nCurPage + 1); }
void CPreviewWnd::OnPrev() { ShowPage(m_info.m_nCurPage - 1); }

void CPreviewWnd::OnPrint()
{
    CView* view = m_pView;
    DestroyWindow();
    view->SendMessage(WM_COMMAND, ID_FILE_PRINT);
}

void CPreviewWnd::OnClosePreview() { DestroyWindow(); }

void CPreviewWnd::OnDestroy()
{
    End();
    CWnd::OnDestroy();
}

void CPreviewWnd::End()
{
    if (m_bEnded) return;
    m_bEnded = true;
    if (m_printer.m_hDC != NULL) {
        m_pView->OnEndPrinting(&m_printer, &m_info);
        m_printer.Detach();
    }
}

CPreviewWnd* AFXAPI AfxPrintPreview(CView* pView)
{
    auto* preview = new CPreviewWnd(pView);
    if (!preview->Open()) {
        if (preview->m_hWnd == NULL) delete preview;
        return NULL;
    }
    return preview;
}
