// A recording metafile: the calls made on a metafile DC, kept as closures
// that replay them on any other DC.
#pragma once

#include <wingdi.h>

#include <functional>
#include <memory>
#include <vector>

namespace platform::gdi {

class DeviceContext;
struct Object;

// What one playback made, deleted when the playback ends.
struct Playback {
    HDC target = nullptr;
    std::vector<HGDIOBJ> made;
};

class MetaRecording {
public:
    using Record = std::function<void(Playback&)>;
    void Add(Record record) { records_.push_back(std::move(record)); }
    void Play(HDC target) const;
    size_t Size() const { return records_.size(); }

private:
    std::vector<Record> records_;
};

// The recording of dc when it is a metafile DC, else null.
MetaRecording* RecordingOf(const DeviceContext& dc);
// A copy of a pen, brush, font, palette or region for a playback to select
// (stock objects are used as they are).
HGDIOBJ ReplayObject(const std::shared_ptr<Object>& object, Playback& playback);

}  // namespace platform::gdi

namespace platform::gdi {

// On a metafile DC, records f (called later with the playback's target DC)
// and returns true; on any other DC returns false and the caller draws.
template <class F>
bool Recorded(const DeviceContext& dc, F f)
{
    MetaRecording* recording = RecordingOf(dc);
    if (!recording) return false;
    recording->Add([f](Playback& playback) { f(playback.target); });
    return true;
}

}  // namespace platform::gdi
