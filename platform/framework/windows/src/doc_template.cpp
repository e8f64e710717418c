// Document templates and the application's list of them.
#include <afxwin/doc_template.h>

#include <afxwin/app.h>
#include <afxwin/mdi.h>

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CMultiDocTemplate, CDocTemplate)

CDocTemplate::CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                           CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass), m_pViewClass(pViewClass)
{
}

CDocTemplate::~CDocTemplate()
{
    for (CDocument* doc : std::vector<CDocument*>(m_docList)) delete doc;
}

void CDocTemplate::LoadTemplate()
{
    if (m_strDocStrings.IsEmpty()) m_strDocStrings.LoadString(m_nIDResource);
}

BOOL CDocTemplate::GetDocString(CString& rString, DocStringIndex index) const
{
    rString.Empty();
    int start = 0;
    for (int field = 0; field < index; ++field) {
        const int nl = m_strDocStrings.Find('\n', start);
        if (nl < 0) return FALSE;
        start = nl + 1;
    }
    const int end = m_strDocStrings.Find('\n', start);
    rString = end < 0 ? m_strDocStrings.Mid(start) : m_strDocStrings.Mid(start, end - start);
    return TRUE;
}

CDocument* CDocTemplate::CreateNewDocument()
{
    if (m_pDocClass == NULL) return NULL;
    auto* doc = static_cast<CDocument*>(m_pDocClass->CreateObject());
    if (doc != NULL) AddDocument(doc);
    return doc;
}

void CDocTemplate::AddDocument(CDocument* pDoc)
{
    m_docList.push_back(pDoc);
    pDoc->m_pDocTemplate = this;
}

void CDocTemplate::RemoveDocument(CDocument* pDoc)
{
    std::erase(m_docList, pDoc);
    pDoc->m_pDocTemplate = NULL;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd*)
{
    CCreateContext context;
    context.m_pCurrentDoc = pDoc;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pNewDocTemplate = this;
    auto* frame = static_cast<CMDIChildWnd*>(m_pFrameClass->CreateObject());
    if (frame == NULL) return NULL;
    if (auto* multi = dynamic_cast<CMultiDocTemplate*>(this)) {
        frame->m_hMenuShared = multi->m_hMenuShared;
        frame->m_hAccelShared = multi->m_hAccelTable;
    }
    // A frame that fails to load has deleted itself.
    if (!frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, NULL, &context)) return NULL;
    return frame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument*, BOOL bMakeVisible)
{
    auto* child = static_cast<CMDIChildWnd*>(pFrame);
    if (CView* view = child->GetActiveView()) view->OnInitialUpdate();
    if (bMakeVisible) child->ActivateFrame(-1);
}

CMultiDocTemplate::CMultiDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                                     CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass)
{
    LoadTemplate();
}

CMultiDocTemplate::~CMultiDocTemplate()
{
    if (m_hMenuShared != NULL) ::DestroyMenu(m_hMenuShared);
}

void CMultiDocTemplate::LoadTemplate()
{
    CDocTemplate::LoadTemplate();
    HINSTANCE module = AfxFindResourceHandle(MAKEINTRESOURCE(m_nIDResource), RT_MENU);
    if (m_hMenuShared == NULL) m_hMenuShared = ::LoadMenu(module, MAKEINTRESOURCE(m_nIDResource));
    if (m_hAccelTable == NULL) m_hAccelTable = ::LoadAccelerators(module, MAKEINTRESOURCE(m_nIDResource));
}

void CMultiDocTemplate::SetDefaultTitle(CDocument* pDocument)
{
    CString name;
    if (!GetDocString(name, docName) || name.IsEmpty()) name = "Untitled";
    CString title;
    title.Format("%s%u", static_cast<LPCTSTR>(name), ++m_nUntitledCount);
    pDocument->SetTitle(title);
}

CDocument* CMultiDocTemplate::OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible)
{
    CDocument* doc = CreateNewDocument();
    if (doc == NULL) return NULL;
    CFrameWnd* frame = CreateNewFrame(doc, NULL);
    if (frame == NULL) {
        RemoveDocument(doc);
        delete doc;
        return NULL;
    }
    if (lpszPathName == NULL) {
        SetDefaultTitle(doc);
        if (!doc->OnNewDocument()) {
            frame->DestroyWindow();
            return NULL;
        }
    } else {
        if (!doc->OnOpenDocument(lpszPathName)) {
            frame->DestroyWindow();
            return NULL;
        }
        doc->SetPathName(lpszPathName);
        if (AfxGetApp() != NULL) AfxGetApp()->AddToRecentFileList(lpszPathName);
    }
    InitialUpdateFrame(frame, doc, bMakeVisible);
    return doc;
}

CDocManager::~CDocManager()
{
    for (CDocTemplate* t : m_templates) delete t;
}

CDocument* CDocManager::OnFileNew()
{
    CDocTemplate* t = FirstTemplate();
    return t != NULL ? t->OpenDocumentFile(NULL) : NULL;
}

CDocument* CDocManager::OpenDocumentFile(LPCTSTR lpszFileName)
{
    for (CDocTemplate* t : m_templates)
        for (CDocument* doc : t->Documents())
            if (doc->GetPathName().CompareNoCase(lpszFileName) == 0) return doc;
    CDocTemplate* t = FirstTemplate();
    return t != NULL ? t->OpenDocumentFile(lpszFileName) : NULL;
}

void CDocManager::CloseAllDocuments()
{
    for (CDocTemplate* t : m_templates)
        for (CDocument* doc : std::vector<CDocument*>(t->Documents())) {
            POSITION pos = doc->GetFirstViewPosition();
            CView* view = doc->GetNextView(pos);
            if (view != NULL && view->GetParentFrame() != NULL) view->GetParentFrame()->DestroyWindow();
        }
}
