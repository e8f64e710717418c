// Lines and filled shapes. Coordinates go to device pixels first; thin
// (cosmetic) lines are then set pixel by pixel so they are crisp and their
// dot patterns exact, wide lines and curves go through Cairo's strokes.
#include "device_context.h"
#include "metafile.h"

#include <gdi/gdi.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace platform::gdi;

namespace {

// On and off runs of the cosmetic styles, in pixels.
std::vector<int> StylePattern(int style)
{
    switch (style) {
    case PS_DASH: return {18, 6};
    case PS_DOT: return {3, 3};
    case PS_DASHDOT: return {9, 6, 3, 6};
    case PS_DASHDOTDOT: return {9, 3, 3, 3, 3, 3};
    default: return {};
    }
}

int PenDeviceWidth(const DeviceContext& dc, const Pen& pen)
{
    return std::max(1, dc.DeviceWidth(pen.log.lopnWidth.x));
}

bool Cosmetic(const DeviceContext& dc, const Pen& pen)
{
    return PenDeviceWidth(dc, pen) <= 1;
}

// The pixels of a polyline as Windows sets them: each segment from its start
// up to but not including its end point, the style running on across segments.
struct PixelRuns {
    std::vector<RECT> on, off;
    void Add(std::vector<RECT>& runs, int x, int y)
    {
        if (!runs.empty()) {
            RECT& last = runs.back();
            if (last.top == y && last.bottom == y + 1 && last.right == x) {
                ++last.right;
                return;
            }
            if (last.left == x && last.right == x + 1 && last.bottom == y) {
                ++last.bottom;
                return;
            }
        }
        runs.push_back(RECT{x, y, x + 1, y + 1});
    }
};

void RasteriseSegment(POINT a, POINT b, const std::vector<int>& pattern, long& styleStep, PixelRuns& runs)
{
    long dx = std::labs(long(b.x) - a.x), dy = std::labs(long(b.y) - a.y);
    int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
    long steps = std::max(dx, dy);
    long total = 0;
    for (int p : pattern) total += p;
    long err = (dx > dy ? dx : -dy) / 2;
    long x = a.x, y = a.y;
    for (long i = 0; i < steps; ++i) {
        bool on = true;
        if (total > 0) {
            long phase = styleStep % total;
            for (size_t k = 0; k < pattern.size(); ++k) {
                if (phase < pattern[k]) {
                    on = k % 2 == 0;
                    break;
                }
                phase -= pattern[k];
            }
        }
        ++styleStep;
        runs.Add(on ? runs.on : runs.off, int(x), int(y));
        long e2 = err;
        if (e2 > -dx) {
            err -= dy;
            x += sx;
        }
        if (e2 < dy) {
            err += dx;
            y += sy;
        }
    }
}

void FillRects(cairo_t* cr, const std::vector<RECT>& rects)
{
    for (const RECT& r : rects) cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
}

double CentreOffset(int width)
{
    return width % 2 ? 0.5 : 0.0;
}

// Strokes a polyline of device points with the DC's pen.
void StrokeDevicePolyline(DeviceContext& dc, const std::vector<POINT>& points, bool closed)
{
    const Pen& pen = *dc.s.pen;
    if (pen.Style() == PS_NULL || points.size() < 2) return;
    Canvas canvas(dc);
    if (!canvas) return;
    int width = PenDeviceWidth(dc, pen);
    COLORREF color = pen.log.lopnColor;
    if (width <= 1 && dc.IsImage()) {
        std::vector<int> pattern = StylePattern(pen.Style());
        PixelRuns runs;
        long step = 0;
        for (size_t i = 0; i + 1 < points.size(); ++i) RasteriseSegment(points[i], points[i + 1], pattern, step, runs);
        if (closed) RasteriseSegment(points.back(), points.front(), pattern, step, runs);
        canvas.Draw([&](cairo_t* cr) {
            if (dc.s.bkMode == OPAQUE && !runs.off.empty()) {
                FillRects(cr, runs.off);
                canvas.SetColor(cr, dc.s.bkColor);
                cairo_fill(cr);
            }
            FillRects(cr, runs.on);
            canvas.SetColor(cr, color);
            cairo_fill(cr);
        });
        return;
    }
    // A pixel's centre is where its coordinates point; an even width puts the
    // extra pixel before the line (left or above), as GDI does.
    double c = CentreOffset(width);
    canvas.Draw([&](cairo_t* cr) {
        cairo_move_to(cr, points[0].x + c, points[0].y + c);
        for (size_t i = 1; i < points.size(); ++i) cairo_line_to(cr, points[i].x + c, points[i].y + c);
        if (closed) cairo_close_path(cr);
        cairo_set_line_width(cr, width);
        if (width > 1) {
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        } else {
            std::vector<int> pattern = StylePattern(pen.Style());
            std::vector<double> dashes(pattern.begin(), pattern.end());
            if (!dashes.empty()) cairo_set_dash(cr, dashes.data(), int(dashes.size()), 0);
        }
        canvas.SetColor(cr, color);
        cairo_stroke(cr);
    });
}

// The rectangle a shape's pen follows: pixel centres of the bounding box for
// ordinary pens, pulled inside by half the width for inside-frame pens.
struct PenFrame {
    double left, top, right, bottom;
    int width;
};

PenFrame FrameFor(const DeviceContext& dc, const RECT& r)
{
    const Pen& pen = *dc.s.pen;
    int w = PenDeviceWidth(dc, pen);
    if (pen.Style() == PS_INSIDEFRAME && w > 1) {
        double h = w / 2.0;
        return {r.left + h, r.top + h, r.right - h, r.bottom - h, w};
    }
    double c = CentreOffset(w);
    return {r.left + c, r.top + c, r.right - 1 + c, r.bottom - 1 + c, w};
}

void EllipsePath(cairo_t* cr, double left, double top, double right, double bottom)
{
    double rx = (right - left) / 2, ry = (bottom - top) / 2;
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, left + rx, top + ry);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

void RoundRectPath(cairo_t* cr, double left, double top, double right, double bottom, double rx, double ry)
{
    rx = std::min(rx, (right - left) / 2);
    ry = std::min(ry, (bottom - top) / 2);
    if (rx <= 0 || ry <= 0) {
        cairo_rectangle(cr, left, top, right - left, bottom - top);
        return;
    }
    auto corner = [&](double cx, double cy, double from) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, rx, ry);
        cairo_arc(cr, 0, 0, 1, from, from + M_PI / 2);
        cairo_restore(cr);
    };
    cairo_new_sub_path(cr);
    corner(right - rx, top + ry, -M_PI / 2);
    corner(right - rx, bottom - ry, 0);
    corner(left + rx, bottom - ry, M_PI / 2);
    corner(left + rx, top + ry, M_PI);
    cairo_close_path(cr);
}

