// The framework's OLE server classes over the layer's object protocol: the
// server document and its items, the template server (the class factory of
// a document template), the data source behind the clipboard, and the
// in-place frame with its resize bar.
#pragma once

#include <afxwin.h>
#include <ole2.h>

#include <memory>
#include <string>
#include <vector>

namespace platform::ole {
class Picture;
class ServerObject;
}  // namespace platform::ole

class COleServerDoc;
class COleServerItem;
class COleIPFrameWnd;

#define AFX_IDW_RESIZE_BAR 0xE803
#ifndef ID_FILE_UPDATE
#define ID_FILE_UPDATE 0xE10A
#endif
#ifndef ID_FILE_SAVE_COPY_AS
#define ID_FILE_SAVE_COPY_AS 0xE10B
#endif
#ifndef ID_APP_EXIT
#define ID_APP_EXIT 0xE141
#endif

enum OLE_APPTYPE { OAT_INPLACE_SERVER = 0, OAT_SERVER = 1, OAT_CONTAINER = 2, OAT_DISPATCH_OBJECT = 3 };

// OLE for this process; FALSE when the libraries cannot start.
BOOL AFXAPI AfxOleInit();
// Whether the command line holds "/Embedding" or "-Embedding" (any case);
// the switch is taken out of the application's command line.
BOOL AFXAPI AfxOleRunEmbedded();
// Whether the user (rather than OLE) keeps the application running.
void AFXAPI AfxOleSetUserCtrl(BOOL bUserCtrl);
BOOL AFXAPI AfxOleGetUserCtrl();

// Formats an item offers by rendering into a file when asked.
class COleDataSource : public CCmdTarget {
    DECLARE_DYNAMIC(COleDataSource)
public:
    COleDataSource() = default;
    ~COleDataSource() override = default;
    void DelayRenderFileData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc = NULL);
    void Empty() { m_formats.clear(); }
    BOOL HasFormat(CLIPFORMAT cfFormat) const;
    const std::vector<CLIPFORMAT>& Formats() const { return m_formats; }
    // The data of a format into pFile; the item's data source asks its item.
    virtual BOOL OnRenderFileData(LPFORMATETC lpFormatEtc, CFile* pFile);

    COleServerItem* m_pItem = NULL;

private:
    std::vector<CLIPFORMAT> m_formats;
};

class COleServerItem : public CCmdTarget {
    DECLARE_DYNAMIC(COleServerItem)
public:
    COleServerItem(COleServerDoc* pServerDoc, BOOL bAutoDelete);
    ~COleServerItem() override;

    COleServerDoc* GetDocument() const { return m_pDocument; }
    COleDataSource* GetDataSource() { return &m_dataSource; }
    const CString& GetItemName() const { return m_strItemName; }
    void SetItemName(LPCTSTR lpszItemName) { m_strItemName = lpszItemName; }
    BOOL IsLinkedItem() const;
    // Whether a container holds the item now.
    BOOL IsConnected() const { return !m_connections.empty(); }

    // The item's picture: draw into pDC (a metafile when a container asks)
    // and give the size in HIMETRIC.
    virtual BOOL OnDraw(CDC* pDC, CSize& rSize) = 0;
    virtual BOOL OnGetExtent(DVASPECT nDrawAspect, CSize& rSize);
    virtual BOOL OnRenderFileData(LPFORMATETC lpFormatEtc, CFile* pFile);
    virtual void OnDoVerb(LONG iVerb);
    virtual void OnShow();
    virtual void OnOpen();
    virtual void OnUpdate(COleServerItem* pSender, LPARAM lHint, CObject* pHint, DVASPECT nDrawAspect);
    // The item's native data; by default the document's.
    void Serialize(CArchive& ar) override;

    // Tells every container that holds the item that it changed.
    void NotifyChanged(DVASPECT nDrawAspect = DVASPECT_CONTENT);
    // The item's formats, its storage and (with bIncludeLink, for a document
    // with a path) its link name on the clipboard.
    void CopyToClipboard(BOOL bIncludeLink = FALSE);

    // The picture recorded now, for a container.
    std::unique_ptr<platform::ole::Picture> RecordPicture(DVASPECT nDrawAspect);

    CSize m_sizeExtent;
    BOOL m_bAutoDelete;

    // The containers' handles on the item (kept by the framework).
    std::vector<platform::ole::ServerObject*> m_connections;

protected:
    COleServerDoc* m_pDocument;
    CString m_strItemName;
    COleDataSource m_dataSource;
};

class COleServerDoc : public CDocument {
    DECLARE_DYNAMIC(COleServerDoc)
public:
    COleServerDoc();
    ~COleServerDoc() override;

    // The whole document as an item, made once on request.
    COleServerItem* GetEmbeddedItem();
    virtual COleServerItem* OnGetEmbeddedItem() = 0;
    // The item of that name if one exists, else NULL (a link to an unknown
    // part); a document that offers parts overrides it.
    virtual COleServerItem* OnGetLinkedItem(LPCTSTR lpszItemName);
    COleServerItem* FindItem(LPCTSTR lpszItemName) const;
    void AddItem(COleServerItem* pItem);
    void RemoveItem(COleServerItem* pItem);
    const std::vector<COleServerItem*>& Items() const { return m_items; }

