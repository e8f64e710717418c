// Server items: what a container holds of a document (the whole of it, or a
// linked part), their pictures and data, and the handle a container's
// connection keeps on one of them.
#include <afxole.h>

#include <ole/client.h>
#include <ole/clipboard.h>
#include <ole/picture.h>
#include <ole/server.h>

#include "ole_object.h"

IMPLEMENT_DYNAMIC(COleDataSource, CCmdTarget)
IMPLEMENT_DYNAMIC(COleServerItem, CCmdTarget)

void COleDataSource::DelayRenderFileData(CLIPFORMAT cfFormat, LPFORMATETC)
{
    if (!HasFormat(cfFormat)) m_formats.push_back(cfFormat);
}

BOOL COleDataSource::HasFormat(CLIPFORMAT cfFormat) const
{
    for (CLIPFORMAT f : m_formats)
        if (f == cfFormat) return TRUE;
    return FALSE;
}

BOOL COleDataSource::OnRenderFileData(LPFORMATETC lpFormatEtc, CFile* pFile)
{
    return m_pItem != NULL && m_pItem->OnRenderFileData(lpFormatEtc, pFile);
}

COleServerItem::COleServerItem(COleServerDoc* pServerDoc, BOOL bAutoDelete)
    : m_bAutoDelete(bAutoDelete), m_pDocument(pServerDoc)
{
    m_dataSource.m_pItem = this;
    if (m_pDocument != NULL) m_pDocument->AddItem(this);
}

COleServerItem::~COleServerItem()
{
    // Containers that still hold the item hear that it closed.
    for (platform::ole::ServerObject* c : std::vector<platform::ole::ServerObject*>(m_connections))
        static_cast<afx_ole::ItemObject*>(c)->ItemGone();
    if (m_pDocument != NULL) m_pDocument->RemoveItem(this);
}

BOOL COleServerItem::IsLinkedItem() const { return m_pDocument != NULL && m_pDocument->GetEmbeddedItem() != this; }

BOOL COleServerItem::OnGetExtent(DVASPECT nDrawAspect, CSize& rSize)
{
    if (nDrawAspect != DVASPECT_CONTENT) return FALSE;
    rSize = m_sizeExtent;
    return rSize.cx != 0 || rSize.cy != 0;
}

BOOL COleServerItem::OnRenderFileData(LPFORMATETC, CFile*) { return FALSE; }

void COleServerItem::OnDoVerb(LONG iVerb)
{
    if (iVerb == OLEIVERB_OPEN) OnOpen();
    else if (iVerb == OLEIVERB_PRIMARY || iVerb == OLEIVERB_SHOW) OnShow();
}

void COleServerItem::OnShow()
{
    // Across processes an object is never in place: it opens in its own window.
    OnOpen();
}

void COleServerItem::OnOpen()
{
    if (m_pDocument == NULL) return;
    POSITION pos = m_pDocument->GetFirstViewPosition();
    CView* view = m_pDocument->GetNextView(pos);
    if (view == NULL) return;
    if (CWnd* main = AfxGetMainWnd(); main != NULL && !main->IsWindowVisible()) {
        main->ShowWindow(SW_SHOW);
        main->UpdateWindow();
    }
    if (CFrameWnd* frame = view->GetParentFrame()) {
        if (auto* child = dynamic_cast<CMDIChildWnd*>(frame)) child->ActivateFrame(-1);
        else frame->ShowWindow(SW_SHOW);
        frame->BringWindowToTop();
    }
}

void COleServerItem::OnUpdate(COleServerItem*, LPARAM, CObject*, DVASPECT nDrawAspect) { NotifyChanged(nDrawAspect); }

void COleServerItem::Serialize(CArchive& ar)
{
    if (m_pDocument != NULL) m_pDocument->Serialize(ar);
}

void COleServerItem::NotifyChanged(DVASPECT)
{
    for (platform::ole::ServerObject* c : std::vector<platform::ole::ServerObject*>(m_connections)) {
        c->Notify(platform::ole::NoticeKind::DataChange);
        c->Notify(platform::ole::NoticeKind::ViewChange);
    }
}

std::unique_ptr<platform::ole::Picture> COleServerItem::RecordPicture(DVASPECT nDrawAspect)
{
    if (nDrawAspect != DVASPECT_CONTENT) return nullptr;
    HDC metafile = ::CreateMetaFile(NULL);
    if (metafile == NULL) return nullptr;
    CDC dc;
    dc.Attach(metafile);
    dc.m_hAttribDC = metafile;
    CSize size(0, 0);
    BOOL ok = FALSE;
    try {
        ok = OnDraw(&dc, size);
    } catch (CException* e) {
        e->Delete();
        ok = FALSE;
    }
    dc.m_hAttribDC = NULL;
    dc.Detach();
    HMETAFILE recorded = ::CloseMetaFile(metafile);
    if (!ok) {
        if (recorded) ::DeleteMetaFile(recorded);
        return nullptr;
    }
    return std::make_unique<platform::ole::Picture>(recorded, SIZE{size.cx, size.cy});
}

namespace {

// The item's formats at the moment of the copy; the clipboard keeps them
// after the item is gone.
class ItemDataObject : public platform::ole::DataObject {
public:
    std::vector<std::pair<UINT, std::string>> rendered;
    std::vector<UINT> Formats() const override
    {
        std::vector<UINT> f;
        for (auto& [format, data] : rendered) f.push_back(format);
        return f;
    }
    bool Render(UINT format, std::string* data) override
    {
        for (auto& [f, d] : rendered)
            if (f == format) {
                *data = d;
                return true;
            }
        return false;
    }
};

}  // namespace

void COleServerItem::CopyToClipboard(BOOL bIncludeLink)
{
    auto object = std::make_shared<ItemDataObject>();
    for (CLIPFORMAT format : m_dataSource.Formats()) {
        std::string data;
        if (afx_ole::RenderFormat(this, format, &data)) object->rendered.emplace_back(format, std::move(data));
    }
    std::string native;
    if (afx_ole::SaveItemStorage(this, &native)) object->rendered.emplace_back(platform::ole::EmbedSourceFormat(), native);
    if (m_pDocument != NULL) {
        CString progId;
        if (CDocTemplate* t = m_pDocument->GetDocTemplate()) t->GetDocString(progId, CDocTemplate::regFileTypeId);
        object->rendered.emplace_back(platform::ole::ObjectDescriptorFormat(),
                                      std::string(static_cast<LPCTSTR>(progId)) + '\0' +
                                          static_cast<LPCTSTR>(m_strItemName));
        if (bIncludeLink && !m_pDocument->GetPathName().IsEmpty()) {
            platform::ole::LinkMoniker link{static_cast<LPCTSTR>(m_pDocument->GetPathName()),
                                            static_cast<LPCTSTR>(m_strItemName)};
            object->rendered.emplace_back(platform::ole::LinkSourceFormat(), link.DisplayName());
        }
    }
    CWnd* main = AfxGetMainWnd();
    platform::ole::SetClipboard(object, main != NULL ? main->m_hWnd : NULL);
}
