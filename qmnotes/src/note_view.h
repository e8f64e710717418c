// CNoteView: the edit view of one note. Font, colours, word wrap and tab
// stops are shared by every note of the application, as static members.
#pragma once

#include <afxwin.h>

class CNoteDoc;

class CNoteView : public CEditView {
    DECLARE_DYNCREATE(CNoteView)
public:
    CNoteView();
    ~CNoteView() override;

    CNoteDoc* GetDocument() const;

    static LOGFONT CurrentLogFont() { return m_lfDisplayFont; }
    // The view's font and the application's display font become lf; the
    // document is marked modified. A font that cannot be made changes nothing.
    void ApplyFont(const LOGFONT& lf);

    // The application-wide values, as they are now.
    static LOGFONT m_lfDisplayFont;
    static LOGFONT m_lfPrinterFont;
    static COLORREF m_crTextColor;
    static COLORREF m_crBkgColor;
    static BOOL m_bWordWrap;
    static int m_nTabStops;

    // The application-wide values from the settings, and back at exit
    // (only those that changed since they were loaded).
    static void LoadSettings();
    static void SaveSettings();

    // The first-start values: Arial at height -16, weight 400.
    static LOGFONT DefaultDisplayFont();

    BOOL IsWordWrap() const { return (GetStyle() & ES_AUTOHSCROLL) == 0; }
    // Re-creates the edit control with or without wrapping; the text, font,
    // tab stops and focus carry over, undo and the selection do not. FALSE
    // when nothing changed or the new control could not be made.
    BOOL SetWordWrap(BOOL bWrap);
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    // Printing: a header and a footer line from the page setup's templates.
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    CTime m_timeHeader, m_timeFooter;  // for one print or preview run

    CFont m_font;
    CFont m_fontPrint;
    COLORREF m_crFontDlg = 0;
    UINT m_nUpdateTimer = 0;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnBold();
    afx_msg void OnItalic();
    afx_msg void OnUnderline();
    afx_msg void OnUpdateBold(CCmdUI* pCmdUI);
    afx_msg void OnUpdateItalic(CCmdUI* pCmdUI);
    afx_msg void OnUpdateUnderline(CCmdUI* pCmdUI);
    afx_msg void OnWordWrap();
    afx_msg void OnUpdateWordWrap(CCmdUI* pCmdUI);
    afx_msg void OnSetFont();
    afx_msg void OnMirrorDisplayFont();
    afx_msg void OnSetPrinterFont();
    afx_msg void OnUpdateMirrorDisplayFont(CCmdUI* pCmdUI);
    afx_msg void OnUpdateSetPrinterFont(CCmdUI* pCmdUI);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg LRESULT OnUserOne(WPARAM, LPARAM) { return 0; }
    afx_msg void OnSetTabStops();
    afx_msg void OnTextColor(UINT nId);
    afx_msg void OnBkgColor(UINT nId);
    // "Automatic" in either colour menu changes nothing.
    afx_msg void OnColorAuto() {}
    void SetColors(COLORREF* pColor, COLORREF color, bool text);
    // Containers that show the note: updated 200 ms after the last change.
    void StartUpdateTimer();
    void CopyItemToClipboard();
    afx_msg void OnNoteChange();
    afx_msg void OnTimer(UINT nIDEvent);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnDestroy();
    afx_msg void OnNoteCopy();
    afx_msg void OnNoteCut();
    DECLARE_MESSAGE_MAP()
};