// A closed figure: filled with the brush, then outlined with the pen.
// shape(cr, l, t, r, b) adds the figure's path for the given box.
template <class Shape>
void DrawFigure(DeviceContext& dc, RECT r, Shape shape)
{
    if (r.right - r.left <= 0 || r.bottom - r.top <= 0) return;
    const Pen& pen = *dc.s.pen;
    bool nullPen = pen.Style() == PS_NULL;
    Canvas canvas(dc);
    if (!canvas) return;
    // Without a pen the figure is one pixel smaller each way, as on Windows.
    double shrink = nullPen ? 1 : 0;
    canvas.Draw([&](cairo_t* cr) {
        if (!canvas.SetBrush(cr, *dc.s.brush)) return;
        shape(cr, r.left, r.top, r.right - shrink, r.bottom - shrink);
        cairo_fill(cr);
    });
    if (nullPen) return;
    PenFrame f = FrameFor(dc, r);
    canvas.Draw([&](cairo_t* cr) {
        shape(cr, f.left, f.top, f.right, f.bottom);
        cairo_set_line_width(cr, f.width);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
        std::vector<int> pattern = f.width <= 1 ? StylePattern(pen.Style()) : std::vector<int>{};
        std::vector<double> dashes(pattern.begin(), pattern.end());
        if (!dashes.empty()) cairo_set_dash(cr, dashes.data(), int(dashes.size()), 0);
        canvas.SetColor(cr, pen.log.lopnColor);
        cairo_stroke(cr);
    });
}

