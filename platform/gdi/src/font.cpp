#include "font.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <machine/codepage.h>
#include <machine/machine.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <strings.h>
#include <tuple>

namespace platform::gdi {

namespace {

const char* const kSans = "Liberation Sans";
const char* const kSerif = "Liberation Serif";
const char* const kMono = "Liberation Mono";

struct FaceAlias {
    const char* windows;
    const char* family;
};

// Windows faces and the installed families that share their metrics; the
// dialog and system faces get one fixed choice so that layouts never shift.
const FaceAlias kAliases[] = {
    {"Arial", kSans},
    {"Helvetica", kSans},
    {"MS Sans Serif", kSans},
    {"MS Shell Dlg", kSans},
    {"MS Shell Dlg 2", kSans},
    {"Microsoft Sans Serif", kSans},
    {"System", kSans},
    {"Small Fonts", kSans},
    {"Tahoma", kSans},
    {"Arial Narrow", "Liberation Sans Narrow"},
    {"Times New Roman", kSerif},
    {"Times", kSerif},
    {"MS Serif", kSerif},
    {"Tms Rmn", kSerif},
    {"Courier New", kMono},
    {"Courier", kMono},
    {"Terminal", kMono},
    {"Fixedsys", kMono},
    {"Lucida Console", kMono},
};

// The Windows names EnumFontFamilies offers beside the installed families.
const char* const kListedAliases[] = {"Arial", "Courier New", "Times New Roman"};

// The raster faces a Windows machine has, with the point sizes of their
// bitmaps; they are drawn by the outline twins above.
struct RasterFace {
    const char* name;
    std::vector<int> points;
};
const RasterFace kRasterFaces[] = {
    {"Courier", {10, 12, 15}},
    {"MS Sans Serif", {8, 10, 12, 14, 18, 24}},
    {"MS Serif", {6, 7, 8, 10, 12, 14, 18, 24}},
    {"Small Fonts", {2, 3, 4, 5, 6, 7}},
    {"System", {10}},
};

// The character sets a family is listed in, each known by letters that only a
// font covering the set's code page has, in the order Windows lists them.
struct CharSetProbe {
    CharSetInfo info;
    FcChar32 letters[2];
};
const CharSetProbe kCharSets[] = {
    {{ANSI_CHARSET, "Western", 0}, {0x00E9, 0x00DF}},
    {{EASTEUROPE_CHARSET, "Central European", 1}, {0x0141, 0x0151}},
    {{RUSSIAN_CHARSET, "Cyrillic", 2}, {0x0416, 0x044F}},
    {{GREEK_CHARSET, "Greek", 3}, {0x03A9, 0x03B1}},
    {{TURKISH_CHARSET, "Turkish", 4}, {0x011F, 0x0130}},
    {{HEBREW_CHARSET, "Hebrew", 5}, {0x05D0, 0x05EA}},
    {{ARABIC_CHARSET, "Arabic", 6}, {0x0627, 0x0644}},
    {{BALTIC_CHARSET, "Baltic", 7}, {0x0172, 0x0136}},
    {{VIETNAMESE_CHARSET, "Vietnamese", 8}, {0x01B0, 0x20AB}},
    {{THAI_CHARSET, "Thai", 16}, {0x0E01, 0x0E3F}},
};
const CharSetInfo kSymbolCharSet{SYMBOL_CHARSET, "Symbol", 31};

// A font that covers none of the text sets is a symbol font, as Windows
// lists fonts without a Unicode text map.
std::vector<BYTE> CharSetsOf(FcCharSet* coverage)
{
    std::vector<BYTE> out;
    for (const CharSetProbe& probe : kCharSets)
        if (coverage && FcCharSetHasChar(coverage, 'A') && FcCharSetHasChar(coverage, probe.letters[0]) &&
            FcCharSetHasChar(coverage, probe.letters[1]))
            out.push_back(probe.info.charSet);
    if (out.empty()) out.push_back(SYMBOL_CHARSET);
    return out;
}

const char* FallbackFamily(BYTE pitchAndFamily)
{
    if ((pitchAndFamily & 0x03) == FIXED_PITCH || (pitchAndFamily & 0xF0) == FF_MODERN) return kMono;
    if ((pitchAndFamily & 0xF0) == FF_ROMAN) return kSerif;
    return kSans;
}

struct FaceKey {
    std::string family;
    bool bold;
    bool italic;
    auto operator<=>(const FaceKey&) const = default;
};

struct Face {
    Face() = default;
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;
    ~Face()
    {
        if (face) cairo_font_face_destroy(face);
    }
    cairo_font_face_t* face = nullptr;
    std::string family;  // the family fontconfig matched
    bool trueType = true;
};

std::mutex gMutex;

bool FamilyInstalled(const std::string& family)
{
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcObjectSet* os = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* set = FcFontList(nullptr, pattern, os);
    bool found = set && set->nfont > 0;
    if (set) FcFontSetDestroy(set);
    FcObjectSetDestroy(os);
    FcPatternDestroy(pattern);
    return found;
}

// Locked by gMutex.
const Face& FindFace(const FaceKey& key)
{
    static std::map<FaceKey, Face> faces;
    auto it = faces.find(key);
    if (it != faces.end()) return it->second;

    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(key.family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, key.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, key.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);

    Face& face = faces[key];
    FcChar8* file = nullptr;
    if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        // Only the file goes to Cairo: the rendering settings of the local
        // fontconfig set-up must not change our metrics.
        int index = 0;
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        FcPattern* exact = FcPatternCreate();
        FcPatternAddString(exact, FC_FILE, file);
        FcPatternAddInteger(exact, FC_INDEX, index);
        FcBool embolden = FcFalse;
        if (FcPatternGetBool(match, FC_EMBOLDEN, 0, &embolden) == FcResultMatch && embolden)
            FcPatternAddBool(exact, FC_EMBOLDEN, FcTrue);
        face.face = cairo_ft_font_face_create_for_pattern(exact);
        FcPatternDestroy(exact);
        FcChar8* family = nullptr;
        if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch)
            face.family = reinterpret_cast<const char*>(family);
        FcChar8* format = nullptr;
        if (FcPatternGetString(match, FC_FONTFORMAT, 0, &format) == FcResultMatch)
            face.trueType = std::strcmp(reinterpret_cast<const char*>(format), "TrueType") == 0;
    }
    if (match) FcPatternDestroy(match);
    if (!face.face) face.face = cairo_toy_font_face_create("sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    return face;
}

int Round(double v)
{
    return int(std::floor(v + 0.5));
}

// The code page 1252 characters 0x80..0x9F; the rest of the page is Latin-1.
const unsigned short kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

UINT MachineCodePage()
{
    // Without a machine there is still text to draw: in the Western code page.
    try {
        return platform::machine::Machine::Current().CodePage();
    } catch (const std::exception&) {
    }
    return 1252;
}

// The characters the 256 bytes of a code page stand for; lead bytes of a
// double-byte code page and unmapped bytes show as '?'.
std::array<unsigned, 256> CodePageTable(UINT codePage)
{
    std::array<unsigned, 256> table{};
    for (int c = 0; c < 256; ++c) table[c] = CodePageToUnicode(static_cast<unsigned char>(c));
    if (codePage != 1252) {
        platform::machine::CodePage page(codePage);
        for (int c = 0; c < 256; ++c) {
            std::u32string u = page.IsLeadByte(BYTE(c)) ? std::u32string() : page.ToUnicodeLossy(std::string(1, char(c)));
            table[c] = u.size() == 1 ? unsigned(u[0]) : unsigned('?');
        }
    }
    return table;
}

}  // namespace

