// The framework's side of one container's handle on a server item.
#pragma once

#include <afxole.h>

#include <ole/server.h>

namespace afx_ole {

class ItemObject : public platform::ole::ServerObject {
public:
    ItemObject(COleServerDoc* doc, COleServerItem* item);
    ~ItemObject() override;

    HRESULT InitNew() override;
    HRESULT Load(const platform::ole::Storage& storage) override;
    HRESULT Save(platform::ole::Storage* storage) override;
    HRESULT GetData(UINT format, std::string* data) override;
    HRESULT GetExtent(DWORD aspect, SIZE* himetric) override;
    std::unique_ptr<platform::ole::Picture> Draw(DWORD aspect) override;
    HRESULT DoVerb(LONG verb) override;
    void SetHostNames(const std::string& application, const std::string& document) override;
    void Close() override;

    // The item was destroyed (its document closed): the container hears it.
    void ItemGone();

private:
    void Detach();
    COleServerDoc* doc_;
    COleServerItem* item_;
};

// One format of the item rendered through its data source into bytes.
bool RenderFormat(COleServerItem* item, UINT format, std::string* data);
// The item's native data as an object's storage (its CONTENTS stream).
bool SaveItemStorage(COleServerItem* item, std::string* storageBytes);

}  // namespace afx_ole
