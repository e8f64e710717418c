// Fonts: a LOGFONT matched through fontconfig (Windows face names go to their
// metric twins), realised at a device size with fixed integer metrics.
#pragma once

#include <wingdi.h>

#include <cairo.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace platform::gdi {

// Metrics in device units; the same font gives the same figures every time,
// because they come from the font file's tables and unhinted, rounded advances.
struct RealFont {
    ~RealFont();
    cairo_scaled_font_t* scaled = nullptr;  // measures: unhinted outlines
    cairo_scaled_font_t* render = nullptr;  // drawing: outlines snapped to rows
    double emSize = 0;  // pixels
    double xScale = 1;  // lfWidth's stretch
    int height = 0, ascent = 0, descent = 0, internalLeading = 0, externalLeading = 0;
    int aveCharWidth = 0, maxCharWidth = 0, weight = FW_NORMAL;
    bool italic = false, underline = false, strikeOut = false;
    bool fixedPitch = false, trueType = true;
    BYTE family = FF_SWISS, charSet = ANSI_CHARSET;
    int underlinePos = 1, underlineThickness = 1;  // below the baseline
    int strikePos = 3, strikeThickness = 1;        // above the baseline
    std::string face;                               // as GetTextFace reports it
    std::array<int, 256> advance{};                 // by code-page byte
    std::array<unsigned long, 256> glyph{};

    int Width(const char* text, size_t count, int charExtra) const;
};

// The font of log at a device height (sign as in LOGFONT: negative = character
// height, positive = cell height, 0 = the default) and device width.
std::shared_ptr<const RealFont> RealizeFont(const LOGFONT& log, int deviceHeight, int deviceWidth,
                                            bool antialias);

// The fontconfig family a Windows face name stands for ("Arial" ->
// "Liberation Sans"); other names pass through.
std::string MapFaceName(const std::string& face, BYTE pitchAndFamily);

// What EnumFontFamilies lists: the families installed, plus the Windows names
// that have metric twins among them.
struct FontFamilyInfo {
    std::string name;
    bool trueType = false;
    bool raster = false;  // a bitmap font (BDF, PCF): fixed sizes only
    bool fixedPitch = false;
    BYTE family = FF_DONTCARE;
    std::vector<std::string> styles;  // "Regular", "Bold", ...
    std::vector<BYTE> charSets;       // the Windows character sets it covers
    std::vector<int> points;          // a raster face's sizes
};

// A Windows character set with its script name and font signature bit.
struct CharSetInfo {
    BYTE charSet;
    const char* script;
    int signatureBit;
};
const CharSetInfo* FindCharSet(BYTE charSet);
std::vector<FontFamilyInfo> ListFontFamilies();

// The Unicode character a code page 1252 byte stands for (other code pages
// come from the machine's tables).
unsigned CodePageToUnicode(unsigned char c);

}  // namespace platform::gdi
