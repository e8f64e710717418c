// A device context: where drawing goes (a surface, a memory bitmap, a PDF
// page or a recording), the coordinate spaces, the selected objects and the
// attributes that SaveDC keeps.
#pragma once

#include "objects.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace platform::gdi {

struct DeviceCaps {
    int technology = DT_RASDISPLAY;
    int horzRes = 800, vertRes = 600;
    int dpiX = 96, dpiY = 96;
    int bitsPixel = 32;
    int physicalWidth = 0, physicalHeight = 0;  // printers: the whole sheet
    int offsetX = 0, offsetY = 0;               // printers: the unprintable margin
};
DeviceCaps DisplayCaps();
// A printer's figures for a paper and orientation (US Letter portrait when null).
DeviceCaps PrinterCaps(const DEVMODE* mode);

struct DcState {
    int mapMode = MM_TEXT;
    POINT windowOrg{0, 0}, viewportOrg{0, 0};
    SIZE windowExt{1, 1}, viewportExt{1, 1};
    std::shared_ptr<Pen> pen;
    std::shared_ptr<Brush> brush;
    std::shared_ptr<Font> font;
    std::shared_ptr<Bitmap> bitmap;  // memory DCs
    std::shared_ptr<Palette> palette;
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF bkColor = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    UINT textAlign = TA_LEFT | TA_TOP;
    int rop2 = R2_COPYPEN;
    int stretchMode = BLACKONWHITE;
    int polyFillMode = ALTERNATE;
    int charExtra = 0;
    POINT position{0, 0};
    POINT brushOrg{0, 0};
    std::optional<Region> clip;  // device coordinates
};

class PrintJob;
class MetaRecording;

class DeviceContext : public Object {
public:
    enum class Kind { Surface, Memory, Printer, Metafile, Info };

    DeviceContext(Kind kind, DeviceCaps caps);
    ~DeviceContext() override;
    DWORD Type() const override;

    Kind kind;
    DeviceCaps caps;
    DcState s;
    std::vector<DcState> saved;

    // Surface kind: the caller's surface, device (0,0) at origin, visible part.
    cairo_surface_t* surface = nullptr;
    POINT origin{0, 0};
    std::optional<Region> visible;

    std::unique_ptr<PrintJob> job;              // printers
    std::shared_ptr<MetaRecording> recording;  // metafile DCs

    // The surface drawing lands on now; null when there is none (a printer
    // outside a page, an information context, a metafile).
    cairo_surface_t* Target() const;
    bool IsImage() const;  // Target() is a Cairo image surface
    bool Mono() const { return kind == Kind::Memory && s.bitmap && s.bitmap->Mono(); }
    // Surface units per device unit and the surface position of device (0,0).
    double Scale() const;
    double OffsetX() const;
    double OffsetY() const;

    // Logical <-> device coordinates, rounded as GDI rounds.
    POINT ToDevice(int x, int y) const;
    POINT ToDevice(POINT p) const { return ToDevice(p.x, p.y); }
    POINT ToLogical(int x, int y) const;
    RECT ToDevice(const RECT& r) const;  // normalised: left <= right, top <= bottom
    int DeviceWidth(int logical) const;   // magnitude of a horizontal length
    int DeviceHeight(int logical) const;  // magnitude of a vertical length
    int LogicalWidth(int device) const;
    int LogicalHeight(int device) const;
    void SetMapMode(int mode);
    void FixIsotropic();

    // The drawable area and the effective clip, in device coordinates.
    RECT DeviceBounds() const;
    Region Clip() const;

    // A colour as it lands on this device: palette-relative colours resolved,
    // and black or white on a monochrome bitmap.
    COLORREF Resolve(COLORREF color) const;

    HDC Handle() const { return static_cast<HDC>(handle); }
};

std::shared_ptr<DeviceContext> GetDC(HDC dc);
std::shared_ptr<DeviceContext> MakeDC(DeviceContext::Kind kind, DeviceCaps caps);

// Windows' MulDiv: the product in 64 bits, the quotient rounded half away from 0.
int MulDivRound(int number, int numerator, int denominator);

// One drawing operation's Cairo context: device coordinates, the clip applied,
// no antialiasing (GDI fills whole pixels). Empty when nothing can be drawn.
class Canvas {
public:
    explicit Canvas(DeviceContext& dc);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    explicit operator bool() const { return cr_ != nullptr; }
    cairo_t* cr() const { return cr_; }
    DeviceContext& dc() const { return dc_; }

    // Runs paint (which sets a source and fills or strokes) with the DC's
    // ROP2: straight onto the target for R2_COPYPEN, otherwise through a
    // scratch layer combined pixel by pixel.
    void Draw(const std::function<void(cairo_t*)>& paint);
    // The same with a plain copy, whatever the ROP2 (fills of FillRect, text).
    void Copy(const std::function<void(cairo_t*)>& paint) { paint(cr_); }

    // Sources: a colour, or a brush (solid, hatched, pattern) aligned to the
    // brush origin. A null brush returns false and sets nothing.
    void SetColor(cairo_t* cr, COLORREF color) const;
    bool SetBrush(cairo_t* cr, const Brush& brush) const;

private:
    void Prepare(cairo_t* cr) const;
    DeviceContext& dc_;
    cairo_t* cr_ = nullptr;
    std::vector<RECT> clip_;
    RECT clipBox_{};
};

// ROP2 and ROP3 on bytes: bit-wise truth tables over pen/pattern, source, dest.
uint8_t ApplyRop2(int rop2, uint8_t pen, uint8_t dest);
uint8_t ApplyRop3(uint8_t rop3, uint8_t pattern, uint8_t source, uint8_t dest);

}  // namespace platform::gdi
