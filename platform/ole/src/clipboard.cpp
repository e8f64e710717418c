#include <ole/clipboard.h>

#include <winbase.h>
#include <winuser.h>

#include <cstring>

namespace platform::ole {

namespace {
std::shared_ptr<DataObject>& Current()
{
    static auto* object = new std::shared_ptr<DataObject>();
    return *object;
}
}  // namespace

UINT EmbedSourceFormat() { return RegisterClipboardFormat("Embed Source"); }
UINT LinkSourceFormat() { return RegisterClipboardFormat("Link Source"); }
UINT ObjectDescriptorFormat() { return RegisterClipboardFormat("Object Descriptor"); }

bool SetClipboard(std::shared_ptr<DataObject> object, HWND owner)
{
    if (!OpenClipboard(owner)) return false;
    EmptyClipboard();
    Current().reset();
    if (object) {
        for (UINT format : object->Formats()) {
            std::string data;
            if (!object->Render(format, &data)) continue;
            HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, data.size() == 0 ? 1 : data.size());
            if (!h) continue;
            if (void* p = GlobalLock(h)) {
                std::memcpy(p, data.data(), data.size());
                GlobalUnlock(h);
            }
            SetClipboardData(format, h);
        }
        Current() = std::move(object);
    }
    CloseClipboard();
    return true;
}

std::shared_ptr<DataObject> ClipboardObject()
{
    // Data put there since by anyone else empties the clipboard first.
    if (!Current()) return nullptr;
    bool ours = false;
    if (OpenClipboard(nullptr)) {
        ours = GetClipboardData(LinkSourceFormat()) != nullptr || GetClipboardData(EmbedSourceFormat()) != nullptr;
        CloseClipboard();
    }
    if (!ours) Current().reset();
    return Current();
}

bool ClipboardData(UINT format, std::string* data)
{
    if (!OpenClipboard(nullptr)) return false;
    bool ok = false;
    if (HANDLE h = GetClipboardData(format)) {
        const SIZE_T size = GlobalSize(h);
        if (const char* p = static_cast<const char*>(GlobalLock(h))) {
            data->assign(p, size);
            if (format == CF_TEXT) data->resize(strnlen(p, size));
            GlobalUnlock(h);
            ok = true;
        }
    }
    CloseClipboard();
    return ok;
}

}  // namespace platform::ole
