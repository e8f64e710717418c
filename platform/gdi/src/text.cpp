// Fonts and text output: CreateFont, metrics and extents, TextOut,
// ExtTextOut, TabbedTextOut, font enumeration.
#include "text.h"

#include "metafile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <strings.h>

using namespace platform::gdi;

namespace platform::gdi {

std::shared_ptr<const RealFont> FontFor(const DeviceContext& dc)
{
    const LOGFONT& lf = dc.s.font->log;
    // Logical sizes beyond any device are clamped before scaling.
    auto clampedMagnitude = [](LONG v) { return int(std::min<long long>(std::llabs((long long)v), 1 << 20)); };
    int height = 0;
    if (lf.lfHeight != 0) {
        int magnitude = std::max(1, dc.DeviceHeight(clampedMagnitude(lf.lfHeight)));
        height = lf.lfHeight < 0 ? -magnitude : magnitude;
    }
    int width = lf.lfWidth ? dc.DeviceWidth(clampedMagnitude(lf.lfWidth)) : 0;
    return RealizeFont(lf, height, width, !dc.Mono());
}

int TextWidth(const DeviceContext& dc, const RealFont& font, std::string_view text)
{
    return font.Width(text.data(), text.size(), dc.DeviceWidth(dc.s.charExtra));
}

void PaintText(DeviceContext& dc, const RealFont& font, int left, int top, std::string_view text,
               const TextPaint& paint)
{
    Canvas canvas(dc);
    if (!canvas) return;
    cairo_t* cr = canvas.cr();
    int extra = dc.DeviceWidth(dc.s.charExtra);
    if (paint.opaque) {
        const RECT& r = *paint.opaque;
        cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
        canvas.SetColor(cr, dc.s.bkColor);
        cairo_fill(cr);
    }
    if (paint.clip) {
        const RECT& r = *paint.clip;
        cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
        cairo_clip(cr);
    }
    std::vector<cairo_glyph_t> glyphs;
    std::vector<int> xs;
    glyphs.reserve(text.size());
    int x = left, baseline = top + font.ascent;
    for (size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        xs.push_back(x);
        if (font.glyph[c] && c >= 32) glyphs.push_back(cairo_glyph_t{font.glyph[c], double(x), double(baseline)});
        x += paint.dx && i < paint.dx->size() ? (*paint.dx)[i] : font.advance[c] + extra;
    }
    xs.push_back(x);
    if (dc.s.bkMode == OPAQUE) {
        cairo_rectangle(cr, left, top, x - left, font.height);
        canvas.SetColor(cr, dc.s.bkColor);
        cairo_fill(cr);
    }
    canvas.SetColor(cr, dc.s.textColor);
    if (!glyphs.empty()) {
        cairo_set_scaled_font(cr, font.render);
        cairo_show_glyphs(cr, glyphs.data(), int(glyphs.size()));
    }
    if (font.underline)
        cairo_rectangle(cr, left, baseline + font.underlinePos, x - left, font.underlineThickness);
    if (font.strikeOut)
        cairo_rectangle(cr, left, baseline - font.strikePos, x - left, font.strikeThickness);
    if (paint.underlineIndex >= 0 && size_t(paint.underlineIndex) < text.size()) {
        int i = paint.underlineIndex;
        cairo_rectangle(cr, xs[i], baseline + font.underlinePos, xs[i + 1] - xs[i], font.underlineThickness);
    }
    cairo_fill(cr);
}

}  // namespace platform::gdi

