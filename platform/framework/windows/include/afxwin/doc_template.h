// Document templates: which document, frame and view classes make up one
// kind of document, with its resources (template string, menu); and the
// application's list of templates that File New and File Open use.
#pragma once

#include <afxwin/platform_headers.h>

#include <vector>

#include <afxwin/docview.h>

class CMDIChildWnd;

class CDocTemplate : public CCmdTarget {
    DECLARE_DYNAMIC(CDocTemplate)
public:
    // The fields of the template string, separated by new lines.
    enum DocStringIndex { windowTitle, docName, fileNewName, filterName, filterExt, regFileTypeId, regFileTypeName };

    CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass, CRuntimeClass* pViewClass);
    ~CDocTemplate() override;
    CDocTemplate(const CDocTemplate&) = delete;
    CDocTemplate& operator=(const CDocTemplate&) = delete;

    virtual void LoadTemplate();
    virtual BOOL GetDocString(CString& rString, DocStringIndex index) const;
    // The file dialog with this template's filter; FALSE when cancelled.
    virtual BOOL DoPromptFileName(CString& fileName, BOOL bOpenFileDialog);
    UINT GetResourceID() const { return m_nIDResource; }

    virtual CDocument* CreateNewDocument();
    virtual CFrameWnd* CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther);
    virtual void InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible = TRUE);
    // A new untitled document (NULL) or the file; NULL when it fails.
    virtual CDocument* OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible = TRUE) = 0;
    virtual void SetDefaultTitle(CDocument* pDocument) = 0;
    virtual void AddDocument(CDocument* pDoc);
    virtual void RemoveDocument(CDocument* pDoc);
    const std::vector<CDocument*>& Documents() const { return m_docList; }

    // An OLE server's resources: the menu of an embedded document opened in
    // its own window; the menu and accelerators of in-place editing, with the
    // frame class that holds the view then.
    void SetServerInfo(UINT nIDOleEmbedding, UINT nIDOleInPlaceServer = 0, CRuntimeClass* pOleFrameClass = NULL,
                       CRuntimeClass* pOleViewClass = NULL);
    UINT m_nIDEmbeddingResource = 0;
    UINT m_nIDServerResource = 0;
    CRuntimeClass* m_pOleFrameClass = NULL;
    CRuntimeClass* m_pOleViewClass = NULL;
    HMENU m_hMenuEmbedding = NULL;
    HMENU m_hMenuInPlaceServer = NULL;
    HACCEL m_hAccelInPlaceServer = NULL;

protected:
    UINT m_nIDResource;
    CRuntimeClass* m_pDocClass;
    CRuntimeClass* m_pFrameClass;
    CRuntimeClass* m_pViewClass;
    CString m_strDocStrings;
    std::vector<CDocument*> m_docList;
};

class CMultiDocTemplate : public CDocTemplate {
    DECLARE_DYNAMIC(CMultiDocTemplate)
public:
    CMultiDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                      CRuntimeClass* pViewClass);
    ~CMultiDocTemplate() override;

    void LoadTemplate() override;
    CDocument* OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible = TRUE) override;
    void SetDefaultTitle(CDocument* pDocument) override;

    // The menu of the frames of this template's documents.
    HMENU m_hMenuShared = NULL;
    HACCEL m_hAccelTable = NULL;

private:
    UINT m_nUntitledCount = 0;
};

// The application's templates. File New takes the first one.
class CDocManager {
public:
    CDocManager() = default;
    ~CDocManager();
    CDocManager(const CDocManager&) = delete;
    CDocManager& operator=(const CDocManager&) = delete;

    void AddDocTemplate(CDocTemplate* pTemplate) { m_templates.push_back(pTemplate); }
    CDocTemplate* FirstTemplate() const { return m_templates.empty() ? NULL : m_templates.front(); }
    CDocument* OnFileNew();
    // The document already open under that path, else the file opened anew.
    CDocument* OpenDocumentFile(LPCTSTR lpszFileName);
    // File Open: the file dialog of the first template, then the document.
    void OnFileOpen();
    void CloseAllDocuments();

private:
    std::vector<CDocTemplate*> m_templates;
};
