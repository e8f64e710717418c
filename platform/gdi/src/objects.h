// The drawing objects behind GDI handles, and the table that hands them out.
#pragma once

#include <gdi/region.h>
#include <wingdi.h>

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace platform::gdi {

struct Object {
    virtual ~Object() = default;
    virtual DWORD Type() const = 0;
    void* handle = nullptr;  // set by the table
    bool stock = false;      // stock objects survive DeleteObject
};

struct Pen : Object {
    DWORD Type() const override { return OBJ_PEN; }
    LOGPEN log{};
    int Style() const { return int(log.lopnStyle & PS_STYLE_MASK); }
};

struct Bitmap;

struct Brush : Object {
    DWORD Type() const override { return OBJ_BRUSH; }
    LOGBRUSH log{};
    // A pattern brush keeps its own copy of the bitmap, as Windows does.
    std::shared_ptr<Bitmap> pattern;
};

struct Font : Object {
    DWORD Type() const override { return OBJ_FONT; }
    LOGFONT log{};
};

struct Palette : Object {
    DWORD Type() const override { return OBJ_PAL; }
    std::vector<PALETTEENTRY> entries;
};

struct RegionObject : Object {
    DWORD Type() const override { return OBJ_REGION; }
    Region region;
};

// A device-dependent bitmap is an RGB24 Cairo image; a monochrome one holds
// only black and white pixels there. A DIB section also keeps the bits in DIB
// layout for its caller and copies them across when the surface is used.
struct Bitmap : Object {
    ~Bitmap() override;
    DWORD Type() const override { return OBJ_BITMAP; }
    int width = 0, height = 0;
    int bitsPixel = 32;  // 1 for monochrome
    cairo_surface_t* surface = nullptr;
    void* selectedInto = nullptr;  // the memory DC holding it, if any
    SIZE dimension{0, 0};

    bool Mono() const { return bitsPixel == 1; }
    int WidthBytes() const { return ((width * bitsPixel + 15) / 16) * 2; }
};

// Makes an RGB24 bitmap of the given size (at least 1 x 1), all black as a
// fresh bitmap is on Windows; bitsPixel 1 makes a monochrome one.
std::shared_ptr<Bitmap> MakeBitmap(int width, int height, int bitsPixel);
std::shared_ptr<Bitmap> CopyBitmap(const Bitmap& source);

class MetaRecording;
struct MetaFile : Object {
    DWORD Type() const override { return OBJ_METAFILE; }
    std::shared_ptr<const MetaRecording> recording;
};

// The process-wide handle table. Handles are small distinct numbers, so a
// stale or foreign handle is refused instead of followed.
class Handles {
public:
    static void* Add(std::shared_ptr<Object> object);
    static std::shared_ptr<Object> Find(const void* handle);
    template <class T>
    static std::shared_ptr<T> Get(const void* handle)
    {
        return std::dynamic_pointer_cast<T>(Find(handle));
    }
    // Drops the table's reference; holders (device contexts) keep theirs.
    static bool Remove(const void* handle);
};

template <class H, class T>
H AddHandle(std::shared_ptr<T> object)
{
    return static_cast<H>(Handles::Add(std::move(object)));
}

std::shared_ptr<Object> StockObject(int index);
std::shared_ptr<Bitmap> DefaultBitmap();  // the 1 x 1 monochrome bitmap of a fresh memory DC

}  // namespace platform::gdi