namespace {

size_t Length(LPCSTR text, int count)
{
    if (!text) return 0;
    return count < 0 ? std::strlen(text) : size_t(count);
}

// Draws one run at a logical reference point with the DC's alignment;
// returns the run's device width.
int OutputAt(DeviceContext& dc, int x, int y, std::string_view text, const TextPaint& paint, bool useCurrent)
{
    auto font = FontFor(dc);
    int width = 0;
    if (paint.dx) {
        for (size_t i = 0; i < text.size() && i < paint.dx->size(); ++i) width += (*paint.dx)[i];
    } else {
        width = TextWidth(dc, *font, text);
    }
    UINT align = dc.s.textAlign;
    bool updateCp = (align & TA_UPDATECP) != 0;
    POINT ref = updateCp && useCurrent ? dc.ToDevice(dc.s.position) : dc.ToDevice(x, y);
    int left = ref.x;
    if ((align & TA_CENTER) == TA_CENTER) left -= width / 2;
    else if (align & TA_RIGHT) left -= width;
    int top = ref.y;
    if ((align & TA_BASELINE) == TA_BASELINE) top -= font->ascent;
    else if (align & TA_BOTTOM) top -= font->height;
    PaintText(dc, *font, left, top, text, paint);
    if (updateCp && useCurrent) {
        int logical = dc.LogicalWidth(width);
        int sign = (dc.s.viewportExt.cx < 0) != (dc.s.windowExt.cx < 0) ? -1 : 1;
        if ((align & TA_CENTER) == TA_CENTER) {
        } else if (align & TA_RIGHT) {
            dc.s.position.x -= sign * logical;
        } else {
            dc.s.position.x += sign * logical;
        }
    }
    return width;
}

std::vector<int> DeviceAdvances(const DeviceContext& dc, const INT* dx, size_t count)
{
    std::vector<int> out;
    long sum = 0;
    int previous = 0;
    for (size_t i = 0; i < count; ++i) {
        sum += dx[i];
        int position = dc.DeviceWidth(int(sum));
        out.push_back(position - previous);
        previous = position;
    }
    return out;
}

void FillTextMetrics(const DeviceContext& dc, const RealFont& f, TEXTMETRIC& tm)
{
    std::memset(&tm, 0, sizeof tm);
    tm.tmHeight = dc.LogicalHeight(f.height);
    tm.tmAscent = dc.LogicalHeight(f.ascent);
    tm.tmDescent = dc.LogicalHeight(f.descent);
    tm.tmInternalLeading = dc.LogicalHeight(f.internalLeading);
    tm.tmExternalLeading = dc.LogicalHeight(f.externalLeading);
    tm.tmAveCharWidth = dc.LogicalWidth(f.aveCharWidth);
    tm.tmMaxCharWidth = dc.LogicalWidth(f.maxCharWidth);
    tm.tmWeight = f.weight;
    tm.tmOverhang = 0;
    tm.tmDigitizedAspectX = dc.caps.dpiX;
    tm.tmDigitizedAspectY = dc.caps.dpiY;
    tm.tmFirstChar = 0x1E;
    tm.tmLastChar = 0xFF;
    tm.tmDefaultChar = 0x1F;
    tm.tmBreakChar = 0x20;
    tm.tmItalic = f.italic ? 0xFF : 0;
    tm.tmUnderlined = f.underline ? 0xFF : 0;
    tm.tmStruckOut = f.strikeOut ? 0xFF : 0;
    // The low bit set means variable pitch, as Windows (confusingly) has it.
    tm.tmPitchAndFamily = BYTE(f.family | (f.fixedPitch ? 0 : TMPF_FIXED_PITCH) | TMPF_VECTOR |
                               (f.trueType ? TMPF_TRUETYPE : 0));
    tm.tmCharSet = f.charSet;
}

}  // namespace

HFONT WINAPI CreateFontIndirect(const LOGFONT* log)
{
    if (!log) return nullptr;
    auto font = std::make_shared<Font>();
    font->log = *log;
    font->log.lfFaceName[LF_FACESIZE - 1] = 0;
    return AddHandle<HFONT>(font);
}

HFONT WINAPI CreateFont(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                        DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                        DWORD quality, DWORD pitchAndFamily, LPCSTR face)
{
    LOGFONT lf{};
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfEscapement = escapement;
    lf.lfOrientation = orientation;
    lf.lfWeight = weight;
    lf.lfItalic = BYTE(italic ? 1 : 0);
    lf.lfUnderline = BYTE(underline ? 1 : 0);
    lf.lfStrikeOut = BYTE(strikeOut ? 1 : 0);
    lf.lfCharSet = BYTE(charSet);
    lf.lfOutPrecision = BYTE(outPrecision);
    lf.lfClipPrecision = BYTE(clipPrecision);
    lf.lfQuality = BYTE(quality);
    lf.lfPitchAndFamily = BYTE(pitchAndFamily);
    if (face) std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return CreateFontIndirect(&lf);
}

