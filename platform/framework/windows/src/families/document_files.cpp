// The File menu's commands of documents: Save, Save As and Open, with the
// common file dialog filtered by the document template's strings.
#include <afxwin.h>

#include <afxwin/file_dialog.h>

#include <algorithm>

namespace {
// The help id of the framework's question before a modified document closes.
constexpr UINT kIdpAskToSave = 0xF10E;
}  // namespace

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
    ON_COMMAND(ID_FILE_SAVE, OnFileSave)
    ON_COMMAND(ID_FILE_SAVE_AS, OnFileSaveAs)
    ON_COMMAND(ID_FILE_CLOSE, OnFileClose)
END_MESSAGE_MAP()

BOOL CDocument::DoFileSave()
{
    // A document without a name, or whose file has become read-only, asks.
    const DWORD attributes = m_strPathName.IsEmpty() ? INVALID_FILE_ATTRIBUTES : ::GetFileAttributes(m_strPathName);
    if (m_strPathName.IsEmpty() ||
        (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0))
        return DoSave(NULL);
    return DoSave(m_strPathName);
}

BOOL CDocument::DoSave(LPCTSTR lpszPathName, BOOL bReplace)
{
    CString name = lpszPathName != NULL ? lpszPathName : "";
    if (name.IsEmpty()) {
        // The dialog starts with the document's name or title.
        name = m_strPathName.IsEmpty() ? m_strTitle : m_strPathName;
        if (m_pDocTemplate == NULL || !m_pDocTemplate->DoPromptFileName(name, FALSE)) return FALSE;
    }
    CWaitCursor wait;
    if (!OnSaveDocument(name)) return FALSE;
    if (bReplace) {
        SetPathName(name);
        if (AfxGetApp() != NULL) AfxGetApp()->AddToRecentFileList(name);
    }
    return TRUE;
}

BOOL CDocTemplate::DoPromptFileName(CString& fileName, BOOL bOpenFileDialog)
{
    CString filterName, filterExt;
    GetDocString(filterName, CDocTemplate::filterName);
    GetDocString(filterExt, CDocTemplate::filterExt);
    // "Text Files (*.txt)|*.txt|" for a template whose extension is .txt.
    CString filter;
    if (!filterName.IsEmpty() && !filterExt.IsEmpty()) filter = filterName + "|*" + filterExt + "|";
    filter += "All Files (*.*)|*.*||";
    const DWORD flags = bOpenFileDialog ? (OFN_HIDEREADONLY | OFN_FILEMUSTEXIST) : (OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT);
    const CString defaultExt = filterExt.IsEmpty() ? CString() : filterExt.Mid(1);
    CFileDialog dialog(bOpenFileDialog, defaultExt.IsEmpty() ? NULL : static_cast<LPCTSTR>(defaultExt),
                       bOpenFileDialog ? NULL : static_cast<LPCTSTR>(fileName), flags, filter);
    if (dialog.DoModal() != IDOK) return FALSE;
    fileName = dialog.GetPathName();
    return TRUE;
}

void CDocManager::OnFileOpen()
{
    CDocTemplate* doc = FirstTemplate();
    CString name;
    if (doc == NULL || !doc->DoPromptFileName(name, TRUE)) return;
    OpenDocumentFile(name);
}

BOOL CDocument::SaveModified()
{
    if (!IsModified()) return TRUE;
    // The framework's question, with the document's file name or title.
    CString name = m_strPathName.IsEmpty() ? m_strTitle : m_strPathName;
    const int slash = std::max(name.ReverseFind('\\'), name.ReverseFind('/'));
    if (slash >= 0) name = name.Mid(slash + 1);
    CString prompt;
    prompt.Format("Save changes to %s?", static_cast<LPCTSTR>(name));
    switch (AfxMessageBox(prompt, MB_YESNOCANCEL, kIdpAskToSave)) {
    case IDYES: return DoFileSave();
    case IDNO: return TRUE;
    default: return FALSE;  // Cancel, or a box that gave no answer
    }
}

BOOL CMDIFrameWnd::CanCloseChildren()
{
    // Each note is asked in turn; one that refuses keeps the frame open.
    const std::vector<CMDIChildWnd*> children = m_children;
    for (CMDIChildWnd* child : children) {
        CDocument* doc = child->GetActiveDocument();
        if (doc != NULL && !doc->SaveModified()) return FALSE;
    }
    return TRUE;
}

void CDocument::OnFileClose()
{
    if (!SaveModified()) return;
    // The document goes with its last view, whose frame is closed here.
    const std::vector<CView*> views = m_viewList;
    for (CView* view : views) {
        if (CFrameWnd* frame = view->GetParentFrame()) frame->DestroyWindow();
    }
}
