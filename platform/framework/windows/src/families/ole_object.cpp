#include "ole_object.h"

#include <ole/client.h>
#include <ole/clipboard.h>
#include <ole/picture.h>

#include <algorithm>

namespace afx_ole {

namespace {
std::string BytesOf(CMemFile& file)
{
    const DWORD length = file.GetLength();
    BYTE* data = file.Detach();
    std::string bytes(reinterpret_cast<const char*>(data), length);
    free(data);
    return bytes;
}
}  // namespace

bool RenderFormat(COleServerItem* item, UINT format, std::string* data)
{
    if (item == NULL || !item->GetDataSource()->HasFormat(static_cast<CLIPFORMAT>(format))) return false;
    FORMATETC fe{static_cast<CLIPFORMAT>(format), NULL, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    CMemFile file;
    if (!item->GetDataSource()->OnRenderFileData(&fe, &file)) return false;
    *data = BytesOf(file);
    return true;
}

bool SaveItemStorage(COleServerItem* item, std::string* storageBytes)
{
    CMemFile file;
    try {
        CArchive ar(&file, CArchive::store);
        ar.m_pDocument = item->GetDocument();
        item->Serialize(ar);
        ar.Close();
    } catch (CException* e) {
        e->Delete();
        return false;
    }
    platform::ole::Storage storage;
    storage.SetStream(platform::ole::kContentsStream, BytesOf(file));
    *storageBytes = storage.Serialize();
    return true;
}

ItemObject::ItemObject(COleServerDoc* doc, COleServerItem* item) : doc_(doc), item_(item)
{
    item_->m_connections.push_back(this);
}

ItemObject::~ItemObject() { Detach(); }

void ItemObject::ItemGone()
{
    auto& c = item_->m_connections;
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
    item_ = NULL;
    doc_ = NULL;
    Notify(platform::ole::NoticeKind::Close);
}

void ItemObject::Detach()
{
    if (item_ == NULL) return;
    COleServerItem* item = item_;
    COleServerDoc* doc = doc_;
    auto& c = item->m_connections;
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
    item_ = NULL;
    doc_ = NULL;
    // A link item nobody holds any more goes; an embedded document that no
    // container holds closes.
    if (item->m_connections.empty() && item->m_bAutoDelete && item != doc->GetEmbeddedItem()) delete item;
    if (!doc->m_bEmbedded) return;
    for (COleServerItem* i : doc->Items())
        if (i->IsConnected()) return;
    POSITION pos = doc->GetFirstViewPosition();
    CView* view = doc->GetNextView(pos);
    if (view != NULL && view->GetParentFrame() != NULL) view->GetParentFrame()->DestroyWindow();
}

HRESULT ItemObject::InitNew() { return item_ != NULL ? S_OK : OLE_E_NOTRUNNING; }

HRESULT ItemObject::Load(const platform::ole::Storage& storage)
{
    if (item_ == NULL) return OLE_E_NOTRUNNING;
    const std::string* contents = storage.Stream(platform::ole::kContentsStream);
    if (contents == NULL) return STG_E_FILENOTFOUND;
    return doc_->LoadFromBytes(*contents) ? S_OK : STG_E_READFAULT;
}

HRESULT ItemObject::Save(platform::ole::Storage* storage)
{
    if (item_ == NULL) return OLE_E_NOTRUNNING;
    std::string bytes;
    if (!SaveItemStorage(item_, &bytes)) return STG_E_WRITEFAULT;
    auto parsed = platform::ole::Storage::Parse(bytes);
    if (!parsed) return STG_E_WRITEFAULT;
    *storage = std::move(*parsed);
    if (doc_->m_bEmbedded) doc_->SetModifiedFlag(FALSE);
    Notify(platform::ole::NoticeKind::Save);
    return S_OK;
}

HRESULT ItemObject::GetData(UINT format, std::string* data)
{
    if (item_ == NULL) return OLE_E_NOTRUNNING;
    if (format == platform::ole::EmbedSourceFormat()) return SaveItemStorage(item_, data) ? S_OK : E_FAIL;
    if (!item_->GetDataSource()->HasFormat(static_cast<CLIPFORMAT>(format))) return DV_E_FORMATETC;
    return RenderFormat(item_, format, data) ? S_OK : E_FAIL;
}

HRESULT ItemObject::GetExtent(DWORD aspect, SIZE* himetric)
{
    if (item_ == NULL) return OLE_E_NOTRUNNING;
    CSize size(0, 0);
    if (!item_->OnGetExtent(static_cast<DVASPECT>(aspect), size)) return E_FAIL;
    *himetric = SIZE{size.cx, size.cy};
    return S_OK;
}

std::unique_ptr<platform::ole::Picture> ItemObject::Draw(DWORD aspect)
{
    if (item_ == NULL) return nullptr;
    return item_->RecordPicture(static_cast<DVASPECT>(aspect));
}

HRESULT ItemObject::DoVerb(LONG verb)
{
    if (item_ == NULL) return OLE_E_NOTRUNNING;
    item_->OnDoVerb(verb);
    return S_OK;
}

void ItemObject::SetHostNames(const std::string& application, const std::string& document)
{
    if (doc_ == NULL) return;
    doc_->m_strHostApp = application.c_str();
    doc_->m_strHostObj = document.c_str();
}

void ItemObject::Close()
{
    Notify(platform::ole::NoticeKind::Close);
    Detach();
}

}  // namespace afx_ole
