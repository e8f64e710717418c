#include "container_file.h"

#include <ole/bytes.h>
#include <ole/registration.h>

using platform::ole::ByteReader;
using platform::ole::ByteWriter;
using platform::ole::Storage;

Storage ContainerFile::ToStorage() const
{
    Storage s;
    s.SetStream("Class", platform::ole::ClsidText(clsid));
    s.SetStream("Kind", link ? "link" : "embedded");
    if (link) s.SetStream("Link", linkName);
    else s.SetStream("Object", object.Serialize());
    ByteWriter w;
    w.I32(extent.cx);
    w.I32(extent.cy);
    s.SetStream("Extent", w.Take());
    if (picture) s.SetStream("Picture", picture->Encode());
    s.SetStream("Text", text);
    return s;
}

std::optional<ContainerFile> ContainerFile::FromStorage(const Storage& s, std::string* error)
{
    auto fail = [&](const char* why) {
        *error = why;
        return std::nullopt;
    };
    ContainerFile f;
    const std::string* cls = s.Stream("Class");
    const std::string* kind = s.Stream("Kind");
    if (!cls || !kind) return fail("not a container file: no class or kind");
    auto clsid = platform::ole::ParseClsid(*cls);
    if (!clsid) return fail("bad class id");
    f.clsid = *clsid;
    if (*kind == "link") {
        f.link = true;
        const std::string* name = s.Stream("Link");
        if (!name) return fail("a link without a name");
        f.linkName = *name;
    } else if (*kind == "embedded") {
        const std::string* object = s.Stream("Object");
        auto parsed = object ? Storage::Parse(*object) : std::nullopt;
        if (!parsed) return fail("an embedded object without a whole storage");
        f.object = std::move(*parsed);
    } else {
        return fail("unknown kind");
    }
    if (const std::string* extent = s.Stream("Extent")) {
        ByteReader r(*extent);
        auto cx = r.I32(), cy = r.I32();
        if (!cx || !cy || !r.AtEnd()) return fail("bad extent");
        f.extent = SIZE{*cx, *cy};
    }
    if (const std::string* picture = s.Stream("Picture")) {
        f.picture = platform::ole::PictureBits::Decode(*picture);
        if (!f.picture) return fail("bad picture");
    }
    if (const std::string* text = s.Stream("Text")) f.text = *text;
    return f;
}
