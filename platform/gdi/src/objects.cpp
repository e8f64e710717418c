#include "objects.h"

#include "dib_layout.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <unordered_map>

namespace platform::gdi {

namespace {

struct Table {
    std::mutex mutex;
    std::unordered_map<uintptr_t, std::shared_ptr<Object>> objects;
    uintptr_t next = 0x10000;
};

Table& TheTable()
{
    static Table* table = new Table;  // outlives every static holder of handles
    return *table;
}

}  // namespace

void* Handles::Add(std::shared_ptr<Object> object)
{
    if (!object) return nullptr;
    Table& t = TheTable();
    std::lock_guard lock(t.mutex);
    uintptr_t id = t.next;
    t.next += 8;
    object->handle = reinterpret_cast<void*>(id);
    t.objects.emplace(id, std::move(object));
    return reinterpret_cast<void*>(id);
}

std::shared_ptr<Object> Handles::Find(const void* handle)
{
    if (!handle) return nullptr;
    Table& t = TheTable();
    std::lock_guard lock(t.mutex);
    auto it = t.objects.find(reinterpret_cast<uintptr_t>(handle));
    return it == t.objects.end() ? nullptr : it->second;
}

bool Handles::Remove(const void* handle)
{
    std::shared_ptr<Object> doomed;  // destroyed outside the lock
    Table& t = TheTable();
    std::lock_guard lock(t.mutex);
    auto it = t.objects.find(reinterpret_cast<uintptr_t>(handle));
    if (it == t.objects.end() || it->second->stock) return false;
    doomed = std::move(it->second);
    t.objects.erase(it);
    return true;
}

Bitmap::~Bitmap()
{
    if (surface) cairo_surface_destroy(surface);
}

std::shared_ptr<Bitmap> MakeBitmap(int width, int height, int bitsPixel)
{
    // A quarter of a gigabyte at most, where Windows would also say no.
    constexpr long long kMaxPixels = 64ll * 1024 * 1024;
    if ((long long)std::max(width, 1) * std::max(height, 1) > kMaxPixels) return nullptr;
    auto b = std::make_shared<Bitmap>();
    b->width = std::max(width, 1);
    b->height = std::max(height, 1);
    b->bitsPixel = bitsPixel == 1 ? 1 : 32;
    b->surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, b->width, b->height);
    if (cairo_surface_status(b->surface) != CAIRO_STATUS_SUCCESS) return nullptr;
    // Cairo starts at zero (black); a fresh colour bitmap of a display is
    // black too on Windows, and so is a monochrome one.
    cairo_surface_flush(b->surface);
    return b;
}

std::shared_ptr<Bitmap> CopyBitmap(const Bitmap& source)
{
    auto b = MakeBitmap(source.width, source.height, source.bitsPixel);
    if (!b) return nullptr;
    cairo_surface_flush(source.surface);
    int stride = cairo_image_surface_get_stride(source.surface);
    std::memcpy(cairo_image_surface_get_data(b->surface), cairo_image_surface_get_data(source.surface),
                size_t(stride) * source.height);
    cairo_surface_mark_dirty(b->surface);
    return b;
}

