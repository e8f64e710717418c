// The container's own document: one object, embedded or linked, with the
// presentation and text it last got from the object's server. It is a
// storage (ole/storage.h) with these streams:
//   "Class"    the object's class id, "{...}"
//   "Kind"     "embedded" or "link"
//   "Link"     a link's name, "path!item"
//   "Object"   an embedded object's own storage
//   "Extent"   i32 cx, i32 cy in HIMETRIC
//   "Picture"  the presentation as pixels at the extent's size
//   "Text"     the object's CF_TEXT
#pragma once

#include <ole/picture.h>
#include <ole/storage.h>

#include <windef.h>

#include <filesystem>
#include <optional>
#include <string>

struct ContainerFile {
    CLSID clsid{};
    bool link = false;
    std::string linkName;
    platform::ole::Storage object;
    SIZE extent{0, 0};
    std::optional<platform::ole::PictureBits> picture;
    std::string text;

    platform::ole::Storage ToStorage() const;
    static std::optional<ContainerFile> FromStorage(const platform::ole::Storage& storage, std::string* error);
};
