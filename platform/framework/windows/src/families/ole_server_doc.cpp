// Server documents: their items, updates to the containers that show them,
// native data in an object's storage, the running-object table for links,
// and activation in place inside a container of the same process.
#include <afxole.h>

#include <ole/client.h>
#include <ole/server.h>

#include <algorithm>
#include <map>
#include <utility>

IMPLEMENT_DYNAMIC(COleServerDoc, CDocument)

BEGIN_MESSAGE_MAP(COleServerDoc, CDocument)
    ON_COMMAND(ID_FILE_UPDATE, OnFileUpdate)
    ON_COMMAND(ID_FILE_SAVE_COPY_AS, OnFileSaveCopyAs)
    ON_UPDATE_COMMAND_UI(ID_FILE_UPDATE, OnUpdateContainerItem)
    ON_UPDATE_COMMAND_UI(ID_APP_EXIT, OnUpdateContainerItem)
END_MESSAGE_MAP()

COleServerDoc::COleServerDoc() = default;

COleServerDoc::~COleServerDoc()
{
    OnDeactivateUI(FALSE);
    platform::ole::RunningObjectTable::Instance().Revoke(this);
    // Items delete themselves from the list as they go.
    while (!m_items.empty()) delete m_items.back();
}

COleServerItem* COleServerDoc::GetEmbeddedItem()
{
    if (m_pEmbeddedItem == NULL) m_pEmbeddedItem = OnGetEmbeddedItem();
    return m_pEmbeddedItem;
}

COleServerItem* COleServerDoc::OnGetLinkedItem(LPCTSTR lpszItemName) { return FindItem(lpszItemName); }

COleServerItem* COleServerDoc::FindItem(LPCTSTR lpszItemName) const
{
    for (COleServerItem* item : m_items)
        if (item != m_pEmbeddedItem && item->GetItemName() == lpszItemName) return item;
    return NULL;
}

void COleServerDoc::AddItem(COleServerItem* pItem) { m_items.push_back(pItem); }

void COleServerDoc::RemoveItem(COleServerItem* pItem)
{
    m_items.erase(std::remove(m_items.begin(), m_items.end(), pItem), m_items.end());
    if (m_pEmbeddedItem == pItem) m_pEmbeddedItem = NULL;
}

void COleServerDoc::UpdateAllItems(COleServerItem* pSender, LPARAM lHint, CObject* pHint, DVASPECT nDrawAspect)
{
    for (COleServerItem* item : std::vector<COleServerItem*>(m_items))
        if (item != pSender) item->OnUpdate(pSender, lHint, pHint, nDrawAspect);
}

void COleServerDoc::OnFileUpdate()
{
    for (COleServerItem* item : std::vector<COleServerItem*>(m_items)) {
        item->NotifyChanged(DVASPECT_CONTENT);
        for (platform::ole::ServerObject* c : std::vector<platform::ole::ServerObject*>(item->m_connections))
            c->Notify(platform::ole::NoticeKind::Save);
    }
    SetModifiedFlag(FALSE);
}

void COleServerDoc::OnUpdateContainerItem(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
    if (pCmdUI->m_pMenu == NULL) return;
    // The item's text as the menu resource has it, kept the first time it
    // is seen, so that the next container's name replaces the last one's.
    static std::map<std::pair<HMENU, UINT>, CString> patterns;
    const std::pair<HMENU, UINT> key{pCmdUI->m_pMenu->m_hMenu, pCmdUI->m_nID};
    static constexpr const char* kPlace = "<container>";
    auto it = patterns.find(key);
    if (it == patterns.end()) {
        CString text;
        pCmdUI->m_pMenu->GetMenuString(pCmdUI->m_nIndex, text, MF_BYPOSITION);
        if (text.Find(kPlace) < 0) return;
        it = patterns.emplace(key, text).first;
    }
    const CString& name = !m_strHostObj.IsEmpty() ? m_strHostObj : m_strHostApp;
    CString text = it->second;
    if (IsEmbedded() && !name.IsEmpty()) text.Replace(kPlace, name);
    CString shown;
    pCmdUI->m_pMenu->GetMenuString(pCmdUI->m_nIndex, shown, MF_BYPOSITION);
    if (shown != text) pCmdUI->SetText(text);
}

