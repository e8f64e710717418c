// CEditView: the edit control as a view, its text stored as a length and the
// bytes, tab stops and the standard editing commands.
#include <afxwin/docview.h>

#include <algorithm>

#include <afxwin/controls.h>
#include <commdlg.h>

IMPLEMENT_DYNAMIC(CEditView, CView)

// What the Find and Replace dialogs send the view that made them.
static const UINT findReplaceMessage = ::RegisterWindowMessage(FINDMSGSTRING);

const DWORD CEditView::dwStyleDefault =
    WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL | ES_AUTOHSCROLL | ES_AUTOVSCROLL | ES_MULTILINE | ES_NOHIDESEL;
const UINT CEditView::nMaxSize = 1024U * 1024U - 1U;

BEGIN_MESSAGE_MAP(CEditView, CView)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_CONTROL_REFLECT(EN_CHANGE, OnEditChange)
    ON_COMMAND(ID_EDIT_CUT, OnEditCut)
    ON_COMMAND(ID_EDIT_COPY, OnEditCopy)
    ON_COMMAND(ID_EDIT_PASTE, OnEditPaste)
    ON_COMMAND(ID_EDIT_CLEAR, OnEditClear)
    ON_COMMAND(ID_EDIT_UNDO, OnEditUndo)
    ON_COMMAND(ID_EDIT_SELECT_ALL, OnEditSelectAll)
    ON_COMMAND(ID_EDIT_FIND, OnEditFind)
    ON_COMMAND(ID_EDIT_REPLACE, OnEditReplace)
    ON_COMMAND(ID_EDIT_REPEAT, OnEditRepeat)
    ON_REGISTERED_MESSAGE(findReplaceMessage, OnFindReplaceCmd)
    ON_UPDATE_COMMAND_UI(ID_EDIT_CUT, OnUpdateNeedSel)
    ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, OnUpdateNeedSel)
    ON_UPDATE_COMMAND_UI(ID_EDIT_CLEAR, OnUpdateNeedSel)
    ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, OnUpdateNeedClip)
    ON_UPDATE_COMMAND_UI(ID_EDIT_UNDO, OnUpdateEditUndo)
    ON_UPDATE_COMMAND_UI(ID_EDIT_SELECT_ALL, OnUpdateNeedText)
    ON_UPDATE_COMMAND_UI(ID_EDIT_FIND, OnUpdateNeedText)
    ON_UPDATE_COMMAND_UI(ID_EDIT_REPLACE, OnUpdateNeedText)
    ON_UPDATE_COMMAND_UI(ID_EDIT_REPEAT, OnUpdateNeedFind)
END_MESSAGE_MAP()

CEditView::CEditView() = default;
CEditView::~CEditView()
{
    CloseOwnFindDialog();
    m_editCtrl.m_hWnd = NULL;
}

BOOL CEditView::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.lpszClass = "EDIT";
    cs.style |= dwStyleDefault & ~WS_VISIBLE;
    return CView::PreCreateWindow(cs);
}

BOOL CEditView::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, UINT nID, CCreateContext* pContext)
{
    if (!CView::Create(lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID, pContext)) return FALSE;
    CREATESTRUCT cs{};
    cs.lpCreateParams = pContext;
    cs.hwndParent = pParentWnd != NULL ? pParentWnd->m_hWnd : NULL;
    cs.style = static_cast<LONG>(GetStyle());
    cs.x = rect.left;
    cs.y = rect.top;
    cs.cx = rect.right - rect.left;
    cs.cy = rect.bottom - rect.top;
    cs.lpszClass = "EDIT";
    m_bLateCreate = true;
    const LRESULT result = AfxCallWndProc(this, m_hWnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs));
    m_bLateCreate = false;
    if (result == -1) {
        DestroyWindow();
        return FALSE;
    }
    return TRUE;
}

LRESULT CEditView::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_bLateCreate && message == WM_CREATE) return 0;
    return CView::DefWindowProc(message, wParam, lParam);
}

int CEditView::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CView::OnCreate(lpcs) == -1) return -1;
    GetEditCtrl().LimitText(static_cast<int>(nMaxSize));
    GetEditCtrl().SetTabStops(m_nTabWidth);
    return 0;
}

void CEditView::SetTabStops(int nTabStops)
{
    m_nTabWidth = nTabStops;
    if (m_hWnd != NULL) {
        GetEditCtrl().SetTabStops(m_nTabWidth);
        Invalidate(TRUE);
    }
}

LPCTSTR CEditView::LockBuffer() const
{
    GetWindowText(m_lockedText);
    return m_lockedText;
}

void CEditView::UnlockBuffer() const { m_lockedText.Empty(); }

void CEditView::WriteRawText(CArchive& ar, const CString& text)
{
    const UINT n = static_cast<UINT>(text.GetLength());
    ar << n;
    ar.Write(static_cast<LPCTSTR>(text), n);
}

CString CEditView::ReadRawText(CArchive& ar, UINT nMaxSizeAllowed)
{
    UINT n = 0;
    ar >> n;
    if (n > nMaxSizeAllowed) AfxThrowArchiveException(CArchiveException::generic, ar.m_strFileName);
    // Read piece by piece, so that a length the stream cannot back costs no
    // more memory than the bytes that are really there.
    constexpr UINT kPiece = 64 * 1024;
    std::string data;
    while (data.size() < n) {
        const UINT want = std::min<UINT>(kPiece, n - static_cast<UINT>(data.size()));
        const size_t at = data.size();
        data.resize(at + want);
        if (ar.Read(data.data() + at, want) != want)
            AfxThrowArchiveException(CArchiveException::endOfFile, ar.m_strFileName);
    }
    return CString(data.data(), static_cast<int>(data.size()));
}

void CEditView::SerializeRaw(CArchive& ar)
{
    if (ar.IsStoring()) {
        CString text;
        GetWindowText(text);
        WriteRawText(ar, text);
    } else {
        const CString text = ReadRawText(ar, nMaxSize);
        SetWindowText(text);
    }
}

void CEditView::OnUpdate(CView*, LPARAM, CObject*)
{
    if (m_hWnd != NULL) Invalidate(TRUE);
}

void CEditView::OnEditChange()
{
    if (m_pDocument != NULL) m_pDocument->SetModifiedFlag();
}

void CEditView::OnEditCut() { GetEditCtrl().Cut(); }
void CEditView::OnEditCopy() { GetEditCtrl().Copy(); }
void CEditView::OnEditPaste() { GetEditCtrl().Paste(); }
void CEditView::OnEditClear() { GetEditCtrl().Clear(); }
void CEditView::OnEditUndo() { GetEditCtrl().Undo(); }
void CEditView::OnEditSelectAll() { GetEditCtrl().SetSel(0, -1); }

void CEditView::OnUpdateNeedSel(CCmdUI* pCmdUI)
{
    int start = 0, end = 0;
    GetEditCtrl().GetSel(start, end);
    pCmdUI->Enable(start != end);
}

void CEditView::OnUpdateNeedClip(CCmdUI* pCmdUI) { pCmdUI->Enable(::IsClipboardFormatAvailable(CF_TEXT)); }
void CEditView::OnUpdateNeedText(CCmdUI* pCmdUI) { pCmdUI->Enable(GetBufferLength() != 0); }
void CEditView::OnUpdateEditUndo(CCmdUI* pCmdUI) { pCmdUI->Enable(GetEditCtrl().CanUndo()); }
