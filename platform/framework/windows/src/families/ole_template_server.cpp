// The template server: the class factory that makes a template's documents
// for containers, the class's record in the registry, and OLE's start-up in
// a framework program.
#include <afxole.h>

#include <ole/registration.h>
#include <ole/client.h>
#include <ole/server.h>

#include <winreg.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "ole_object.h"

IMPLEMENT_DYNAMIC(COleObjectFactory, CCmdTarget)
IMPLEMENT_DYNAMIC(COleTemplateServer, COleObjectFactory)

namespace {

BOOL g_bUserCtrl = TRUE;

std::vector<COleObjectFactory*>& Factories()
{
    static auto* list = new std::vector<COleObjectFactory*>();
    return *list;
}

bool IsEmbeddingSwitch(const std::string& word)
{
    if (word.size() != 10 || (word[0] != '/' && word[0] != '-')) return false;
    std::string lower;
    for (char c : word.substr(1)) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower == "embedding";
}

CView* FirstView(CDocument* doc)
{
    POSITION pos = doc->GetFirstViewPosition();
    return doc->GetNextView(pos);
}

// An embedded document's own window shows the embedding menu. Never shown
// yet, it still has the size a new window of the main frame would get, so
// that its picture has a width to lay the text out in.
void PrepareEmbeddedFrame(CDocument* doc, CDocTemplate* t)
{
    CView* view = FirstView(doc);
    CFrameWnd* frame = view != NULL ? view->GetParentFrame() : NULL;
    if (frame == NULL) return;
    if (auto* child = dynamic_cast<CMDIChildWnd*>(frame); child != NULL && t->m_hMenuEmbedding != NULL)
        child->m_hMenuShared = t->m_hMenuEmbedding;
    CRect rect;
    frame->GetWindowRect(&rect);
    if (!rect.IsRectEmpty()) return;
    CRect area(0, 0, 0, 0);
    if (CWnd* main = AfxGetMainWnd()) main->GetClientRect(&area);
    if (area.Width() < 100 || area.Height() < 60) area.SetRect(0, 0, 400, 300);
    frame->MoveWindow(0, 0, area.Width(), area.Height());
}

}  // namespace

BOOL AFXAPI AfxOleInit()
{
    const HRESULT hr = ::OleInitialize(NULL);
    return hr == S_OK || hr == S_FALSE;
}

BOOL AFXAPI AfxOleRunEmbedded()
{
    CWinApp* app = AfxGetApp();
    if (app == NULL || app->m_lpCmdLine == NULL) return FALSE;
    std::string line = app->m_lpCmdLine, rest;
    bool found = false;
    size_t i = 0;
    while (i < line.size()) {
        size_t start = line.find_first_not_of(" \t", i);
        if (start == std::string::npos) break;
        size_t end = line.find_first_of(" \t", start);
        if (end == std::string::npos) end = line.size();
        const std::string word = line.substr(start, end - start);
        if (IsEmbeddingSwitch(word)) {
            found = true;
        } else {
            if (!rest.empty()) rest += ' ';
            rest += word;
        }
        i = end;
    }
    if (!found) return FALSE;
    // The rest is never longer than the line it came from.
    std::copy(rest.begin(), rest.end(), app->m_lpCmdLine);
    app->m_lpCmdLine[rest.size()] = '\0';
    g_bUserCtrl = FALSE;
    return TRUE;
}

void AFXAPI AfxOleSetUserCtrl(BOOL bUserCtrl) { g_bUserCtrl = bUserCtrl; }
BOOL AFXAPI AfxOleGetUserCtrl() { return g_bUserCtrl; }

void CDocTemplate::SetServerInfo(UINT nIDOleEmbedding, UINT nIDOleInPlaceServer, CRuntimeClass* pOleFrameClass,
                                 CRuntimeClass* pOleViewClass)
{
    m_nIDEmbeddingResource = nIDOleEmbedding;
    m_nIDServerResource = nIDOleInPlaceServer;
    m_pOleFrameClass = pOleFrameClass;
    m_pOleViewClass = pOleViewClass;
    if (m_hMenuEmbedding == NULL && nIDOleEmbedding != 0) {
        HINSTANCE module = AfxFindResourceHandle(MAKEINTRESOURCE(nIDOleEmbedding), RT_MENU);
        m_hMenuEmbedding = ::LoadMenu(module, MAKEINTRESOURCE(nIDOleEmbedding));
    }
    if (m_hMenuInPlaceServer == NULL && nIDOleInPlaceServer != 0) {
        HINSTANCE module = AfxFindResourceHandle(MAKEINTRESOURCE(nIDOleInPlaceServer), RT_MENU);
        m_hMenuInPlaceServer = ::LoadMenu(module, MAKEINTRESOURCE(nIDOleInPlaceServer));
        m_hAccelInPlaceServer = ::LoadAccelerators(module, MAKEINTRESOURCE(nIDOleInPlaceServer));
    }
}

// --- factories ------------------------------------------------------------------

COleObjectFactory::~COleObjectFactory() { std::erase(Factories(), this); }

