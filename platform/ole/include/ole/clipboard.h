// The clipboard of several formats from one data object: each format the
// object offers is rendered when the object is put on the clipboard, and
// the object stays reachable for a paste that wants it whole (a link).
#pragma once

#include <windef.h>

#include <memory>
#include <string>
#include <vector>

namespace platform::ole {

class DataObject {
public:
    virtual ~DataObject() = default;
    virtual std::vector<UINT> Formats() const = 0;
    virtual bool Render(UINT format, std::string* data) = 0;
};

// The registered formats of the object protocol.
UINT EmbedSourceFormat();     // "Embed Source": an object's storage
UINT LinkSourceFormat();      // "Link Source": a link's display name
UINT ObjectDescriptorFormat();// "Object Descriptor": class id text, NUL, type name

// Empties the clipboard and puts every format of object there; false when
// the clipboard cannot be opened.
bool SetClipboard(std::shared_ptr<DataObject> object, HWND owner);
// The object last put there, while the clipboard still holds its data.
std::shared_ptr<DataObject> ClipboardObject();
// The bytes of one format on the clipboard (CF_TEXT up to its NUL).
bool ClipboardData(UINT format, std::string* data);

}  // namespace platform::ole