unsigned CodePageToUnicode(unsigned char c)
{
    return c >= 0x80 && c < 0xA0 ? kCp1252High[c - 0x80] : c;
}

std::string MapFaceName(const std::string& face, BYTE pitchAndFamily)
{
    if (face.empty()) return FallbackFamily(pitchAndFamily);
    for (const FaceAlias& a : kAliases)
        if (strcasecmp(a.windows, face.c_str()) == 0) return a.family;
    return face;
}

RealFont::~RealFont()
{
    if (scaled) cairo_scaled_font_destroy(scaled);
    if (render) cairo_scaled_font_destroy(render);
}

int RealFont::Width(const char* text, size_t count, int charExtra) const
{
    int w = 0;
    for (size_t i = 0; i < count; ++i) w += advance[static_cast<unsigned char>(text[i])] + charExtra;
    return w;
}

std::shared_ptr<const RealFont> RealizeFont(const LOGFONT& log, int deviceHeight, int deviceWidth, bool antialias)
{
    // Sizes beyond any page are clamped rather than handed to the rasteriser.
    deviceHeight = std::clamp(deviceHeight, -4096, 4096);
    deviceWidth = std::clamp(std::abs(deviceWidth), 0, 4096);
    char faceName[LF_FACESIZE + 1] = {};
    std::memcpy(faceName, log.lfFaceName, LF_FACESIZE);
    std::string asked = faceName;
    bool bold = log.lfWeight >= FW_SEMIBOLD;
    bool italic = log.lfItalic != 0;

    UINT codePage = MachineCodePage();
    using Key = std::tuple<std::string, int, int, bool, bool, bool, bool, bool, int, BYTE, UINT>;
    Key key{asked, deviceHeight, deviceWidth, bold, italic, log.lfUnderline != 0, log.lfStrikeOut != 0,
            antialias, int(log.lfWeight), log.lfPitchAndFamily, codePage};
    std::lock_guard lock(gMutex);
    static std::map<Key, std::shared_ptr<const RealFont>> cache;
    if (auto it = cache.find(key); it != cache.end()) return it->second;

    std::string family = MapFaceName(asked, log.lfPitchAndFamily);
    if (family == asked && !FamilyInstalled(family)) family = FallbackFamily(log.lfPitchAndFamily);
    const Face& face = FindFace({family, bold, italic});

    auto font = std::make_shared<RealFont>();
    font->face = asked.empty() ? face.family : asked;
    font->trueType = face.trueType;
    font->weight = log.lfWeight == FW_DONTCARE ? FW_NORMAL : log.lfWeight;
    font->italic = italic;
    font->underline = log.lfUnderline != 0;
    font->strikeOut = log.lfStrikeOut != 0;
    font->charSet = log.lfCharSet == DEFAULT_CHARSET ? ANSI_CHARSET : log.lfCharSet;

    // Read the design metrics from the font's tables at a nominal size.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
    cairo_font_options_set_antialias(options, antialias ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
    cairo_matrix_t identity;
    cairo_matrix_init_identity(&identity);
    cairo_matrix_t nominal;
    cairo_matrix_init_scale(&nominal, 100, 100);
    cairo_scaled_font_t* probe = cairo_scaled_font_create(face.face, &nominal, &identity, options);

    double upem = 2048, winAscent = 1854, winDescent = 434, lineGap = 67, hheaAscent = 1854, hheaDescent = 434;
    double avgWidth = 0, maxAdvance = 0, ulPos = -217, ulThick = 150, strikePos = 530, strikeSize = 102;
    bool fixedPitch = false;
    if (FT_Face ft = cairo_ft_scaled_font_lock_face(probe)) {
        upem = ft->units_per_EM ? ft->units_per_EM : 2048;
        hheaAscent = ft->ascender;
        hheaDescent = -ft->descender;
        lineGap = ft->height - (ft->ascender - ft->descender);
        winAscent = hheaAscent;
        winDescent = hheaDescent;
        maxAdvance = ft->max_advance_width;
        ulPos = ft->underline_position;
        ulThick = ft->underline_thickness;
        fixedPitch = FT_IS_FIXED_WIDTH(ft);
        if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(ft, FT_SFNT_OS2))) {
            if (os2->usWinAscent + os2->usWinDescent > 0) {
                winAscent = os2->usWinAscent;
                winDescent = os2->usWinDescent;
            }
            avgWidth = os2->xAvgCharWidth;
            strikePos = os2->yStrikeoutPosition;
            strikeSize = os2->yStrikeoutSize;
        }
        cairo_ft_scaled_font_unlock_face(probe);
    }
    cairo_scaled_font_destroy(probe);

    // Windows' rule: a negative height is the em (character) height, a
    // positive one the cell height, which is the em plus internal leading.
    double cellUnits = winAscent + winDescent;
    double em;
    if (deviceHeight < 0) em = -deviceHeight;
    else if (deviceHeight > 0) em = deviceHeight * upem / cellUnits;
    else em = 16 * upem / cellUnits;  // the default: the system font's cell
    em = std::max(em, 1.0);
    font->emSize = em;
    font->ascent = Round(winAscent * em / upem);
    font->descent = Round(winDescent * em / upem);
    font->height = font->ascent + font->descent;
    font->internalLeading = std::max(0, font->height - Round(em));
    font->externalLeading = std::max(0, Round((lineGap - (cellUnits - (hheaAscent + hheaDescent))) * em / upem));
    int naturalAvg = std::max(1, Round((avgWidth > 0 ? avgWidth : upem / 2) * em / upem));
    if (deviceWidth > 0) font->xScale = double(deviceWidth) / naturalAvg;
    font->aveCharWidth = deviceWidth > 0 ? deviceWidth : naturalAvg;
    font->maxCharWidth = std::max(1, Round(maxAdvance * em / upem * font->xScale));
    font->fixedPitch = fixedPitch;
    font->family = BYTE(fixedPitch ? FF_MODERN : (family == kSerif ? FF_ROMAN : FF_SWISS));
    font->underlinePos = std::max(1, Round(-ulPos * em / upem));
    font->underlineThickness = std::max(1, Round(ulThick * em / upem));
    font->strikePos = std::max(1, Round(strikePos * em / upem));
    font->strikeThickness = std::max(1, Round(strikeSize * em / upem));

    cairo_matrix_t size;
    cairo_matrix_init_scale(&size, em * font->xScale, em);
    font->scaled = cairo_scaled_font_create(face.face, &size, &identity, options);
    // Drawing may hint vertically for crisp rows: glyph positions stay ours.
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
    font->render = cairo_scaled_font_create(face.face, &size, &identity, options);
    cairo_font_options_destroy(options);

    std::array<unsigned, 256> characters = CodePageTable(codePage);
    FT_Face ft = cairo_ft_scaled_font_lock_face(font->scaled);
    for (int c = 0; c < 256; ++c) font->glyph[c] = ft ? FT_Get_Char_Index(ft, characters[c]) : 0;
    if (ft) cairo_ft_scaled_font_unlock_face(font->scaled);
    for (int c = 0; c < 256; ++c) {
        cairo_glyph_t glyph{font->glyph[c], 0, 0};
        cairo_text_extents_t extents;
        cairo_scaled_font_glyph_extents(font->scaled, &glyph, 1, &extents);
        font->advance[c] = Round(extents.x_advance);
    }
    // Control characters take no room, as with TrueType fonts on Windows.
    for (int c = 0; c < 32; ++c) font->advance[c] = 0;

    cache.emplace(key, font);
    return font;
}