HBRUSH ResolveBrush(HBRUSH brush)
{
    // FillRect and friends take COLOR_xxx + 1 in place of a brush.
    auto value = reinterpret_cast<uintptr_t>(brush);
    if (value > 0 && value <= COLOR_INFOBK + 1) return GetSysColorBrush(int(value - 1));
    return brush;
}

std::vector<POINT> ToDevice(const DeviceContext& dc, const POINT* points, int count)
{
    std::vector<POINT> out;
    out.reserve(size_t(std::max(count, 0)));
    for (int i = 0; i < count; ++i) out.push_back(dc.ToDevice(points[i]));
    return out;
}

}  // namespace

BOOL WINAPI MoveToEx(HDC hdc, int x, int y, LPPOINT previous)
{
    auto dc = GetDC(hdc);
    if (!dc) return FALSE;
    Recorded(*dc, [=](HDC t) { MoveToEx(t, x, y, nullptr); });
    if (previous) *previous = dc->s.position;
    dc->s.position = POINT{x, y};
    return TRUE;
}

BOOL WINAPI GetCurrentPositionEx(HDC hdc, LPPOINT position)
{
    auto dc = GetDC(hdc);
    if (!dc || !position) return FALSE;
    *position = dc->s.position;
    return TRUE;
}

BOOL WINAPI LineTo(HDC hdc, int x, int y)
{
    auto dc = GetDC(hdc);
    if (!dc) return FALSE;
    if (Recorded(*dc, [=](HDC t) { LineTo(t, x, y); })) {
        dc->s.position = POINT{x, y};
        return TRUE;
    }
    StrokeDevicePolyline(*dc, {dc->ToDevice(dc->s.position), dc->ToDevice(x, y)}, false);
    dc->s.position = POINT{x, y};
    return TRUE;
}

BOOL WINAPI Polyline(HDC hdc, const POINT* points, int count)
{
    auto dc = GetDC(hdc);
    if (!dc || count < 2 || !points) return FALSE;
    std::vector<POINT> copy(points, points + count);
    if (Recorded(*dc, [copy](HDC t) { Polyline(t, copy.data(), int(copy.size())); })) return TRUE;
    StrokeDevicePolyline(*dc, ToDevice(*dc, points, count), false);
    return TRUE;
}