BOOL WINAPI GetTextMetrics(HDC hdc, LPTEXTMETRIC metrics)
{
    auto dc = GetDC(hdc);
    if (!dc || !metrics) return FALSE;
    FillTextMetrics(*dc, *FontFor(*dc), *metrics);
    return TRUE;
}

int WINAPI GetTextFace(HDC hdc, int count, LPSTR face)
{
    auto dc = GetDC(hdc);
    if (!dc) return 0;
    std::string name = FontFor(*dc)->face;
    if (!face) return int(name.size() + 1);
    if (count <= 0) return 0;
    size_t n = std::min(name.size(), size_t(count - 1));
    std::memcpy(face, name.data(), n);
    face[n] = 0;
    return int(n);
}

BOOL WINAPI GetTextExtentPoint32(HDC hdc, LPCSTR text, int count, LPSIZE size)
{
    auto dc = GetDC(hdc);
    if (!dc || !size || count < 0 || (count > 0 && !text)) return FALSE;
    auto font = FontFor(*dc);
    size->cx = dc->LogicalWidth(TextWidth(*dc, *font, std::string_view(text ? text : "", size_t(count))));
    size->cy = dc->LogicalHeight(font->height);
    return TRUE;
}

BOOL WINAPI GetTextExtentPoint(HDC hdc, LPCSTR text, int count, LPSIZE size)
{
    return GetTextExtentPoint32(hdc, text, count, size);
}

BOOL WINAPI GetCharWidth(HDC hdc, UINT first, UINT last, LPINT widths)
{
    auto dc = GetDC(hdc);
    if (!dc || !widths || first > last || last > 255) return FALSE;
    auto font = FontFor(*dc);
    for (UINT c = first; c <= last; ++c) widths[c - first] = dc->LogicalWidth(font->advance[c]);
    return TRUE;
}

BOOL WINAPI TextOut(HDC hdc, int x, int y, LPCSTR text, int count)
{
    auto dc = GetDC(hdc);
    if (!dc || count < 0 || (count > 0 && !text)) return FALSE;
    std::string copy(text ? text : "", size_t(count));
    if (Recorded(*dc, [=](HDC t) { TextOut(t, x, y, copy.c_str(), int(copy.size())); })) return TRUE;
    OutputAt(*dc, x, y, copy, TextPaint{}, true);
    return TRUE;
}

BOOL WINAPI ExtTextOut(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count, const INT* dx)
{
    auto dc = GetDC(hdc);
    if (!dc || (count > 0 && !text)) return FALSE;
    std::string copy(text ? text : "", count);
    std::optional<RECT> box = rect ? std::optional<RECT>(*rect) : std::nullopt;
    std::vector<INT> spacing = dx ? std::vector<INT>(dx, dx + count) : std::vector<INT>{};
    if (Recorded(*dc, [=](HDC t) {
            ExtTextOut(t, x, y, options, box ? &*box : nullptr, copy.c_str(), UINT(copy.size()),
                       spacing.empty() ? nullptr : spacing.data());
        }))
        return TRUE;
    RECT device{};
    if (box) device = dc->ToDevice(*box);
    std::vector<int> advances = dx ? DeviceAdvances(*dc, dx, count) : std::vector<int>{};
    TextPaint paint;
    if (box && (options & ETO_OPAQUE)) paint.opaque = &device;
    if (box && (options & ETO_CLIPPED)) paint.clip = &device;
    if (dx) paint.dx = &advances;
    OutputAt(*dc, x, y, copy, paint, true);
    return TRUE;
}

