// The window manager over GDI: device contexts on the top-level windows'
// pictures, regions, brushes and the dialog font's measures.
#include "draw.h"
#include "internal.h"
#include "pictures.h"
#include "screen.h"
#include "surface.h"

#include <gdi/dib.h>
#include <gdi/gdi.h>
#include <wingdi.h>

#include <algorithm>
#include <cstring>
#include <map>

namespace platform::user {

cairo_surface_t* SurfaceImage(Window* top);

namespace {

struct AcquiredDC {
    HWND hwnd = nullptr;
    HWND top = nullptr;
    RECT screen{};  // what it may draw on, in screen coordinates
};

std::map<HDC, AcquiredDC>& Acquired()
{
    static auto* m = new std::map<HDC, AcquiredDC>();
    return *m;
}

RECT Intersect(const RECT& a, const RECT& b)
{
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    if (r.right <= r.left || r.bottom <= r.top)
        return {0, 0, 0, 0};
    return r;
}

cairo_surface_t* ScratchSurface()
{
    static cairo_surface_t* s = [] {
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
        return surface;
    }();
    return s;
}

}  // namespace

HDC AcquireDC(Window* w, bool wholeWindow, const RECT* clip)
{
    if (w == WindowManager::Get().Desktop()) {
        // The desktop's DC measures and draws nowhere that lasts: the screen is composed.
        HDC dc = gdi::CreateSurfaceDC(ScratchSurface());
        Acquired()[dc] = {w->hwnd, nullptr, {0, 0, 0, 0}};
        return dc;
    }
    Window* top = TopLevelOf(w);
    cairo_surface_t* surface = SurfaceImage(top);
    if (!surface)
        return nullptr;
    POINT topOrigin = WindowOrigin(top);
    POINT origin = wholeWindow ? WindowOrigin(w) : ClientOrigin(w);
    RECT area = wholeWindow ? ScreenRect(w)
                            : RECT{origin.x, origin.y, origin.x + w->ClientWidth(), origin.y + w->ClientHeight()};
    // A child draws only inside its ancestors' client areas.
    for (Window* a = w; a->IsChild() && a->parent; a = a->parent) {
        POINT o = ClientOrigin(a->parent);
        area = Intersect(area, RECT{o.x, o.y, o.x + a->parent->ClientWidth(), o.y + a->parent->ClientHeight()});
    }
    if (clip)
        area = Intersect(area, RECT{origin.x + clip->left, origin.y + clip->top, origin.x + clip->right,
                                    origin.y + clip->bottom});
    RECT inSurface{area.left - topOrigin.x, area.top - topOrigin.y, area.right - topOrigin.x, area.bottom - topOrigin.y};
    HDC dc = gdi::CreateSurfaceDC(surface, POINT{origin.x - topOrigin.x, origin.y - topOrigin.y},
                                  gdi::Region(inSurface));
    if (dc)
        Acquired()[dc] = {w->hwnd, top->hwnd, area};
    return dc;
}

int ReleaseAcquiredDC(HDC dc)
{
    auto it = Acquired().find(dc);
    if (it == Acquired().end())
        return 0;
    AcquiredDC a = it->second;
    Acquired().erase(it);
    DeleteDC(dc);
    if (Window* top = FromHandle(a.top))
        ScreenWindowPainted(top, a.screen);
    return 1;
}

Window* WindowOfDC(HDC dc)
{
    auto it = Acquired().find(dc);
    return it == Acquired().end() ? nullptr : FromHandle(it->second.hwnd);
}

bool RegionBox(HRGN region, RECT* box)
{
    const gdi::Region* r = gdi::RegionOf(region);
    if (!r)
        return false;
    *box = r->Bounds();
    return true;
}

int SetRegionToRect(HRGN region, const RECT& rect)
{
    SetRectRgn(region, rect.left, rect.top, rect.right, rect.bottom);
    return (rect.right > rect.left && rect.bottom > rect.top) ? SIMPLEREGION : NULLREGION;
}

void FillWithBrush(HDC dc, const RECT& rect, HBRUSH brush)
{
    if (!dc || !brush)
        return;
    auto value = reinterpret_cast<UINT_PTR>(brush);
    if (value > 0 && value <= 31)
        brush = GetSysColorBrush(static_cast<int>(value - 1));  // COLOR_x + 1, as classes give it
    FillRect(dc, &rect, brush);
}

HBRUSH DefaultControlColor(HDC dc, UINT message)
{
    bool field = message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX;
    if (dc) {
        ::SetTextColor(dc, GetSysColor(field ? COLOR_WINDOWTEXT : COLOR_BTNTEXT));
        ::SetBkColor(dc, GetSysColor(field ? COLOR_WINDOW : COLOR_BTNFACE));
    }
    if (message == WM_CTLCOLORSCROLLBAR)
        return GetSysColorBrush(COLOR_SCROLLBAR);
    return GetSysColorBrush(field ? COLOR_WINDOW : COLOR_BTNFACE);
}

HFONT CreateDialogFont(const std::string& face, int points, int weight, bool italic, int charset)
{
    LOGFONT lf{};
    lf.lfHeight = -((points * 96 + 36) / 72);
    lf.lfWeight = weight ? weight : FW_NORMAL;
    lf.lfItalic = italic ? 1 : 0;
    lf.lfCharSet = static_cast<BYTE>(charset);
    std::strncpy(lf.lfFaceName, face.c_str(), sizeof lf.lfFaceName - 1);
    return CreateFontIndirect(&lf);
}

void DeleteDialogFont(HFONT font)
{
    if (font)
        DeleteObject(font);
}

BaseUnits MeasureBaseUnits(HFONT font)
{
    HDC dc = gdi::CreateSurfaceDC(ScratchSurface());
    HGDIOBJ old = SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT));
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    SIZE size{};
    GetTextExtentPoint32(dc, letters, 52, &size);
    SelectObject(dc, old);
    DeleteDC(dc);
    BaseUnits u;
    u.x = std::max<int>(1, (size.cx / 26 + 1) / 2);
    u.y = std::max<int>(1, tm.tmHeight);
    return u;
}

