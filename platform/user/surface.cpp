// Top-level windows' pictures, the composed screen and its changed rectangles.
#include "surface.h"

#include "internal.h"
#include "queue.h"
#include "screen.h"

#include <cairo.h>

#include <algorithm>
#include <map>

namespace platform::user {

struct Surface {
    cairo_surface_t* image = nullptr;
    int width = 0, height = 0;
    Surface(int w, int h) : image(cairo_image_surface_create(CAIRO_FORMAT_RGB24, std::max(w, 1), std::max(h, 1))), width(w), height(h) {}
    ~Surface() { cairo_surface_destroy(image); }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
};

namespace {

struct ScreenState {
    cairo_surface_t* image = nullptr;
    std::vector<RECT> dirty;
    std::function<void()> listener;
};

ScreenState& TheScreen()
{
    static auto* s = new ScreenState();
    return *s;
}

void Dirty(const RECT& r)
{
    SIZE size = ScreenSize();
    RECT c{std::max<LONG>(r.left, 0), std::max<LONG>(r.top, 0), std::min<LONG>(r.right, size.cx),
           std::min<LONG>(r.bottom, size.cy)};
    if (c.right <= c.left || c.bottom <= c.top)
        return;
    TheScreen().dirty.push_back(c);
    if (TheScreen().listener)
        TheScreen().listener();
}

// Windows that have not been given a DC yet keep track of what they last covered.
std::map<HWND, RECT>& LastPlace()
{
    static auto* m = new std::map<HWND, RECT>();
    return *m;
}

}  // namespace

Surface* SurfaceOf(Window* top)
{
    if (!top || top->IsChild())
        return nullptr;
    int w = std::max(top->Width(), 1), h = std::max(top->Height(), 1);
    if (!top->surface || top->surface->width != w || top->surface->height != h) {
        auto fresh = std::make_shared<Surface>(w, h);
        cairo_t* cr = cairo_create(fresh->image);
        if (top->surface) {
            // Keep what was drawn while the window repaints at its new size.
            cairo_set_source_surface(cr, top->surface->image, 0, 0);
            cairo_paint(cr);
        } else {
            cairo_set_source_rgb(cr, 192 / 255.0, 192 / 255.0, 192 / 255.0);
            cairo_paint(cr);
        }
        cairo_destroy(cr);
        top->surface = fresh;
    }
    return top->surface.get();
}

cairo_surface_t* SurfaceImage(Window* top)
{
    Surface* s = SurfaceOf(top);
    return s ? s->image : nullptr;
}

void ScreenWindowChanged(Window* top)
{
    auto& last = LastPlace();
    auto it = last.find(top->hwnd);
    if (it != last.end())
        Dirty(it->second);
    RECT now = ScreenRect(top);
    last[top->hwnd] = now;
    Dirty(now);
}

void ScreenWindowPainted(Window* top, const RECT& screenRect) { Dirty(screenRect); }

void ScreenWindowGone(Window* top)
{
    auto& last = LastPlace();
    auto it = last.find(top->hwnd);
    if (it != last.end()) {
        Dirty(it->second);
        last.erase(it);
    }
    Dirty(ScreenRect(top));
}

}  // namespace platform::user

using namespace platform::user;

namespace platform::user {

ScreenPicture ComposeScreen()
{
    ScreenState& s = TheScreen();
    SIZE size = ScreenSize();
    if (!s.image || cairo_image_surface_get_width(s.image) != size.cx ||
        cairo_image_surface_get_height(s.image) != size.cy) {
        if (s.image)
            cairo_surface_destroy(s.image);
        s.image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, size.cx, size.cy);
    }
    cairo_t* cr = cairo_create(s.image);
    cairo_set_source_rgb(cr, 0, 128 / 255.0, 128 / 255.0);  // the Windows 95 desktop colour
    cairo_paint(cr);
    auto tops = WindowManager::Get().TopLevel();
    for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
        Window* w = *it;
        if (!w->Visible() || w->minimized || w->Width() <= 0 || w->Height() <= 0)
            continue;
        cairo_surface_t* img = SurfaceImage(w);
        cairo_surface_flush(img);
        cairo_set_source_surface(cr, img, w->rect.left, w->rect.top);
        cairo_rectangle(cr, w->rect.left, w->rect.top, w->Width(), w->Height());
        cairo_fill(cr);
    }
    cairo_destroy(cr);
    cairo_surface_flush(s.image);
    ScreenPicture p;
    p.width = size.cx;
    p.height = size.cy;
    p.stride = cairo_image_surface_get_stride(s.image);
    p.pixels = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(s.image));
    return p;
}

std::vector<RECT> TakeDirtyRects()
{
    std::vector<RECT> rects = std::move(TheScreen().dirty);
    TheScreen().dirty.clear();
    // Merge overlapping rectangles until none overlap.
    bool merged = true;
    while (merged) {
        merged = false;
        for (size_t i = 0; i < rects.size() && !merged; ++i)
            for (size_t j = i + 1; j < rects.size() && !merged; ++j) {
                RECT& a = rects[i];
                const RECT& b = rects[j];
                if (a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom) {
                    a = {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                         std::max(a.bottom, b.bottom)};
                    rects.erase(rects.begin() + static_cast<long>(j));
                    merged = true;
                }
            }
    }
    return rects;
}

void SetScreenChangedListener(std::function<void()> listener) { TheScreen().listener = std::move(listener); }

bool WriteScreenPng(const std::string& path)
{
    ComposeScreen();
    return cairo_surface_write_to_png(TheScreen().image, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

bool WriteWindowPng(HWND hwnd, const std::string& path)
{
    Window* w = FromHandle(hwnd);
    if (!w)
        return false;
    Window* top = TopLevelOf(w);
    cairo_surface_t* img = SurfaceImage(top);
    if (!img)
        return false;
    cairo_surface_flush(img);
    if (w == top)
        return cairo_surface_write_to_png(img, path.c_str()) == CAIRO_STATUS_SUCCESS;
    // A child: its part of the top-level picture.
    POINT o = WindowOrigin(w), t = WindowOrigin(top);
    cairo_surface_t* part = cairo_image_surface_create(CAIRO_FORMAT_RGB24, std::max(w->Width(), 1), std::max(w->Height(), 1));
    cairo_t* cr = cairo_create(part);
    cairo_set_source_surface(cr, img, -(o.x - t.x), -(o.y - t.y));
    cairo_paint(cr);
    cairo_destroy(cr);
    bool ok = cairo_surface_write_to_png(part, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(part);
    return ok;
}

void InjectMouse(UINT message, POINT screenPoint, WPARAM keys)
{
    PostInput({message, keys, 0, screenPoint});
}

void InjectKey(UINT virtualKey, bool down, bool alt) { InjectKey(virtualKey, down, alt, kLayerLayout); }

void InjectKey(UINT virtualKey, bool down, bool alt, int character)
{
    UINT message = alt ? (down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (down ? WM_KEYDOWN : WM_KEYUP);
    LPARAM lParam = 1 | (alt ? (1 << 29) : 0) | (down ? 0 : (3u << 30));
    PostInput({message, virtualKey, lParam, {}, character});
}

void InjectChar(char c)
{
    PostInput({WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(c)), 1, {}});
}

}  // namespace platform::user
