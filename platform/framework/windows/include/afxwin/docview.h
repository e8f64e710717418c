// Documents and views: a document holds the data of one file and the views
// that show it; a view is a child window of a frame that draws its document
// and takes the user's commands. CEditView is a view whose window is a
// multi-line edit control holding the document's text.
#pragma once

#include <afxwin/platform_headers.h>

#include <vector>

#include <afxwin/controls.h>
#include <afxwin/wnd.h>

class CView;
class CDocTemplate;
struct CPrintInfo;
class CPreviewWnd;

// The framework's standard command ids of files and editing.
#ifndef ID_FILE_NEW
#define ID_FILE_NEW 0xE100
#define ID_FILE_OPEN 0xE101
#define ID_FILE_CLOSE 0xE102
#define ID_FILE_SAVE 0xE103
#define ID_FILE_SAVE_AS 0xE104
#define ID_EDIT_CLEAR 0xE120
#define ID_EDIT_COPY 0xE122
#define ID_EDIT_CUT 0xE123
#define ID_EDIT_PASTE 0xE125
#define ID_EDIT_SELECT_ALL 0xE12A
#define ID_EDIT_UNDO 0xE12B
#endif
#ifndef ID_EDIT_FIND
#define ID_EDIT_FIND 0xE124
#define ID_EDIT_REPEAT 0xE128
#define ID_EDIT_REPLACE 0xE129
#endif

// What a frame passes to the views it creates (through lpCreateParams).
struct CCreateContext {
    CRuntimeClass* m_pNewViewClass = NULL;
    CDocument* m_pCurrentDoc = NULL;
    CDocTemplate* m_pNewDocTemplate = NULL;
    CView* m_pLastView = NULL;
    CFrameWnd* m_pCurrentFrame = NULL;
};

class CDocument : public CCmdTarget {
    DECLARE_DYNAMIC(CDocument)
public:
    CDocument() = default;
    ~CDocument() override;
    CDocument(const CDocument&) = delete;
    CDocument& operator=(const CDocument&) = delete;

    const CString& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(LPCTSTR lpszTitle);
    const CString& GetPathName() const { return m_strPathName; }
    virtual void SetPathName(LPCTSTR lpszPathName);
    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

    virtual BOOL IsModified() { return m_bModified; }
    virtual void SetModifiedFlag(BOOL bModified = TRUE) { m_bModified = bModified; }

    // Views, in the order they were added.
    void AddView(CView* pView);
    void RemoveView(CView* pView);
    POSITION GetFirstViewPosition() const;
    CView* GetNextView(POSITION& rPosition) const;
    void UpdateAllViews(CView* pSender, LPARAM lHint = 0L, CObject* pHint = NULL);
    // After a view went: a document of a template deletes itself with its
    // last view, when m_bAutoDelete is set.
    virtual void OnChangedViewList();
    BOOL m_bAutoDelete = TRUE;

    void Serialize(CArchive& ar) override;
    virtual void DeleteContents() {}
    virtual BOOL OnNewDocument();
    // The whole file through Serialize; a failure is reported with the
    // framework's file message, the contents deleted and FALSE returned.
    virtual BOOL OnOpenDocument(LPCTSTR lpszPathName);
    virtual BOOL OnSaveDocument(LPCTSTR lpszPathName);
    // The message for an exception of a load or save: the exception's own
    // for file errors, else nIDPDefault.
    virtual void ReportSaveLoadException(LPCTSTR lpszPathName, CException* e, BOOL bSaving, UINT nIDPDefault);
    // Save to lpszPathName, or to a name the user gives (the file dialog)
    // when it is NULL; the document takes the new name when bReplace is set.
    virtual BOOL DoSave(LPCTSTR lpszPathName, BOOL bReplace = TRUE);
    // Save under the document's own name, or ask for one.
    virtual BOOL DoFileSave();
    // Asks whether a modified document is to be saved first; FALSE when
    // the user cancels or the save fails.
    virtual BOOL SaveModified();

    CDocTemplate* m_pDocTemplate = NULL;

protected:
    CString m_strTitle;
    CString m_strPathName;
    BOOL m_bModified = FALSE;
    std::vector<CView*> m_viewList;

    afx_msg void OnFileSave() { DoFileSave(); }
    afx_msg void OnFileSaveAs() { DoSave(NULL); }
    afx_msg void OnFileClose();
    DECLARE_MESSAGE_MAP()
};

class CView : public CWnd {
    DECLARE_DYNAMIC(CView)
public:
    CView() = default;
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    void PostNcDestroy() override;

    // Called by the document's UpdateAllViews; the default repaints.
    virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);
    virtual void OnInitialUpdate() { OnUpdate(NULL, 0, NULL); }
    virtual void OnDraw(CDC*) {}

    // Printing and preview: the print loop calls these in this order, page
    // by page, on the printer's device context (or the preview's).
    virtual BOOL OnPreparePrinting(CPrintInfo* pInfo);
    virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = NULL);
    virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);
    // The Print dialog (none for a direct print, the defaults for a
    // preview); FALSE when cancelled or without a printer.
    BOOL DoPreparePrinting(CPrintInfo* pInfo);
    afx_msg void OnFilePrint();
    afx_msg void OnFilePrintPreview();

    CDocument* m_pDocument = NULL;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()
};