const CharSetInfo* FindCharSet(BYTE charSet)
{
    for (const CharSetProbe& probe : kCharSets)
        if (probe.info.charSet == charSet) return &probe.info;
    return charSet == SYMBOL_CHARSET ? &kSymbolCharSet : nullptr;
}

std::vector<FontFamilyInfo> ListFontFamilies()
{
    std::lock_guard lock(gMutex);
    std::map<std::string, FontFamilyInfo> families;
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* os = FcObjectSetBuild(FC_FAMILY, FC_STYLE, FC_FONTFORMAT, FC_SPACING, FC_CHARSET, nullptr);
    FcFontSet* set = FcFontList(nullptr, pattern, os);
    for (int i = 0; set && i < set->nfont; ++i) {
        FcChar8* name = nullptr;
        if (FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &name) != FcResultMatch) continue;
        FontFamilyInfo& info = families[reinterpret_cast<const char*>(name)];
        info.name = reinterpret_cast<const char*>(name);
        FcChar8* format = nullptr;
        if (FcPatternGetString(set->fonts[i], FC_FONTFORMAT, 0, &format) == FcResultMatch &&
            std::strcmp(reinterpret_cast<const char*>(format), "TrueType") == 0)
            info.trueType = true;
        if (format && (std::strcmp(reinterpret_cast<const char*>(format), "BDF") == 0 ||
                       std::strcmp(reinterpret_cast<const char*>(format), "PCF") == 0))
            info.raster = true;
        FcCharSet* coverage = nullptr;
        if (FcPatternGetCharSet(set->fonts[i], FC_CHARSET, 0, &coverage) != FcResultMatch) coverage = nullptr;
        for (BYTE charSet : CharSetsOf(coverage))
            if (std::find(info.charSets.begin(), info.charSets.end(), charSet) == info.charSets.end())
                info.charSets.push_back(charSet);
        int spacing = 0;
        if (FcPatternGetInteger(set->fonts[i], FC_SPACING, 0, &spacing) == FcResultMatch && spacing >= FC_MONO)
            info.fixedPitch = true;
        FcChar8* style = nullptr;
        if (FcPatternGetString(set->fonts[i], FC_STYLE, 0, &style) == FcResultMatch)
            info.styles.push_back(reinterpret_cast<const char*>(style));
    }
    if (set) FcFontSetDestroy(set);
    FcObjectSetDestroy(os);
    FcPatternDestroy(pattern);

    std::vector<FontFamilyInfo> out;
    for (const RasterFace& raster : kRasterFaces) {
        auto it = families.find(MapFaceName(raster.name, 0));
        if (it == families.end()) continue;
        FontFamilyInfo info;
        info.name = raster.name;
        info.raster = true;
        info.fixedPitch = it->second.fixedPitch;
        info.styles = {"Regular"};
        info.charSets = {ANSI_CHARSET};
        info.points = raster.points;
        out.push_back(info);
    }
    for (const char* alias : kListedAliases) {
        std::string twin = MapFaceName(alias, 0);
        auto it = families.find(twin);
        if (it == families.end()) continue;
        FontFamilyInfo info = it->second;
        info.name = alias;
        out.push_back(info);
    }
    for (auto& [name, info] : families) {
        std::sort(info.styles.begin(), info.styles.end());
        info.family = BYTE(info.fixedPitch ? FF_MODERN : (name.find("Serif") != std::string::npos &&
                                                          name.find("Sans") == std::string::npos)
                                                             ? FF_ROMAN
                                                             : FF_SWISS);
        out.push_back(info);
    }
    auto rank = [](BYTE charSet) {
        for (size_t i = 0; i < std::size(kCharSets); ++i)
            if (kCharSets[i].info.charSet == charSet) return int(i);
        return int(std::size(kCharSets));
    };
    for (auto& info : out) {
        if (info.family == FF_DONTCARE) info.family = BYTE(info.fixedPitch ? FF_MODERN : FF_SWISS);
        std::sort(info.styles.begin(), info.styles.end());
        if (info.charSets.size() > 1)
            std::erase(info.charSets, BYTE(SYMBOL_CHARSET));
        std::sort(info.charSets.begin(), info.charSets.end(),
                  [&](BYTE a, BYTE b) { return rank(a) < rank(b); });
    }
    return out;
}

}  // namespace platform::gdi