    // Every item's OnUpdate, which tells their containers.
    void UpdateAllItems(COleServerItem* pSender, LPARAM lHint = 0L, CObject* pHint = NULL,
                        DVASPECT nDrawAspect = DVASPECT_CONTENT);

    BOOL IsEmbedded() const { return m_bEmbedded; }
    BOOL IsInPlaceActive() const { return m_pInPlaceFrame != NULL; }
    COleIPFrameWnd* GetInPlaceFrame() const { return m_pInPlaceFrame; }
    // Ends the in-place user interface (bars and merged menu) and the
    // in-place frame.
    virtual void OnDeactivateUI(BOOL bUndoable);
    // In place, in a container of this process: the in-place frame inside
    // pDocWnd, its bars in pFrameWnd, the menu of menu resource 3 merged into
    // the container's.
    BOOL ActivateInPlace(CFrameWnd* pFrameWnd, CWnd* pDocWnd, const RECT& rectPos);

    // The native data in and out of an object's storage (its CONTENTS stream).
    BOOL LoadFromBytes(const std::string& bytes);
    BOOL SaveToBytes(std::string* bytes);

    BOOL OnOpenDocument(LPCTSTR lpszPathName) override;
    void SetPathName(LPCTSTR lpszPathName) override;

    BOOL m_bEmbedded = FALSE;
    CString m_strHostApp;
    CString m_strHostObj;

protected:
    // File Update of an embedded document's own window: every container
    // gets the new data and is asked to save it.
    afx_msg void OnFileUpdate();
    // Save Copy As: the note into a file the user names; the embedded
    // document keeps its container, its name and its modified state.
    afx_msg void OnFileSaveCopyAs();
    // The File menu of an embedded document's own window names its
    // container where the menu says "<container>".
    afx_msg void OnUpdateContainerItem(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

    std::vector<COleServerItem*> m_items;
    COleServerItem* m_pEmbeddedItem = NULL;
    COleIPFrameWnd* m_pInPlaceFrame = NULL;
    CFrameWnd* m_pContainerFrame = NULL;
    HMENU m_hMenuBeforeInPlace = NULL;
    HMENU m_hMenuMerged = NULL;
    CWnd* m_pViewParentBefore = NULL;
    friend class COleIPFrameWnd;
};

// The class factory that makes documents of one template for containers.
class COleObjectFactory : public CCmdTarget {
    DECLARE_DYNAMIC(COleObjectFactory)
public:
    COleObjectFactory() = default;
    ~COleObjectFactory() override;
    // Every factory of the process is made reachable; FALSE when one fails.
    static BOOL RegisterAll();
    static void RevokeAll();
    virtual BOOL Register() = 0;
    REFCLSID GetClassID() const { return m_clsid; }

protected:
    CLSID m_clsid{};
};

class COleTemplateServer : public COleObjectFactory {
    DECLARE_DYNAMIC(COleTemplateServer)
public:
    COleTemplateServer();
    ~COleTemplateServer() override;
    void ConnectTemplate(REFCLSID clsid, CDocTemplate* pDocTemplate, BOOL bMultiInstance);
    // The class's record in the registry: its ProgID and type name from the
    // template string, and this program as its server.
    BOOL UpdateRegistry(OLE_APPTYPE nAppType = OAT_INPLACE_SERVER);
    BOOL Register() override;

    CDocTemplate* m_pDocTemplate = NULL;

private:
    struct Factory;
    std::shared_ptr<Factory> m_factory;
};

// The bar that lets the user resize an object active in place: a hatched
// border the frame puts around the view.
class COleResizeBar : public CWnd {
    DECLARE_DYNAMIC(COleResizeBar)
public:
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE, UINT nID = AFX_IDW_RESIZE_BAR);
};

// The frame of a document active in place: a child of the container's
// document window; its bars live in the container's frame.
class COleIPFrameWnd : public CFrameWnd {
    DECLARE_DYNCREATE(COleIPFrameWnd)
public:
    COleIPFrameWnd();
    ~COleIPFrameWnd() override;
    // The bars in the container's frame (pWndFrame); FALSE abandons the
    // activation.
    virtual BOOL OnCreateControlBars(CFrameWnd* pWndFrame, CFrameWnd* pWndDoc);
    CView* GetActiveView() const { return m_pActiveView; }
    void SetActiveView(CView* pView) { m_pActiveView = pView; }
    CFrameWnd* GetContainerFrame() const { return m_pContainerFrame; }
    // Child windows (bars) made in the container's frame for this frame.
    void AddContainerBar(CWnd* pBar) { m_containerBars.push_back(pBar); }
    void DestroyContainerBars();
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    COleServerDoc* m_pDocument = NULL;
    HACCEL m_hAccelInPlace = NULL;

protected:
    CView* m_pActiveView = NULL;
    CFrameWnd* m_pContainerFrame = NULL;
    std::vector<CWnd*> m_containerBars;
    friend class COleServerDoc;
};

// The document type's own open verb under its ProgID ("<program> "%1"");
// the shell's open conversation and file extensions are left alone.
BOOL AFXAPI AfxOleRegisterShellOpen(CDocTemplate* pTemplate);