HBITMAP BitmapFromDib(const BYTE* bytes, size_t size)
{
    return gdi::LoadBitmapFromPackedDib(std::span<const uint8_t>(bytes, size));
}

void PaintScrollBar(Painter& p, const RECT& r, const ScrollBarState& b, bool vertical);

void PaintFrame(Window* w)
{
    HDC dc = AcquireDC(w, true, nullptr);
    if (!dc)
        return;
    {
        Painter p(dc);
        RECT r{0, 0, w->Width(), w->Height()};
        DWORD style = w->style, ex = w->exStyle;
        bool thick = style & WS_THICKFRAME;
        bool dlg = (style & WS_DLGFRAME) || (ex & WS_EX_DLGMODALFRAME);
        if (thick || dlg) {
            // The Windows 95 raised window frame, with face colour inside it.
            p.DrawEdge(r, Edge::Raised);
            int frame = thick ? GetSystemMetrics(SM_CXFRAME) : GetSystemMetrics(SM_CXDLGFRAME);
            for (int i = 2; i < frame; ++i) {
                RECT f{r.left + i, r.top + i, r.right - i, r.bottom - i};
                p.Frame(f, kButtonFace);
            }
            r = {r.left + frame, r.top + frame, r.right - frame, r.bottom - frame};
        } else if (style & WS_BORDER) {
            p.Frame(r, kWindowFrame);
            r = {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
        }
        if (ex & WS_EX_CLIENTEDGE) {
            p.DrawEdge(r, Edge::Sunken);
            r = {r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
        } else if (ex & WS_EX_STATICEDGE) {
            p.DrawEdge(r, Edge::ThinSunken);
            r = {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
        }
        if ((style & WS_CAPTION) == WS_CAPTION) {
            // A child's caption (a document window's) is active while it
            // is the active one of a window that is active itself.
            bool active = w->IsChild() ? w->ncActive && WindowManager::Get().active == TopLevelOf(w)
                                       : WindowManager::Get().active == w;
            int h = GetSystemMetrics(SM_CYCAPTION);
            RECT bar{r.left, r.top, r.right, r.top + h - 1};
            p.Fill(bar, active ? kActiveCaption : kInactiveCaption);
            RECT line{r.left, r.top + h - 1, r.right, r.top + h};
            p.Fill(line, kButtonFace);
            int right = bar.right;
            CaptionBoxes boxes = CaptionButtonRects(w, bar);
            if (style & WS_SYSMENU) {
                p.CaptionButton(boxes.close, CaptionGlyph::Close, false, false);
                right = boxes.close.left - 2;
            }
            if (boxes.minMax) {
                // Both boxes show when the window has either; the other is disabled.
                p.CaptionButton(boxes.maximize, w->maximized ? CaptionGlyph::Restore : CaptionGlyph::Maximize, false,
                                !(style & WS_MAXIMIZEBOX));
                p.CaptionButton(boxes.minimize, CaptionGlyph::Minimize, false, !(style & WS_MINIMIZEBOX));
                right = boxes.minimize.left - 2;
            }
            p.SetFont(DefaultGuiFont(true));
            RECT text{bar.left + 4, bar.top, right, bar.bottom};
            p.Text(text, w->text, kLeft | kVCenter | kSingleLine | kNoPrefix,
                   active ? kCaptionText : kInactiveCaptionText);
            r.top += h;
        }
        if (!w->IsChild() && w->menu) {
            RECT bar{r.left, r.top, r.right, r.top + GetSystemMetrics(SM_CYMENU)};
            PaintMenuBar(p, bar, w);
            r.top = bar.bottom;
        }
        POINT c{w->client.left, w->client.top};
        int cw = w->ClientWidth(), ch = w->ClientHeight();
        int sb = GetSystemMetrics(SM_CXVSCROLL);
        if ((style & WS_VSCROLL) && w->vscroll.shown)
            PaintScrollBar(p, RECT{c.x + cw, c.y, c.x + cw + sb, c.y + ch}, w->vscroll, true);
        if ((style & WS_HSCROLL) && w->hscroll.shown)
            PaintScrollBar(p, RECT{c.x, c.y + ch, c.x + cw, c.y + ch + sb}, w->hscroll, false);
        if ((style & WS_VSCROLL) && (style & WS_HSCROLL) && w->vscroll.shown && w->hscroll.shown)
            p.Fill(RECT{c.x + cw, c.y + ch, c.x + cw + sb, c.y + ch + sb}, kButtonFace);
    }
    ReleaseAcquiredDC(dc);
}

namespace {

// The four icons of message boxes, drawn as Windows 95 shows them.
void SystemIcon(Painter& p, int id, int x, int y)
{
    HDC dc = p.dc();
    auto brush = [](COLORREF c) { return CreateSolidBrush(c); };
    HPEN outline = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    HGDIOBJ oldPen = SelectObject(dc, outline);
    const char* mark = nullptr;
    COLORREF markColor = RGB(255, 255, 255);
    HBRUSH fill = nullptr;
    switch (id) {
    case 32513:  // hand: a red disc with a white cross
        fill = brush(RGB(255, 0, 0));
        SelectObject(dc, fill);
        Ellipse(dc, x + 1, y + 1, x + 31, y + 31);
        mark = "X";
        break;
    case 32515: {  // exclamation: a yellow triangle with a black mark
        fill = brush(RGB(255, 255, 0));
        SelectObject(dc, fill);
        POINT tri[3] = {{x + 16, y + 1}, {x + 31, y + 29}, {x + 1, y + 29}};
        Polygon(dc, tri, 3);
        mark = "!";
        markColor = RGB(0, 0, 0);
        break;
    }
    default:  // question and information: a white disc with a blue mark
        fill = brush(RGB(255, 255, 255));
        SelectObject(dc, fill);
        Ellipse(dc, x + 1, y + 1, x + 31, y + 31);
        mark = id == 32514 ? "?" : "i";
        markColor = RGB(0, 0, 255);
        break;
    }
    SelectObject(dc, oldPen);
    DeleteObject(outline);
    LOGFONT lf{};
    lf.lfHeight = -22;
    lf.lfWeight = FW_BOLD;
    std::strcpy(lf.lfFaceName, "Times New Roman");
    HFONT font = CreateFontIndirect(&lf);
    HGDIOBJ oldFont = SelectObject(dc, font);
    RECT r{x, y + (id == 32515 ? 4 : 0), x + 32, y + 32};
    int oldMode = SetBkMode(dc, TRANSPARENT);
    COLORREF oldColor = ::SetTextColor(dc, markColor);
    DrawText(dc, mark, 1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    ::SetTextColor(dc, oldColor);
    SetBkMode(dc, oldMode);
    SelectObject(dc, oldFont);
    DeleteObject(font);
    if (fill)
        DeleteObject(fill);
}

// An icon resource: the group's 32 x 32 image (else its first), drawn opaque.
void ResourceIcon(HDC dc, const Picture* picture, int x, int y)
{
    if (!picture->bytes || picture->size < 6)
        return;
    const BYTE* g = picture->bytes;
    int count = g[4] | (g[5] << 8);
    int chosen = -1;
    for (int i = 0; i < count && 6 + 14 * (i + 1) <= static_cast<int>(picture->size); ++i) {
        const BYTE* e = g + 6 + 14 * i;
        int id = e[12] | (e[13] << 8);
        if (chosen < 0 || (e[0] == 32 && e[1] == 32))
            chosen = id;
    }
    if (chosen < 0)
        return;
    size_t size = 0;
    const BYTE* bytes = FindResourceBytes(picture->instance, MAKEINTRESOURCE(chosen), MAKEINTRESOURCE(kRtIcon), &size);
    if (!bytes || size < 40)
        return;
    // The image stores colour and mask one above the other: the colour half is a DIB.
    std::vector<uint8_t> copy(bytes, bytes + size);
    int32_t height = static_cast<int32_t>(copy[8] | (copy[9] << 8) | (copy[10] << 16) | (static_cast<uint32_t>(copy[11]) << 24));
    height /= 2;
    for (int i = 0; i < 4; ++i)
        copy[8 + i] = static_cast<uint8_t>((static_cast<uint32_t>(height) >> (8 * i)) & 0xFF);
    auto dib = gdi::ParsePackedDib(copy);
    if (!dib)
        return;
    HBITMAP bitmap = gdi::CreateBitmapFromDib(*dib);
    if (!bitmap)
        return;
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(dc, x, y, dib->width, dib->height, memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(bitmap);
}

}  // namespace

void DrawIconAt(Painter& p, HICON icon, int x, int y)
{
    const Picture* picture = PictureOf(icon);
    if (!picture)
        return;
    if (!picture->instance && picture->name.size() > 1 && picture->name[0] == '#') {
        SystemIcon(p, std::atoi(picture->name.c_str() + 1), x, y);
        return;
    }
    ResourceIcon(p.dc(), picture, x, y);
}

}  // namespace platform::user

BOOL WINAPI DrawIcon(HDC dc, int x, int y, HICON icon)
{
    platform::user::Painter p(dc);
    platform::user::DrawIconAt(p, icon, x, y);
    return TRUE;
}
