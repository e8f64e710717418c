// tw-olecontainer: a container of the layer's objects for people and tests.
// It makes, embeds and links objects through their registered servers,
// keeps them in a container file, draws their pictures into PNG files and
// brings them up to date.
#include <ole/client.h>
#include <ole/registration.h>
#include <ole/server.h>
#include <ole2.h>

#include <gdi/gdi.h>
#include <machine/machine.h>
#include <wingdi.h>
#include <winuser.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "command_line.h"
#include "container_file.h"
#include "machine_path.h"

namespace {

using platform::ole::Client;
using platform::ole::RemoteObject;
using platform::ole::Storage;

const tools::CommandLine kCommandLine("olecontainer",
                                      {"create STORE PROGID", "embed STORE PROGID FILE", "link STORE PROGID PATH[!ITEM]",
                                       "info STORE", "text STORE", "draw STORE OUT.png [--size WxH]", "update STORE"});

// A FILE that starts with a drive letter is in the machine.
std::filesystem::path HostPath(const std::string& file)
{
    if (tools::IsMachinePath(file)) {
        try {
            if (auto host = platform::machine::Machine::Current().ToHost(file)) return *host;
        } catch (const std::exception&) {
        }
    }
    return file;
}

std::optional<std::string> ReadAll(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Session {
    std::unique_ptr<Client> client;
    std::unique_ptr<RemoteObject> object;
};

// The object of the file running in its server: an embedded one loaded
// from its storage, a linked one bound by name.
std::optional<Session> Run(const ContainerFile& f, std::string* error)
{
    Session s;
    s.client = Client::Connect(f.clsid, error);
    if (!s.client) return std::nullopt;
    HRESULT hr = E_FAIL;
    if (f.link) {
        auto name = platform::ole::LinkMoniker::Parse(f.linkName);
        if (!name) {
            *error = "bad link name: " + f.linkName;
            return std::nullopt;
        }
        s.object = RemoteObject::BindLink(*s.client, name->path, name->item, &hr);
    } else {
        s.object = RemoteObject::Create(*s.client, &hr);
        if (s.object && (hr = s.object->Load(f.object)) != S_OK) s.object.reset();
    }
    if (!s.object) {
        char text[16];
        std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(hr));
        *error = std::string("the server refused the object (") + text + ")";
        return std::nullopt;
    }
    s.object->SetHostNames("olecontainer", "container");
    return s;
}

SIZE PixelsOf(SIZE himetric)
{
    HIMETRICtoDP(&himetric);
    return SIZE{std::max<LONG>(1, himetric.cx), std::max<LONG>(1, himetric.cy)};
}

// Extent, picture and text fetched anew; an embedded object's storage too.
bool Refresh(ContainerFile& f, Session& s, std::string* error)
{
    if (!f.link && s.object->Save(&f.object) != S_OK) {
        *error = "the server did not save the object";
        return false;
    }
    if (s.object->GetExtent(DVASPECT_CONTENT, &f.extent) != S_OK) f.extent = SIZE{0, 0};
    f.picture.reset();
    if (f.extent.cx > 0 && f.extent.cy > 0) {
        const SIZE px = PixelsOf(f.extent);
        platform::ole::PictureBits bits;
        if (s.object->Draw(DVASPECT_CONTENT, px.cx, px.cy, &bits) == S_OK) f.picture = std::move(bits);
    }
    std::string text;
    f.text = s.object->GetData(CF_TEXT, &text) == S_OK ? text.substr(0, text.find('\0')) : "";
    return true;
}

std::optional<ContainerFile> Open(const std::string& store, std::string* error)
{
    auto storage = Storage::Read(HostPath(store));
    if (!storage) {
        *error = "cannot read container file " + store;
        return std::nullopt;
    }
    return ContainerFile::FromStorage(*storage, error);
}

bool Save(const ContainerFile& f, const std::string& store, std::string* error)
{
    if (f.ToStorage().Write(HostPath(store))) return true;
    *error = "cannot write " + store;
    return false;
}

int Make(const std::vector<std::string>& args)
{
    const std::string& verb = args[0];
    if ((verb == "create" && args.size() != 3) || (verb != "create" && args.size() != 4))
        return kCommandLine.BadUsage("wrong number of arguments for " + verb);
    std::string error;
    auto clsid = platform::ole::ClassOfProgId(args[2]);
    if (!clsid) return kCommandLine.Fail("class not registered: " + args[2]);
    ContainerFile f;
    f.clsid = *clsid;
    if (verb == "link") {
        f.link = true;
        f.linkName = args[3];
    } else if (verb == "embed") {
        auto data = ReadAll(HostPath(args[3]));
        if (!data) return kCommandLine.Fail("cannot read " + args[3]);
        f.object.SetStream(platform::ole::kContentsStream, *data);
    }
    std::optional<Session> s;
    if (verb == "create") {
        s.emplace();
        s->client = Client::Connect(f.clsid, &error);
        if (!s->client) return kCommandLine.Fail(error);
        HRESULT hr = E_FAIL;
        s->object = RemoteObject::Create(*s->client, &hr);
        if (!s->object || s->object->InitNew() != S_OK) return kCommandLine.Fail("the server refused a new object");
    } else {
        s = Run(f, &error);
        if (!s) return kCommandLine.Fail(error);
    }
    if (!Refresh(f, *s, &error) || !Save(f, args[1], &error)) return kCommandLine.Fail(error);
    return 0;
}

int Main(const std::vector<std::string>& args)
{
    if (args.empty()) return kCommandLine.BadUsage("missing command");
    const std::string& verb = args[0];
    if (verb == "create" || verb == "embed" || verb == "link") return Make(args);
    const bool known = verb == "info" || verb == "text" || verb == "update" || verb == "draw";
    if (!known) return kCommandLine.BadUsage("unknown command " + verb);
    if (args.size() < 2) return kCommandLine.BadUsage("missing STORE");
    std::string error;
    auto f = Open(args[1], &error);
    if (!f) return kCommandLine.Fail(error);

    if (verb == "info" && args.size() == 2) {
        std::cout << "class " << platform::ole::ClsidText(f->clsid) << "\n";
        std::cout << "kind " << (f->link ? "link" : "embedded") << "\n";
        if (f->link) std::cout << "link " << f->linkName << "\n";
        std::cout << "extent " << f->extent.cx << " " << f->extent.cy << "\n";
        if (f->picture) std::cout << "picture " << f->picture->width << " " << f->picture->height << "\n";
        return 0;
    }
    if (verb == "text" && args.size() == 2) {
        std::cout << f->text << "\n";
        return 0;
    }
    if (verb == "update" && args.size() == 2) {
        auto s = Run(*f, &error);
        if (!s || !Refresh(*f, *s, &error) || !Save(*f, args[1], &error)) return kCommandLine.Fail(error);
        return 0;
    }
    if (verb == "draw" && (args.size() == 3 || args.size() == 5)) {
        int width = 0, height = 0;
        if (args.size() == 5) {
            if (args[3] != "--size" || std::sscanf(args[4].c_str(), "%dx%d", &width, &height) != 2 || width <= 0 ||
                height <= 0 || width > 8192 || height > 8192)
                return kCommandLine.BadUsage(args[3] != "--size" ? "unknown option " + args[3] : "bad size " + args[4]);
        } else {
            const SIZE px = PixelsOf(f->extent);
            width = px.cx;
            height = px.cy;
        }
        // A fresh picture from the server, stretched into the rectangle;
        // the one kept in the file when the server cannot be reached.
        platform::ole::PictureBits bits;
        auto s = Run(*f, &error);
        if (s && s->object->Draw(DVASPECT_CONTENT, width, height, &bits) == S_OK) {
        } else if (f->picture && args.size() == 3) {
            bits = *f->picture;
        } else {
            return kCommandLine.Fail(error.empty() ? "the object has no picture" : error);
        }
        HBITMAP bitmap = platform::ole::BitmapOf(bits);
        const bool ok = bitmap && platform::gdi::WritePng(bitmap, HostPath(args[2]));
        if (bitmap) DeleteObject(bitmap);
        return ok ? 0 : kCommandLine.Fail("cannot write " + args[2]);
    }
    return kCommandLine.BadUsage("wrong number of arguments for " + verb);
}

}  // namespace

int main(int argc, char** argv)
{
    return kCommandLine.Run(argc, argv, Main);
}
