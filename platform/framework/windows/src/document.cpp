// CDocument: the views of a document, its modified mark and the loading and
// saving of its file through an archive.
#include <afxwin/docview.h>

#include <algorithm>

#include <afxwin/app.h>
#include <afxwin/doc_template.h>
#include <afxwin/frame.h>

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

CDocument::~CDocument()
{
    // Views outliving their document must not reach back into it.
    for (CView* view : m_viewList) view->m_pDocument = NULL;
}

void CDocument::SetTitle(LPCTSTR lpszTitle)
{
    m_strTitle = lpszTitle;
    // The frames showing the document name it in their titles.
    for (CView* view : m_viewList)
        if (CFrameWnd* frame = view->GetParentFrame(); frame != NULL) frame->OnUpdateFrameTitle(TRUE);
}

void CDocument::SetPathName(LPCTSTR lpszPathName)
{
    m_strPathName = lpszPathName;
    CString name = m_strPathName;
    const int slash = std::max(name.ReverseFind('\\'), name.ReverseFind('/'));
    SetTitle(slash >= 0 ? static_cast<LPCTSTR>(name.Mid(slash + 1)) : lpszPathName);
}

void CDocument::AddView(CView* pView)
{
    m_viewList.push_back(pView);
    pView->m_pDocument = this;
}

void CDocument::RemoveView(CView* pView)
{
    m_viewList.erase(std::remove(m_viewList.begin(), m_viewList.end(), pView), m_viewList.end());
    pView->m_pDocument = NULL;
    OnChangedViewList();
}

void CDocument::OnChangedViewList()
{
    if (m_viewList.empty() && m_bAutoDelete && m_pDocTemplate != NULL) {
        m_pDocTemplate->RemoveDocument(this);
        delete this;
    }
}

// A position is the index of the next view plus one, so that NULL ends the list.
POSITION CDocument::GetFirstViewPosition() const
{
    return m_viewList.empty() ? NULL : reinterpret_cast<POSITION>(static_cast<UINT_PTR>(1));
}

CView* CDocument::GetNextView(POSITION& rPosition) const
{
    const size_t index = reinterpret_cast<UINT_PTR>(rPosition) - 1;
    if (rPosition == NULL || index >= m_viewList.size()) {
        rPosition = NULL;
        return NULL;
    }
    rPosition = index + 1 < m_viewList.size() ? reinterpret_cast<POSITION>(static_cast<UINT_PTR>(index + 2)) : NULL;
    return m_viewList[index];
}

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint)
{
    for (CView* view : std::vector<CView*>(m_viewList))
        if (view != pSender) view->OnUpdate(pSender, lHint, pHint);
}

void CDocument::Serialize(CArchive&) {}

BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    m_strPathName.Empty();
    SetModifiedFlag(FALSE);
    return TRUE;
}

namespace {
// The framework's messages of a failed load or save.
constexpr LPCTSTR kFailedToOpen = "Failed to open document.";
constexpr LPCTSTR kFailedToSave = "Failed to save document.";
constexpr UINT kIdpFailedToOpenDoc = 0xF103;
constexpr UINT kIdpFailedToSaveDoc = 0xF104;
}  // namespace

void CDocument::ReportSaveLoadException(LPCTSTR lpszPathName, CException* e, BOOL bSaving, UINT nIDPDefault)
{
    CString message;
    if (e != NULL && (e->IsKindOf(RUNTIME_CLASS(CFileException)) || e->IsKindOf(RUNTIME_CLASS(CArchiveException)))) {
        char text[512] = {};
        if (e->GetErrorMessage(text, sizeof text)) message = text;
    }
    if (message.IsEmpty()) message = bSaving ? kFailedToSave : kFailedToOpen;
    (void)lpszPathName;
    AfxMessageBox(message, MB_ICONEXCLAMATION, nIDPDefault);
}

BOOL CDocument::OnOpenDocument(LPCTSTR lpszPathName)
{
    CFileException fe;
    CFile file;
    if (!file.Open(lpszPathName, CFile::modeRead | CFile::shareDenyWrite, &fe)) {
        ReportSaveLoadException(lpszPathName, &fe, FALSE, kIdpFailedToOpenDoc);
        return FALSE;
    }
    DeleteContents();
    SetModifiedFlag(TRUE);
    try {
        CArchive ar(&file, CArchive::load | CArchive::bNoFlushOnDelete);
        ar.m_pDocument = this;
        ar.m_strFileName = lpszPathName;
        Serialize(ar);
        ar.Close();
    } catch (CException* e) {
        file.Abort();
        DeleteContents();
        ReportSaveLoadException(lpszPathName, e, FALSE, kIdpFailedToOpenDoc);
        e->Delete();
        return FALSE;
    }
    file.Close();
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnSaveDocument(LPCTSTR lpszPathName)
{
    CFileException fe;
    CFile file;
    if (!file.Open(lpszPathName, CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive, &fe)) {
        ReportSaveLoadException(lpszPathName, &fe, TRUE, kIdpFailedToSaveDoc);
        return FALSE;
    }
    try {
        CArchive ar(&file, CArchive::store | CArchive::bNoFlushOnDelete);
        ar.m_pDocument = this;
        ar.m_strFileName = lpszPathName;
        Serialize(ar);
        ar.Close();
        file.Close();
    } catch (CException* e) {
        file.Abort();
        ReportSaveLoadException(lpszPathName, e, TRUE, kIdpFailedToSaveDoc);
        e->Delete();
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}