namespace {

// Splits text at tabs and places each piece at the next tab stop; draws when
// dc output is wanted. Returns the device width.
int TabbedRun(DeviceContext& dc, int x, int y, std::string_view text, int tabCount, const INT* tabStops,
              int tabOrigin, bool draw)
{
    auto font = FontFor(dc);
    POINT origin = dc.ToDevice(tabOrigin, 0);
    POINT start = dc.ToDevice(x, y);
    int defaultTab = 8 * font->aveCharWidth;
    auto nextStop = [&](int pos) {
        // pos is relative to the tab origin, in device units
        if (tabCount <= 0 || !tabStops) return (pos / defaultTab + 1) * defaultTab;
        if (tabCount == 1) {
            int step = std::max(1, dc.DeviceWidth(tabStops[0]));
            return (pos / step + 1) * step;
        }
        for (int i = 0; i < tabCount; ++i) {
            int stop = dc.DeviceWidth(tabStops[i]);
            if (stop > pos) return stop;
        }
        return pos;
    };
    int pos = start.x - origin.x;
    size_t begin = 0;
    while (begin <= text.size()) {
        size_t tab = text.find('\t', begin);
        std::string_view piece = text.substr(begin, tab == std::string_view::npos ? std::string_view::npos : tab - begin);
        int w = TextWidth(dc, *font, piece);
        if (draw) PaintText(dc, *font, origin.x + pos, start.y, piece, TextPaint{});
        pos += w;
        if (tab == std::string_view::npos) break;
        pos = nextStop(pos);
        begin = tab + 1;
    }
    return pos - (start.x - origin.x);
}

}  // namespace

LONG WINAPI TabbedTextOut(HDC hdc, int x, int y, LPCSTR text, int count, int tabCount, const INT* tabStops,
                          int tabOrigin)
{
    auto dc = GetDC(hdc);
    if (!dc) return 0;
    std::string copy(text ? text : "", Length(text, count));
    std::vector<INT> stops = tabStops && tabCount > 0 ? std::vector<INT>(tabStops, tabStops + tabCount)
                                                       : std::vector<INT>{};
    if (Recorded(*dc, [=](HDC t) {
            TabbedTextOut(t, x, y, copy.c_str(), int(copy.size()), int(stops.size()), stops.data(), tabOrigin);
        }))
        return 0;
    int width = TabbedRun(*dc, x, y, copy, tabCount, tabStops, tabOrigin, true);
    return MAKELONG(dc->LogicalWidth(width), dc->LogicalHeight(FontFor(*dc)->height));
}

DWORD WINAPI GetTabbedTextExtent(HDC hdc, LPCSTR text, int count, int tabCount, const INT* tabStops)
{
    auto dc = GetDC(hdc);
    if (!dc) return 0;
    std::string copy(text ? text : "", Length(text, count));
    int width = TabbedRun(*dc, 0, 0, copy, tabCount, tabStops, 0, false);
    return DWORD(MAKELONG(dc->LogicalWidth(width), dc->LogicalHeight(FontFor(*dc)->height)));
}

// ---------------------------------------------------------------------------
// Enumeration

