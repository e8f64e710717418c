// Recording metafiles: CreateMetaFile gives a DC whose calls are kept;
// PlayMetaFile replays them on any DC, inside SaveDC/RestoreDC so that the
// target keeps its own objects and attributes.
#include "metafile.h"

#include "device_context.h"

namespace platform::gdi {

MetaRecording* RecordingOf(const DeviceContext& dc)
{
    return dc.kind == DeviceContext::Kind::Metafile ? dc.recording.get() : nullptr;
}

void MetaRecording::Play(HDC target) const
{
    Playback playback;
    playback.target = target;
    int saved = SaveDC(target);
    for (const Record& record : records_) record(playback);
    RestoreDC(target, saved);
    for (HGDIOBJ object : playback.made) DeleteObject(object);
}

HGDIOBJ ReplayObject(const std::shared_ptr<Object>& object, Playback& playback)
{
    if (object->stock) return object->handle;
    std::shared_ptr<Object> copy;
    switch (object->Type()) {
    case OBJ_PEN: copy = std::make_shared<Pen>(static_cast<const Pen&>(*object)); break;
    case OBJ_BRUSH: copy = std::make_shared<Brush>(static_cast<const Brush&>(*object)); break;
    case OBJ_FONT: copy = std::make_shared<Font>(static_cast<const Font&>(*object)); break;
    case OBJ_PAL: copy = std::make_shared<Palette>(static_cast<const Palette&>(*object)); break;
    case OBJ_REGION: copy = std::make_shared<RegionObject>(static_cast<const RegionObject&>(*object)); break;
    default: return nullptr;
    }
    copy->stock = false;
    HGDIOBJ handle = Handles::Add(copy);
    playback.made.push_back(handle);
    return handle;
}

}  // namespace platform::gdi

using namespace platform::gdi;

HDC WINAPI CreateMetaFile(LPCSTR file)
{
    // Only memory metafiles are kept; a file name is accepted and ignored.
    auto dc = MakeDC(DeviceContext::Kind::Metafile, DisplayCaps());
    dc->recording = std::make_shared<MetaRecording>();
    return dc->Handle();
}

HMETAFILE WINAPI CloseMetaFile(HDC hdc)
{
    auto dc = GetDC(hdc);
    if (!dc || dc->kind != DeviceContext::Kind::Metafile) return nullptr;
    auto metafile = std::make_shared<MetaFile>();
    metafile->recording = dc->recording;
    Handles::Remove(hdc);
    return AddHandle<HMETAFILE>(metafile);
}

BOOL WINAPI PlayMetaFile(HDC hdc, HMETAFILE hmf)
{
    auto metafile = Handles::Get<MetaFile>(hmf);
    if (!GetDC(hdc) || !metafile) return FALSE;
    metafile->recording->Play(hdc);
    return TRUE;
}

BOOL WINAPI DeleteMetaFile(HMETAFILE hmf)
{
    if (!Handles::Get<MetaFile>(hmf)) return FALSE;
    return Handles::Remove(hmf);
}