BOOL COleServerDoc::LoadFromBytes(const std::string& bytes)
{
    CMemFile file(reinterpret_cast<BYTE*>(const_cast<char*>(bytes.data())), static_cast<UINT>(bytes.size()));
    DeleteContents();
    try {
        CArchive ar(&file, CArchive::load);
        ar.m_pDocument = this;
        Serialize(ar);
        ar.Close();
    } catch (CException* e) {
        e->Delete();
        DeleteContents();
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL COleServerDoc::SaveToBytes(std::string* bytes)
{
    CMemFile file;
    try {
        CArchive ar(&file, CArchive::store);
        ar.m_pDocument = this;
        Serialize(ar);
        ar.Close();
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    }
    const DWORD length = file.GetLength();
    BYTE* data = file.Detach();
    bytes->assign(reinterpret_cast<const char*>(data), length);
    free(data);
    return TRUE;
}

BOOL COleServerDoc::OnOpenDocument(LPCTSTR lpszPathName)
{
    if (!CDocument::OnOpenDocument(lpszPathName)) return FALSE;
    platform::ole::RunningObjectTable::Instance().Register(lpszPathName, this);
    return TRUE;
}

void COleServerDoc::SetPathName(LPCTSTR lpszPathName)
{
    CDocument::SetPathName(lpszPathName);
    if (lpszPathName != NULL && *lpszPathName != '\0')
        platform::ole::RunningObjectTable::Instance().Register(lpszPathName, this);
}

// --- in place ----------------------------------------------------------------

namespace {

// The container's File group, the server's groups before its first top-level
// separator (Edit, View), the container's other groups, then the server's
// groups after its separators (Help).
HMENU MergeMenus(HMENU container, HMENU server)
{
    HMENU merged = ::CreateMenu();
    auto append = [&](HMENU from, int index) {
        char text[256] = "";
        ::GetMenuString(from, static_cast<UINT>(index), text, sizeof text, MF_BYPOSITION);
        HMENU popup = ::GetSubMenu(from, index);
        if (popup != NULL) ::AppendMenu(merged, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(popup), text);
    };
    const int containerCount = container != NULL ? ::GetMenuItemCount(container) : 0;
    const int serverCount = server != NULL ? ::GetMenuItemCount(server) : 0;
    if (containerCount > 0) append(container, 0);
    int i = 0;
    for (; i < serverCount && ::GetSubMenu(server, i) != NULL; ++i) append(server, i);
    for (int c = 1; c < containerCount; ++c) append(container, c);
    for (; i < serverCount; ++i)
        if (::GetSubMenu(server, i) != NULL) append(server, i);
    return merged;
}

// The merged menu borrows both sides' pop-ups: they are taken out before it
// is destroyed, so that their owners keep them.
void DestroyMerged(HMENU merged)
{
    if (merged == NULL) return;
    while (::GetMenuItemCount(merged) > 0) ::RemoveMenu(merged, 0, MF_BYPOSITION);
    ::DestroyMenu(merged);
}

}  // namespace

BOOL COleServerDoc::ActivateInPlace(CFrameWnd* pFrameWnd, CWnd* pDocWnd, const RECT& rectPos)
{
    if (m_pInPlaceFrame != NULL) return TRUE;
    CDocTemplate* t = GetDocTemplate();
    POSITION pos = GetFirstViewPosition();
    CView* view = GetNextView(pos);
    if (t == NULL || t->m_pOleFrameClass == NULL || view == NULL || pFrameWnd == NULL || pDocWnd == NULL) return FALSE;

    auto* frame = static_cast<COleIPFrameWnd*>(t->m_pOleFrameClass->CreateObject());
    if (frame == NULL) return FALSE;
    frame->m_pDocument = this;
    frame->m_pContainerFrame = pFrameWnd;
    // A frame that fails to create has deleted itself.
    if (!frame->Create(NULL, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, rectPos, pDocWnd)) return FALSE;

    m_pViewParentBefore = view->GetParent();
    view->SetParent(frame);
    CRect client;
    frame->GetClientRect(&client);
    view->MoveWindow(&client);
    view->ShowWindow(SW_SHOW);
    frame->SetActiveView(view);
    m_pInPlaceFrame = frame;
    m_pContainerFrame = pFrameWnd;

    if (!frame->OnCreateControlBars(pFrameWnd, NULL)) {
        OnDeactivateUI(FALSE);
        return FALSE;
    }
    m_hMenuBeforeInPlace = ::GetMenu(pFrameWnd->m_hWnd);
    m_hMenuMerged = MergeMenus(m_hMenuBeforeInPlace, t->m_hMenuInPlaceServer);
    ::SetMenu(pFrameWnd->m_hWnd, m_hMenuMerged);
    frame->m_hAccelTable = t->m_hAccelInPlaceServer;
    view->SetFocus();
    return TRUE;
}

void COleServerDoc::OnDeactivateUI(BOOL)
{
    COleIPFrameWnd* frame = m_pInPlaceFrame;
    if (frame == NULL) return;
    m_pInPlaceFrame = NULL;
    if (m_pContainerFrame != NULL && ::IsWindow(m_pContainerFrame->m_hWnd)) {
        ::SetMenu(m_pContainerFrame->m_hWnd, m_hMenuBeforeInPlace);
        ::DrawMenuBar(m_pContainerFrame->m_hWnd);
    }
    DestroyMerged(m_hMenuMerged);
    m_hMenuMerged = NULL;
    m_hMenuBeforeInPlace = NULL;
    frame->DestroyContainerBars();
    // The view goes back to its own (hidden) frame before the in-place frame
    // goes, so that the note outlives its in-place session.
    if (CView* view = frame->GetActiveView(); view != NULL && m_pViewParentBefore != NULL) {
        view->SetParent(m_pViewParentBefore);
        CRect client;
        m_pViewParentBefore->GetClientRect(&client);
        view->MoveWindow(&client);
    }
    frame->SetActiveView(NULL);
    m_pViewParentBefore = NULL;
    m_pContainerFrame = NULL;
    frame->DestroyWindow();
}

void COleServerDoc::OnFileSaveCopyAs()
{
    // Saving clears the modified flag, yet the container still holds the
    // unsaved state of the object.
    const BOOL modified = IsModified();
    DoSave(NULL, FALSE);
    SetModifiedFlag(modified);
}
