// Region handles.
#include "objects.h"

#include <gdi/gdi.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace platform::gdi;

namespace platform::gdi {

const Region* RegionOf(HRGN handle)
{
    auto object = Handles::Get<RegionObject>(handle);
    return object ? &object->region : nullptr;  // the table keeps the object alive
}

bool SetRegion(HRGN handle, const Region& value)
{
    auto object = Handles::Get<RegionObject>(handle);
    if (!object) return false;
    object->region = value;
    return true;
}

HRGN CreateRegionHandle(const Region& value)
{
    auto object = std::make_shared<RegionObject>();
    object->region = value;
    return AddHandle<HRGN>(object);
}

}  // namespace platform::gdi

HRGN WINAPI CreateRectRgn(int left, int top, int right, int bottom)
{
    // Windows accepts the corners in either order.
    RECT r{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
    return CreateRegionHandle(Region(r));
}

HRGN WINAPI CreateRectRgnIndirect(const RECT* rect)
{
    return rect ? CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom) : nullptr;
}

HRGN WINAPI CreateEllipticRgn(int left, int top, int right, int bottom)
{
    // One rectangle per row: the pixels whose centres lie in the ellipse.
    RECT box{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
    double rx = (box.right - box.left) / 2.0, ry = (box.bottom - box.top) / 2.0;
    double cx = box.left + rx, cy = box.top + ry;
    std::vector<RECT> rows;
    for (int y = box.top; y < box.bottom && rx > 0 && ry > 0; ++y) {
        double dy = (y + 0.5 - cy) / ry;
        if (dy * dy > 1) continue;
        double half = rx * std::sqrt(1 - dy * dy);
        int x0 = int(std::ceil(cx - half - 0.5)), x1 = int(std::floor(cx + half - 0.5)) + 1;
        if (x1 > x0) rows.push_back(RECT{x0, y, x1, y + 1});
    }
    return CreateRegionHandle(Region::FromRects(rows));
}

HRGN WINAPI CreatePolygonRgn(const POINT* points, int count, int fillMode)
{
    if (!points || count < 3) return CreateRegionHandle(Region());
    LONG top = points[0].y, bottom = points[0].y;
    for (int i = 1; i < count; ++i) {
        top = std::min(top, points[i].y);
        bottom = std::max(bottom, points[i].y);
    }
    // Scan each row at its pixel centre and keep the spans inside.
    std::vector<RECT> spans;
    for (LONG y = top; y < bottom; ++y) {
        double sy = y + 0.5;
        std::vector<std::pair<double, int>> crossings;
        for (int i = 0; i < count; ++i) {
            POINT a = points[i], b = points[(i + 1) % count];
            if ((a.y <= sy) == (b.y <= sy)) continue;
            double x = a.x + (sy - a.y) * (b.x - a.x) / double(b.y - a.y);
            crossings.push_back({x, b.y > a.y ? 1 : -1});
        }
        std::sort(crossings.begin(), crossings.end());
        int winding = 0;
        for (size_t k = 0; k + 1 < crossings.size(); ++k) {
            winding += crossings[k].second;
            bool inside = fillMode == WINDING ? winding != 0 : (k % 2) == 0;
            if (!inside) continue;
            int x0 = int(std::ceil(crossings[k].first - 0.5)), x1 = int(std::ceil(crossings[k + 1].first - 0.5));
            if (x1 > x0) spans.push_back(RECT{x0, y, x1, y + 1});
        }
    }
    return CreateRegionHandle(Region::FromRects(spans));
}

int WINAPI CombineRgn(HRGN dest, HRGN source1, HRGN source2, int mode)
{
    const Region* a = RegionOf(source1);
    if (!RegionOf(dest) || !a) return ERROR;
    if (mode == RGN_COPY) {
        Region copy = *a;
        SetRegion(dest, copy);
        return copy.Complexity();
    }
    const Region* b = RegionOf(source2);
    if (!b) return ERROR;
    Region::Op op;
    if (!Region::OpFromMode(mode, op)) return ERROR;
    Region result = Region::Combine(*a, *b, op);
    SetRegion(dest, result);
    return result.Complexity();
}

BOOL WINAPI SetRectRgn(HRGN region, int left, int top, int right, int bottom)
{
    RECT r{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
    return SetRegion(region, Region(r)) ? TRUE : FALSE;
}

BOOL WINAPI PtInRegion(HRGN region, int x, int y)
{
    const Region* r = RegionOf(region);
    return r && r->Contains(x, y);
}

BOOL WINAPI RectInRegion(HRGN region, const RECT* rect)
{
    const Region* r = RegionOf(region);
    if (!r || !rect) return FALSE;
    RECT n{std::min(rect->left, rect->right), std::min(rect->top, rect->bottom), std::max(rect->left, rect->right),
           std::max(rect->top, rect->bottom)};
    return r->Intersects(n);
}

int WINAPI GetRgnBox(HRGN region, LPRECT rect)
{
    const Region* r = RegionOf(region);
    if (!r || !rect) return ERROR;
    *rect = r->Bounds();
    return r->Complexity();
}

int WINAPI OffsetRgn(HRGN region, int dx, int dy)
{
    auto object = Handles::Get<RegionObject>(region);
    if (!object) return ERROR;
    object->region.Offset(dx, dy);
    return object->region.Complexity();
}

BOOL WINAPI EqualRgn(HRGN a, HRGN b)
{
    const Region* ra = RegionOf(a);
    const Region* rb = RegionOf(b);
    if (!ra || !rb) return ERROR;
    return *ra == *rb;
}
