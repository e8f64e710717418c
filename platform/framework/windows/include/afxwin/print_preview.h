// Print preview: a window over the application that shows a view's pages as
// the printer would print them, one at a time, with Print, Next Page, Prev
// Page and Close.
#pragma once

#include <afxwin.h>
#include <afxwin/print_dialog.h>

#include <memory>

#define AFX_ID_PREVIEW_CLOSE 0xE300
#define AFX_ID_PREVIEW_NEXT 0xE302
#define AFX_ID_PREVIEW_PREV 0xE303
#define AFX_ID_PREVIEW_PRINT 0xE304

class CPreviewWnd : public CWnd {
public:
    // The window's caption, the automation's target.
    static constexpr const char* kCaption = "Print Preview";

    explicit CPreviewWnd(CView* pView);
    ~CPreviewWnd() override;

    // Prepares the run (the printer's defaults, the view's OnBeginPrinting)
    // and shows the window at the page the view chose. FALSE without a printer.
    BOOL Open();
    UINT GetCurrentPage() const { return m_info.m_nCurPage; }
    void ShowPage(UINT nPage);
    // The current page drawn at the printer's resolution on a bitmap.
    BOOL RenderPage(CBitmap& bitmap);

protected:
    void PostNcDestroy() override;
    afx_msg void OnPaint();
    afx_msg void OnNext();
    afx_msg void OnPrev();
    afx_msg void OnPrint();
    afx_msg void OnClosePreview();
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

    CView* m_pView;
    CPrintInfo m_info;
    CDC m_printer;
    bool m_bEnded = false;
    void End();
};

// Opens the preview of pView's pages; NULL when it cannot be shown.
CPreviewWnd* AFXAPI AfxPrintPreview(CView* pView);