namespace {

// The older calls list each family once, in its first character set; the Ex
// call lists it in charSet, or in every set it covers for DEFAULT_CHARSET.
int Enumerate(HDC hdc, LPCSTR family, FONTENUMPROC proc, LPARAM data, bool oncePerFamily, BYTE charSet)
{
    if (family && !*family) family = nullptr;
    if (!proc) return 0;
    int result = 1;
    for (const FontFamilyInfo& info : ListFontFamilies()) {
        if (family && strcasecmp(family, info.name.c_str()) != 0) continue;
        std::vector<std::string> styles{"Regular"};
        if (family && !info.styles.empty()) styles = info.styles;
        std::vector<BYTE> sets;
        for (BYTE covered : info.charSets)
            if (oncePerFamily ? sets.empty() : charSet == DEFAULT_CHARSET || covered == charSet) sets.push_back(covered);
        // A raster face is listed once for each of its sizes (as character
        // heights at the device's resolution), an outline face once.
        std::vector<int> heights{16};
        if (family && info.raster && !info.points.empty()) {
            int dpi = GetDeviceCaps(hdc, LOGPIXELSY);
            heights.clear();
            for (int points : info.points) heights.push_back(-int(std::lround(points * (dpi > 0 ? dpi : 96) / 72.0)));
        }
        for (BYTE set : sets) for (const std::string& style : styles) for (int height : heights) {
            const CharSetInfo* script = FindCharSet(set);
            ENUMLOGFONTEX elf{};
            NEWTEXTMETRICEX ntmEx{};
            NEWTEXTMETRIC& ntm = ntmEx.ntmTm;
            LOGFONT& lf = elf.elfLogFont;
            lf.lfHeight = height;
            bool bold = style.find("Bold") != std::string::npos;
            bool italic = style.find("Italic") != std::string::npos || style.find("Oblique") != std::string::npos;
            lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
            lf.lfItalic = italic ? 1 : 0;
            lf.lfCharSet = set;
            lf.lfOutPrecision = info.trueType ? OUT_TT_PRECIS : OUT_DEFAULT_PRECIS;
            lf.lfQuality = PROOF_QUALITY;
            lf.lfPitchAndFamily = BYTE((info.fixedPitch ? FIXED_PITCH : VARIABLE_PITCH) | info.family);
            std::strncpy(lf.lfFaceName, info.name.c_str(), LF_FACESIZE - 1);
            std::string full = info.name + (style == "Regular" ? "" : " " + style);
            std::strncpy(reinterpret_cast<char*>(elf.elfFullName), full.c_str(), LF_FULLFACESIZE - 1);
            std::strncpy(reinterpret_cast<char*>(elf.elfStyle), style.c_str(), LF_FACESIZE - 1);
            std::strncpy(reinterpret_cast<char*>(elf.elfScript), script ? script->script : "", LF_FACESIZE - 1);
            if (script) ntmEx.ntmFontSig.fsCsb[0] = 1u << script->signatureBit;
            auto font = RealizeFont(lf, height, 0, true);
            lf.lfHeight = font->height;
            ntm.tmHeight = font->height;
            ntm.tmAscent = font->ascent;
            ntm.tmDescent = font->descent;
            // A raster size is its character height exactly.
            ntm.tmInternalLeading = height < 0 && info.raster ? font->height + height : font->internalLeading;
            ntm.tmExternalLeading = font->externalLeading;
            ntm.tmAveCharWidth = font->aveCharWidth;
            ntm.tmMaxCharWidth = font->maxCharWidth;
            ntm.tmWeight = lf.lfWeight;
            ntm.tmItalic = lf.lfItalic ? 0xFF : 0;
            ntm.tmPitchAndFamily = BYTE(info.family | (info.fixedPitch ? 0 : TMPF_FIXED_PITCH) |
                                        (info.trueType ? TMPF_TRUETYPE : 0) | (info.raster ? 0 : TMPF_VECTOR));
            ntm.tmCharSet = set;
            ntm.tmFirstChar = 0x1E;
            ntm.tmLastChar = 0xFF;
            ntm.tmDefaultChar = 0x1F;
            ntm.tmBreakChar = 0x20;
            ntm.ntmFlags = (bold ? NTM_BOLD : 0) | (italic ? NTM_ITALIC : 0) | (!bold && !italic ? NTM_REGULAR : 0);
            ntm.ntmSizeEM = 2048;
            ntm.ntmCellHeight = UINT(font->height);
            ntm.ntmAvgWidth = UINT(font->aveCharWidth);
            DWORD type = info.trueType ? TRUETYPE_FONTTYPE : info.raster ? RASTER_FONTTYPE : 0;
            result = proc(reinterpret_cast<const LOGFONT*>(&elf), reinterpret_cast<const TEXTMETRIC*>(&ntmEx), type, data);
            if (result == 0) return 0;
        }
    }
    return result;
}

}  // namespace

int WINAPI EnumFontFamilies(HDC dc, LPCSTR family, FONTENUMPROC proc, LPARAM data)
{
    return Enumerate(dc, family, proc, data, true, ANSI_CHARSET);
}

int WINAPI EnumFontFamiliesEx(HDC dc, LPLOGFONT font, FONTENUMPROC proc, LPARAM data, DWORD flags)
{
    if (!font) return 0;
    char face[LF_FACESIZE + 1] = {};
    std::memcpy(face, font->lfFaceName, LF_FACESIZE);
    return Enumerate(dc, face, proc, data, false, font->lfCharSet);
}