BOOL WINAPI Polygon(HDC hdc, const POINT* points, int count)
{
    auto dc = GetDC(hdc);
    if (!dc || count < 2 || !points) return FALSE;
    std::vector<POINT> copy(points, points + count);
    if (Recorded(*dc, [copy](HDC t) { Polygon(t, copy.data(), int(copy.size())); })) return TRUE;
    std::vector<POINT> device = ToDevice(*dc, points, count);
    {
        Canvas canvas(*dc);
        if (!canvas) return TRUE;
        canvas.Draw([&](cairo_t* cr) {
            if (!canvas.SetBrush(cr, *dc->s.brush)) return;
            cairo_move_to(cr, device[0].x, device[0].y);
            for (size_t i = 1; i < device.size(); ++i) cairo_line_to(cr, device[i].x, device[i].y);
            cairo_close_path(cr);
            cairo_set_fill_rule(cr, dc->s.polyFillMode == WINDING ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
            cairo_fill(cr);
        });
    }
    StrokeDevicePolyline(*dc, device, true);
    return TRUE;
}

BOOL WINAPI PolyPolygon(HDC hdc, const POINT* points, const INT* counts, int polygons)
{
    if (!points || !counts) return FALSE;
    for (int i = 0; i < polygons; ++i) {
        Polygon(hdc, points, counts[i]);
        points += counts[i];
    }
    return TRUE;
}

BOOL WINAPI Rectangle(HDC hdc, int left, int top, int right, int bottom)
{
    auto dc = GetDC(hdc);
    if (!dc) return FALSE;
    if (Recorded(*dc, [=](HDC t) { Rectangle(t, left, top, right, bottom); })) return TRUE;
    RECT r = dc->ToDevice(RECT{left, top, right, bottom});
    const Pen& pen = *dc->s.pen;
    if (Cosmetic(*dc, pen) && pen.Style() != PS_NULL && dc->IsImage()) {
        // Fill inside, then the one-pixel outline with its exact pattern.
        if (r.right - r.left <= 0 || r.bottom - r.top <= 0) return TRUE;
        {
            Canvas canvas(*dc);
            if (!canvas) return TRUE;
            canvas.Draw([&](cairo_t* cr) {
                if (!canvas.SetBrush(cr, *dc->s.brush)) return;
                cairo_rectangle(cr, r.left + 1, r.top + 1, r.right - r.left - 2, r.bottom - r.top - 2);
                cairo_fill(cr);
            });
        }
        if (r.right - r.left == 1 || r.bottom - r.top == 1) {
            StrokeDevicePolyline(*dc, {POINT{r.left, r.top}, POINT{r.right, r.bottom}}, false);
            return TRUE;
        }
        StrokeDevicePolyline(*dc,
                             {POINT{r.left, r.top}, POINT{r.right - 1, r.top}, POINT{r.right - 1, r.bottom - 1},
                              POINT{r.left, r.bottom - 1}},
                             true);
        return TRUE;
    }
    DrawFigure(*dc, r, [](cairo_t* cr, double l, double t, double rr, double b) {
        cairo_rectangle(cr, l, t, rr - l, b - t);
    });
    return TRUE;
}

BOOL WINAPI RoundRect(HDC hdc, int left, int top, int right, int bottom, int width, int height)
{
    auto dc = GetDC(hdc);
    if (!dc) return FALSE;
    if (Recorded(*dc, [=](HDC t) { RoundRect(t, left, top, right, bottom, width, height); })) return TRUE;
    RECT r = dc->ToDevice(RECT{left, top, right, bottom});
    double rx = dc->DeviceWidth(width) / 2.0, ry = dc->DeviceHeight(height) / 2.0;
    DrawFigure(*dc, r, [rx, ry](cairo_t* cr, double l, double t, double rr, double b) {
        RoundRectPath(cr, l, t, rr, b, rx, ry);
    });
    return TRUE;
}

BOOL WINAPI Ellipse(HDC hdc, int left, int top, int right, int bottom)
{
    auto dc = GetDC(hdc);
    if (!dc) return FALSE;
    if (Recorded(*dc, [=](HDC t) { Ellipse(t, left, top, right, bottom); })) return TRUE;
    DrawFigure(*dc, dc->ToDevice(RECT{left, top, right, bottom}), EllipsePath);
    return TRUE;
}

namespace {

// The angle of a point seen from the centre of a box, in Cairo's sense
// (y down), for Arc and Pie's radial end points.
double AngleOf(const RECT& box, POINT p)
{
    double cx = (box.left + box.right) / 2.0, cy = (box.top + box.bottom) / 2.0;
    double rx = std::max(1.0, (box.right - box.left) / 2.0), ry = std::max(1.0, (box.bottom - box.top) / 2.0);
    return std::atan2((p.y - cy) / ry, (p.x - cx) / rx);
}

// Arcs run counter-clockwise on the screen from the first radial to the second.
void ArcPath(cairo_t* cr, const RECT& box, double a1, double a2, bool pie)
{
    double cx = (box.left + box.right) / 2.0, cy = (box.top + box.bottom) / 2.0;
    double rx = (box.right - box.left) / 2.0, ry = (box.bottom - box.top) / 2.0;
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    if (pie) cairo_move_to(cr, 0, 0);
    cairo_arc_negative(cr, 0, 0, 1, a1, a2);
    if (pie) cairo_close_path(cr);
    cairo_restore(cr);
}

}  // namespace

BOOL WINAPI Pie(HDC hdc, int left, int top, int right, int bottom, int x1, int y1, int x2, int y2)
{
    auto dc = GetDC(hdc);
    if (!dc) return FALSE;
    if (Recorded(*dc, [=](HDC t) { Pie(t, left, top, right, bottom, x1, y1, x2, y2); })) return TRUE;
    RECT box = dc->ToDevice(RECT{left, top, right, bottom});
    double a1 = AngleOf(box, dc->ToDevice(x1, y1)), a2 = AngleOf(box, dc->ToDevice(x2, y2));
    DrawFigure(*dc, box, [a1, a2](cairo_t* cr, double l, double t, double r, double b) {
        ArcPath(cr, RECT{LONG(l), LONG(t), LONG(std::ceil(r)), LONG(std::ceil(b))}, a1, a2, true);
    });
    return TRUE;
}

BOOL WINAPI Arc(HDC hdc, int left, int top, int right, int bottom, int x1, int y1, int x2, int y2)
{
    auto dc = GetDC(hdc);
    if (!dc) return FALSE;
    if (Recorded(*dc, [=](HDC t) { Arc(t, left, top, right, bottom, x1, y1, x2, y2); })) return TRUE;
    const Pen& pen = *dc->s.pen;
    if (pen.Style() == PS_NULL) return TRUE;
    RECT box = dc->ToDevice(RECT{left, top, right, bottom});
    double a1 = AngleOf(box, dc->ToDevice(x1, y1)), a2 = AngleOf(box, dc->ToDevice(x2, y2));
    Canvas canvas(*dc);
    if (!canvas) return TRUE;
    int width = PenDeviceWidth(*dc, pen);
    canvas.Draw([&](cairo_t* cr) {
        ArcPath(cr, RECT{box.left, box.top, box.right - 1, box.bottom - 1}, a1, a2, false);
        cairo_set_line_width(cr, width);
        canvas.SetColor(cr, pen.log.lopnColor);
        cairo_stroke(cr);
    });
    return TRUE;
}

namespace {

// FillRect and FrameRect: a brush over a device rectangle, whatever the ROP2.
// paint adds the area's path for the device rectangle.
template <class Paint>
int BrushRect(HDC hdc, const RECT* rect, HBRUSH hbrush, int (*replay)(HDC, const RECT*, HBRUSH), Paint paint)
{
    auto dc = GetDC(hdc);
    auto brush = Handles::Get<Brush>(ResolveBrush(hbrush));
    if (!dc || !rect || !brush) return FALSE;
    RECT copy = *rect;
    if (auto* recording = RecordingOf(*dc)) {
        recording->Add([copy, brush, replay](Playback& p) {
            replay(p.target, &copy, static_cast<HBRUSH>(ReplayObject(brush, p)));
        });
        return TRUE;
    }
    RECT r = dc->ToDevice(copy);
    if (r.right <= r.left || r.bottom <= r.top) return TRUE;
    Canvas canvas(*dc);
    if (!canvas) return TRUE;
    canvas.Copy([&](cairo_t* cr) {
        if (!canvas.SetBrush(cr, *brush)) return;
        paint(*dc, cr, r);
        cairo_fill(cr);
    });
    return TRUE;
}

}  // namespace

int WINAPI FillRect(HDC hdc, const RECT* rect, HBRUSH hbrush)
{
    return BrushRect(hdc, rect, hbrush, FillRect, [](DeviceContext&, cairo_t* cr, const RECT& r) {
        cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
    });
}

int WINAPI FrameRect(HDC hdc, const RECT* rect, HBRUSH hbrush)
{
    // A ring one logical unit wide, just inside the rectangle (even-odd fill).
    return BrushRect(hdc, rect, hbrush, FrameRect, [](DeviceContext& dc, cairo_t* cr, const RECT& r) {
        int w = std::max(1, dc.DeviceWidth(1)), h = std::max(1, dc.DeviceHeight(1));
        cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
        if (r.right - r.left > 2 * w && r.bottom - r.top > 2 * h)
            cairo_rectangle(cr, r.left + w, r.top + h, r.right - r.left - 2 * w, r.bottom - r.top - 2 * h);
    });
}

namespace {

// Inverts pixels of a device rectangle within the clip; on every n-th pixel
// of a dotted ring when dotted is set.
void InvertDevice(DeviceContext& dc, RECT r, bool dottedFrame)
{
    if (!dc.IsImage()) return;
    Region clip = dc.Clip();
    cairo_surface_t* target = dc.Target();
    cairo_surface_flush(target);
    uint8_t* data = cairo_image_surface_get_data(target);
    int stride = cairo_image_surface_get_stride(target);
    int ox = dc.kind == DeviceContext::Kind::Surface ? dc.origin.x : 0;
    int oy = dc.kind == DeviceContext::Kind::Surface ? dc.origin.y : 0;
    auto invert = [&](int x, int y) {
        auto* p = reinterpret_cast<uint32_t*>(data + size_t(y + oy) * stride) + x + ox;
        *p = (~*p & 0x00FFFFFFu) | 0xFF000000u;
    };
    for (const RECT& c : clip.Intersect(Region(r)).Rects()) {
        for (int y = c.top; y < c.bottom; ++y)
            for (int x = c.left; x < c.right; ++x) {
                if (dottedFrame) {
                    bool edge = x == r.left || x == r.right - 1 || y == r.top || y == r.bottom - 1;
                    if (!edge || (x + y) % 2) continue;
                }
                invert(x, y);
            }
    }
    cairo_surface_mark_dirty(target);
}

}  // namespace

BOOL WINAPI InvertRect(HDC hdc, const RECT* rect)
{
    auto dc = GetDC(hdc);
    if (!dc || !rect) return FALSE;
    RECT copy = *rect;
    if (Recorded(*dc, [copy](HDC t) { InvertRect(t, &copy); })) return TRUE;
    InvertDevice(*dc, dc->ToDevice(copy), false);
    return TRUE;
}

BOOL WINAPI DrawFocusRect(HDC hdc, const RECT* rect)
{
    auto dc = GetDC(hdc);
    if (!dc || !rect) return FALSE;
    RECT copy = *rect;
    if (Recorded(*dc, [copy](HDC t) { DrawFocusRect(t, &copy); })) return TRUE;
    // A dotted ring drawn by inversion, so drawing it twice takes it away.
    InvertDevice(*dc, dc->ToDevice(copy), true);
    return TRUE;
}

BOOL WINAPI FillRgn(HDC hdc, HRGN rgn, HBRUSH hbrush)
{
    auto dc = GetDC(hdc);
    const Region* region = RegionOf(rgn);
    if (!dc || !region) return FALSE;
    for (const RECT& r : region->Rects()) {
        // Regions are in device units; map them back for FillRect.
        POINT a = dc->ToLogical(r.left, r.top), b = dc->ToLogical(r.right, r.bottom);
        RECT logical{a.x, a.y, b.x, b.y};
        FillRect(hdc, &logical, hbrush);
    }
    return TRUE;
}

BOOL WINAPI PaintRgn(HDC hdc, HRGN rgn)
{
    auto dc = GetDC(hdc);
    if (!dc) return FALSE;
    return FillRgn(hdc, rgn, static_cast<HBRUSH>(dc->s.brush->handle));
}

BOOL WINAPI FrameRgn(HDC hdc, HRGN rgn, HBRUSH hbrush, int width, int height)
{
    const Region* region = RegionOf(rgn);
    if (!region) return FALSE;
    // The frame is the region less itself shrunk by the width on each side.
    Region inner = *region;
    for (int dx : {-width, width}) {
        Region moved = *region;
        moved.Offset(dx, 0);
        inner = inner.Intersect(moved);
    }
    for (int dy : {-height, height}) {
        Region moved = *region;
        moved.Offset(0, dy);
        inner = inner.Intersect(moved);
    }
    HRGN frame = CreateRegionHandle(region->Subtract(inner));
    BOOL ok = FillRgn(hdc, frame, hbrush);
    DeleteObject(frame);
    return ok;
}

BOOL WINAPI InvertRgn(HDC hdc, HRGN rgn)
{
    auto dc = GetDC(hdc);
    const Region* region = RegionOf(rgn);
    if (!dc || !region) return FALSE;
    for (const RECT& r : region->Rects()) InvertDevice(*dc, r, false);
    return TRUE;
}

COLORREF WINAPI SetPixel(HDC hdc, int x, int y, COLORREF color)
{
    auto dc = GetDC(hdc);
    if (!dc) return CLR_INVALID;
    if (Recorded(*dc, [=](HDC t) { SetPixel(t, x, y, color); })) return color;
    POINT p = dc->ToDevice(x, y);
    if (!dc->Clip().Contains(p.x, p.y)) return CLR_INVALID;
    Canvas canvas(*dc);
    if (!canvas) return CLR_INVALID;
    canvas.Copy([&](cairo_t* cr) {
        cairo_rectangle(cr, p.x, p.y, 1, 1);
        canvas.SetColor(cr, color);
        cairo_fill(cr);
    });
    return dc->Resolve(color);
}

COLORREF WINAPI GetPixel(HDC hdc, int x, int y)
{
    auto dc = GetDC(hdc);
    if (!dc || !dc->IsImage()) return CLR_INVALID;
    POINT p = dc->ToDevice(x, y);
    if (!dc->Clip().Contains(p.x, p.y)) return CLR_INVALID;
    cairo_surface_t* target = dc->Target();
    cairo_surface_flush(target);
    int ox = dc->kind == DeviceContext::Kind::Surface ? dc->origin.x : 0;
    int oy = dc->kind == DeviceContext::Kind::Surface ? dc->origin.y : 0;
    const uint8_t* data = cairo_image_surface_get_data(target);
    uint32_t v = reinterpret_cast<const uint32_t*>(data + size_t(p.y + oy) * cairo_image_surface_get_stride(target))[p.x + ox];
    return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
}

// ---------------------------------------------------------------------------
// Pens and brushes

HPEN WINAPI CreatePen(int style, int width, COLORREF color)
{
    if (style < PS_SOLID || style > PS_INSIDEFRAME) return nullptr;
    auto pen = std::make_shared<Pen>();
    // A wide pen can only be solid, null or inside-frame; other styles become solid.
    if (width > 1 && style != PS_NULL && style != PS_INSIDEFRAME) style = PS_SOLID;
    pen->log = LOGPEN{UINT(style), POINT{std::max(width, 0), 0}, color};
    return AddHandle<HPEN>(pen);
}

HPEN WINAPI CreatePenIndirect(const LOGPEN* log)
{
    return log ? CreatePen(int(log->lopnStyle), log->lopnWidth.x, log->lopnColor) : nullptr;
}

HBRUSH WINAPI CreateSolidBrush(COLORREF color)
{
    auto brush = std::make_shared<Brush>();
    brush->log = LOGBRUSH{BS_SOLID, color, 0};
    return AddHandle<HBRUSH>(brush);
}

HBRUSH WINAPI CreateHatchBrush(int hatch, COLORREF color)
{
    if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS) return nullptr;
    auto brush = std::make_shared<Brush>();
    brush->log = LOGBRUSH{BS_HATCHED, color, ULONG_PTR(hatch)};
    return AddHandle<HBRUSH>(brush);
}

HBRUSH WINAPI CreatePatternBrush(HBITMAP hbitmap)
{
    auto bitmap = Handles::Get<Bitmap>(hbitmap);
    if (!bitmap) return nullptr;
    auto brush = std::make_shared<Brush>();
    brush->log = LOGBRUSH{BS_PATTERN, 0, reinterpret_cast<ULONG_PTR>(hbitmap)};
    brush->pattern = CopyBitmap(*bitmap);
    if (!brush->pattern) return nullptr;
    return AddHandle<HBRUSH>(brush);
}

HBRUSH WINAPI CreateBrushIndirect(const LOGBRUSH* log)
{
    if (!log) return nullptr;
    switch (log->lbStyle) {
    case BS_SOLID: return CreateSolidBrush(log->lbColor);
    case BS_HATCHED: return CreateHatchBrush(int(log->lbHatch), log->lbColor);
    case BS_PATTERN: return CreatePatternBrush(reinterpret_cast<HBITMAP>(log->lbHatch));
    case BS_NULL: {
        auto brush = std::make_shared<Brush>();
        brush->log = LOGBRUSH{BS_NULL, 0, 0};
        return AddHandle<HBRUSH>(brush);
    }
    default: return nullptr;
    }
}