namespace {

std::shared_ptr<Object> MakePen(int style, COLORREF color)
{
    auto p = std::make_shared<Pen>();
    p->log = {UINT(style), {0, 0}, color};
    return p;
}

std::shared_ptr<Object> MakeBrush(int style, COLORREF color)
{
    auto b = std::make_shared<Brush>();
    b->log = {UINT(style), color, 0};
    return b;
}

std::shared_ptr<Object> MakeFont(int height, int weight, const char* face, BYTE pitch)
{
    auto f = std::make_shared<Font>();
    f->log.lfHeight = height;
    f->log.lfWeight = weight;
    f->log.lfCharSet = ANSI_CHARSET;
    f->log.lfPitchAndFamily = pitch;
    std::strncpy(f->log.lfFaceName, face, LF_FACESIZE - 1);
    return f;
}

// The twenty colours of the default palette: the sixteen VGA colours with the
// four that Windows reserves between them.
const PALETTEENTRY kDefaultPalette[20] = {
    {0, 0, 0, 0},       {128, 0, 0, 0},     {0, 128, 0, 0},     {128, 128, 0, 0},
    {0, 0, 128, 0},     {128, 0, 128, 0},   {0, 128, 128, 0},   {192, 192, 192, 0},
    {192, 220, 192, 0}, {166, 202, 240, 0}, {255, 251, 240, 0}, {160, 160, 164, 0},
    {128, 128, 128, 0}, {255, 0, 0, 0},     {0, 255, 0, 0},     {255, 255, 0, 0},
    {0, 0, 255, 0},     {255, 0, 255, 0},   {0, 255, 255, 0},   {255, 255, 255, 0},
};

std::shared_ptr<Object> MakeStock(int index)
{
    switch (index) {
    case WHITE_BRUSH: return MakeBrush(BS_SOLID, RGB(255, 255, 255));
    case LTGRAY_BRUSH: return MakeBrush(BS_SOLID, RGB(192, 192, 192));
    case GRAY_BRUSH: return MakeBrush(BS_SOLID, RGB(128, 128, 128));
    case DKGRAY_BRUSH: return MakeBrush(BS_SOLID, RGB(64, 64, 64));
    case BLACK_BRUSH: return MakeBrush(BS_SOLID, RGB(0, 0, 0));
    case NULL_BRUSH: return MakeBrush(BS_NULL, 0);
    case WHITE_PEN: return MakePen(PS_SOLID, RGB(255, 255, 255));
    case BLACK_PEN: return MakePen(PS_SOLID, RGB(0, 0, 0));
    case NULL_PEN: return MakePen(PS_NULL, 0);
    // The fonts of Windows 95 at 96 dpi, on their stand-in faces.
    case OEM_FIXED_FONT: return MakeFont(12, FW_NORMAL, "Terminal", FIXED_PITCH | FF_MODERN);
    case ANSI_FIXED_FONT: return MakeFont(12, FW_NORMAL, "Courier", FIXED_PITCH | FF_MODERN);
    case ANSI_VAR_FONT: return MakeFont(12, FW_NORMAL, "MS Sans Serif", VARIABLE_PITCH | FF_SWISS);
    case SYSTEM_FONT: return MakeFont(16, FW_BOLD, "System", VARIABLE_PITCH | FF_SWISS);
    case DEVICE_DEFAULT_FONT: return MakeFont(16, FW_BOLD, "System", VARIABLE_PITCH | FF_SWISS);
    case SYSTEM_FIXED_FONT: return MakeFont(15, FW_NORMAL, "Fixedsys", FIXED_PITCH | FF_MODERN);
    case DEFAULT_GUI_FONT: return MakeFont(-11, FW_NORMAL, "MS Sans Serif", VARIABLE_PITCH | FF_SWISS);
    case DEFAULT_PALETTE: {
        auto p = std::make_shared<Palette>();
        p->entries.assign(std::begin(kDefaultPalette), std::end(kDefaultPalette));
        return p;
    }
    default: return nullptr;
    }
}

}  // namespace

std::shared_ptr<Object> StockObject(int index)
{
    static std::shared_ptr<Object>* stock = [] {
        auto* table = new std::shared_ptr<Object>[DEFAULT_GUI_FONT + 1];
        for (int i = 0; i <= DEFAULT_GUI_FONT; ++i) {
            table[i] = MakeStock(i);
            if (table[i]) {
                table[i]->stock = true;
                Handles::Add(table[i]);
            }
        }
        return table;
    }();
    if (index < 0 || index > DEFAULT_GUI_FONT) return nullptr;
    return stock[index];
}

std::shared_ptr<Bitmap> DefaultBitmap()
{
    static std::shared_ptr<Bitmap>* bitmap = [] {
        auto* b = new std::shared_ptr<Bitmap>(MakeBitmap(1, 1, 1));
        (*b)->stock = true;
        Handles::Add(*b);
        return b;
    }();
    return *bitmap;
}

}  // namespace platform::gdi
