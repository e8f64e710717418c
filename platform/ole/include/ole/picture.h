// An object's presentation: a recorded metafile with its extent, replayed
// into any rectangle. Across processes it travels as pixels (PictureBits):
//
//   u32 width, u32 height (each 1..kMaxSide), then width*height pixels of
//   four bytes each, rows top-down, blue, green, red, unused.
#pragma once

#include <wingdi.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform::ole {

class Picture {
public:
    // Takes ownership of metafile; extent in HIMETRIC.
    Picture(HMETAFILE metafile, SIZE extent);
    ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    SIZE Extent() const { return extent_; }
    HMETAFILE Metafile() const { return metafile_; }
    // Plays the picture stretched into rect of dc: the recording's window
    // origin and extent map onto rect.
    bool PlayInto(HDC dc, const RECT& rect) const;

private:
    HMETAFILE metafile_;
    SIZE extent_;
};

struct PictureBits {
    static constexpr uint32_t kMaxSide = 8192;
    uint32_t width = 0;
    uint32_t height = 0;
    std::string pixels;  // width * height * 4 bytes

    std::string Encode() const;
    static std::optional<PictureBits> Decode(std::string_view bytes);
};

// The picture played into a white width x height bitmap.
std::optional<PictureBits> Render(const Picture& picture, int width, int height);
// A bitmap (for a memory DC or a PNG) holding bits.
HBITMAP BitmapOf(const PictureBits& bits);

}  // namespace platform::ole