BOOL COleObjectFactory::RegisterAll()
{
    BOOL ok = TRUE;
    for (COleObjectFactory* f : Factories())
        if (!f->Register()) ok = FALSE;
    return ok;
}

void COleObjectFactory::RevokeAll() { platform::ole::Server::Instance().RevokeAll(); }

struct COleTemplateServer::Factory : platform::ole::ClassFactory {
    COleTemplateServer* owner = nullptr;

    COleServerDoc* NewDocument(LPCTSTR path)
    {
        CDocTemplate* t = owner->m_pDocTemplate;
        if (t == NULL) return nullptr;
        CDocument* doc = t->OpenDocumentFile(path, FALSE);
        auto* server = dynamic_cast<COleServerDoc*>(doc);
        if (doc != NULL && server == NULL) {
            if (CView* view = FirstView(doc); view != NULL && view->GetParentFrame() != NULL)
                view->GetParentFrame()->DestroyWindow();
            return nullptr;
        }
        return server;
    }

    std::unique_ptr<platform::ole::ServerObject> CreateInstance() override
    {
        COleServerDoc* doc = NewDocument(NULL);
        if (doc == nullptr) return nullptr;
        doc->m_bEmbedded = TRUE;
        PrepareEmbeddedFrame(doc, owner->m_pDocTemplate);
        COleServerItem* item = doc->GetEmbeddedItem();
        if (item == NULL) return nullptr;
        return std::make_unique<afx_ole::ItemObject>(doc, item);
    }

    std::unique_ptr<platform::ole::ServerObject> BindLink(const std::string& path, const std::string& name) override
    {
        auto* doc = static_cast<COleServerDoc*>(platform::ole::RunningObjectTable::Instance().Find(path));
        if (doc == nullptr) {
            doc = NewDocument(path.c_str());
            if (doc != nullptr) PrepareEmbeddedFrame(doc, owner->m_pDocTemplate);
        }
        if (doc == nullptr) return nullptr;
        COleServerItem* item = doc->OnGetLinkedItem(name.c_str());
        if (item == NULL) return nullptr;
        return std::make_unique<afx_ole::ItemObject>(doc, item);
    }

    void OnObjectCount(size_t count) override
    {
        // A server that OLE started ends when no container holds anything of
        // it and the user never took it over.
        if (count != 0 || AfxOleGetUserCtrl()) return;
        CWnd* main = AfxGetMainWnd();
        if (main == NULL || main->IsWindowVisible()) return;
        // No new container may reach a server that is on its way out: the
        // next one starts a fresh server.
        COleObjectFactory::RevokeAll();
        main->PostMessage(WM_CLOSE);
    }
};

COleTemplateServer::COleTemplateServer() : m_factory(std::make_shared<Factory>())
{
    m_factory->owner = this;
    Factories().push_back(this);
}

COleTemplateServer::~COleTemplateServer()
{
    m_factory->owner = nullptr;
    // No socket outlives the program that listened on it.
    platform::ole::Server::Instance().Revoke(m_clsid);
}

void COleTemplateServer::ConnectTemplate(REFCLSID clsid, CDocTemplate* pDocTemplate, BOOL)
{
    // One running program serves every object; a second instance per object
    // is not offered.
    m_clsid = clsid;
    m_pDocTemplate = pDocTemplate;
}

BOOL COleTemplateServer::Register()
{
    if (m_pDocTemplate == NULL) return FALSE;
    return platform::ole::Server::Instance().Register(m_clsid, m_factory);
}

BOOL COleTemplateServer::UpdateRegistry(OLE_APPTYPE)
{
    if (m_pDocTemplate == NULL) return FALSE;
    CString progId, typeName;
    m_pDocTemplate->GetDocString(progId, CDocTemplate::regFileTypeId);
    m_pDocTemplate->GetDocString(typeName, CDocTemplate::regFileTypeName);
    if (progId.IsEmpty()) return FALSE;
    char path[MAX_PATH] = "";
    ::GetModuleFileName(NULL, path, sizeof path);
    platform::ole::ClassRecord record{m_clsid, static_cast<LPCTSTR>(progId), static_cast<LPCTSTR>(typeName), path};
    return platform::ole::RegisterServerClass(record);
}

BOOL AFXAPI AfxOleRegisterShellOpen(CDocTemplate* pTemplate)
{
    // Only the type's own open verb: no shell conversation is offered and no
    // file extension is claimed, so that other programs' files stay theirs.
    CString progId;
    if (pTemplate == NULL || !pTemplate->GetDocString(progId, CDocTemplate::regFileTypeId) || progId.IsEmpty())
        return FALSE;
    char path[MAX_PATH] = "";
    ::GetModuleFileName(NULL, path, sizeof path);
    const std::string command = std::string(path) + " \"%1\"";
    const std::string key = std::string(static_cast<LPCTSTR>(progId)) + "\\shell\\open\\command";
    return ::RegSetValue(HKEY_CLASSES_ROOT, key.c_str(), REG_SZ, command.c_str(), static_cast<DWORD>(command.size())) ==
           ERROR_SUCCESS;
}