// The view's window is an edit control of class "edit", subclassed by the
// framework's window procedure, so that the control's own behaviour is the
// default for every message.
class CEditView : public CView {
    DECLARE_DYNAMIC(CEditView)
public:
    // The styles of the control (with WS_CHILD and WS_VISIBLE from the frame).
    static const DWORD dwStyleDefault;
    // The most text the control is allowed to hold.
    static const UINT nMaxSize;

    CEditView();
    ~CEditView() override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // The control is subclassed only once it exists, after its own
    // WM_CREATE: the view's creation handlers then run on a WM_CREATE of
    // their own, which the control does not see a second time.
    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                UINT nID, CCreateContext* pContext = NULL) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The control's calls on the view's own window: a CEdit that shares the
    // handle without entering the handle map.
    CEdit& GetEditCtrl() const
    {
        m_editCtrl.m_hWnd = m_hWnd;
        return m_editCtrl;
    }

    // The text as a u32 byte length and the bytes (CR LF line breaks, no NUL).
    void SerializeRaw(CArchive& ar);
    static void WriteRawText(CArchive& ar, const CString& text);
    // A length above nMaxSizeAllowed fails with CArchiveException generic;
    // one running past the stream with endOfFile: nothing is allocated ahead.
    static CString ReadRawText(CArchive& ar, UINT nMaxSizeAllowed);

    UINT GetBufferLength() const { return static_cast<UINT>(::GetWindowTextLength(m_hWnd)); }
    // A copy of the text, held until UnlockBuffer.
    LPCTSTR LockBuffer() const;
    void UnlockBuffer() const;

    // Tab stops in dialog units, set on the control at once.
    void SetTabStops(int nTabStops);
    int GetTabStops() const { return m_nTabWidth; }
    void SetPrinterFont(CFont* pFont) { m_pPrinterFont = pFont; }
    CFont* GetPrinterFont() const { return m_pPrinterFont; }

    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;

    // Printing the text: a page is as many whole lines as fit, broken at
    // words to the page's width; m_aPageStart holds each page's first
    // character as far as the text has been paginated.
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = NULL) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    // Draws text from nIndexStart inside rectLayout, laid out as the edit
    // control shows it, tab stops included, and lowers rectLayout.bottom to
    // where the text ends; the index after the last character drawn.
    UINT PrintInsideRect(CDC* pDC, RECT& rectLayout, UINT nIndexStart, UINT nIndexStop);

    // Searching. One Find or Replace dialog serves the whole application, and
    // the last search (text, direction, case, whole word) is the
    // application's, so that Find Next repeats it in any view. FindText
    // searches from the selection to the end (or the start, up), then once
    // round through the rest, and selects and shows the match; FALSE when
    // there is none.
    BOOL FindText(LPCTSTR lpszFind, BOOL bNext = TRUE, BOOL bCase = TRUE, BOOL bWord = FALSE);
    virtual void OnFindNext(LPCTSTR lpszFind, BOOL bNext, BOOL bCase, BOOL bWord);
    // Replaces the selection when it is a match, then finds the next one.
    virtual void OnReplaceSel(LPCTSTR lpszFind, BOOL bNext, BOOL bCase, BOOL bWord, LPCTSTR lpszReplace);
    // Every match from the start of the text, as one change that Undo takes back.
    virtual void OnReplaceAll(LPCTSTR lpszFind, LPCTSTR lpszReplace, BOOL bCase, BOOL bWord);
    virtual void OnTextNotFound(LPCTSTR lpszFind);  // a beep

protected:
    BOOL PaginateTo(CDC* pDC, CPrintInfo* pInfo);
    std::vector<UINT> m_aPageStart;
    CFont m_fontPrinting;  // the screen font at the printer's size, for one run
    int m_nTabWidth = 32;  // dialog units
    CFont* m_pPrinterFont = NULL;
    mutable CString m_lockedText;
    bool m_bLateCreate = false;
    mutable CEdit m_editCtrl;

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnPaint() { Default(); }
    // Every change of the control marks the document modified.
    afx_msg void OnEditChange();
    afx_msg void OnEditCut();
    afx_msg void OnEditCopy();
    afx_msg void OnEditPaste();
    afx_msg void OnEditClear();
    afx_msg void OnEditUndo();
    afx_msg void OnEditSelectAll();
    afx_msg void OnEditFind();
    afx_msg void OnEditReplace();
    afx_msg void OnEditRepeat();
    afx_msg LRESULT OnFindReplaceCmd(WPARAM wParam, LPARAM lParam);
    afx_msg void OnUpdateNeedSel(CCmdUI* pCmdUI);
    afx_msg void OnUpdateNeedClip(CCmdUI* pCmdUI);
    afx_msg void OnUpdateNeedText(CCmdUI* pCmdUI);
    afx_msg void OnUpdateNeedFind(CCmdUI* pCmdUI);
    afx_msg void OnUpdateEditUndo(CCmdUI* pCmdUI);
    void OnEditFindReplace(BOOL bFindOnly);
    BOOL SameAsSelected(LPCTSTR lpszCompare, BOOL bCase, BOOL bWord);
    // A view that goes closes the find dialog that searches it.
    void CloseOwnFindDialog();
    DECLARE_MESSAGE_MAP()
};
