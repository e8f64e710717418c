#include "gdi_fixture.h"

#include <cstring>
#include <map>
#include <tuple>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

HFONT MakeFont(int height, const char* face, int weight = FW_NORMAL, bool italic = false)
{
    return CreateFont(height, 0, 0, 0, weight, italic, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                      CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face);
}

SIZE Extent(HDC dc, const char* text)
{
    SIZE s{};
    GetTextExtentPoint32(dc, text, int(std::strlen(text)), &s);
    return s;
}

// The columns holding any non-white pixel, within rows [top, bottom).
std::pair<int, int> InkColumns(HDC dc, int left, int right, int top, int bottom, COLORREF paper)
{
    int first = -1, last = -1;
    for (int x = left; x < right; ++x)
        for (int y = top; y < bottom; ++y)
            if (GetPixel(dc, x, y) != paper) {
                if (first < 0) first = x;
                last = x;
                break;
            }
    return {first, last};
}

}  // namespace

TEST_F(GdiTest, FontsMatchTheirMetricTwinsWithStableMetrics)
{
    HFONT arial = MakeFont(-11, "Arial");
    HGDIOBJ oldFont = SelectObject(dc, arial);
    TEXTMETRIC tm;
    ASSERT_TRUE(GetTextMetrics(dc, &tm));
    // Arial's twin at an 11-pixel em: ascent and descent from the font's tables.
    EXPECT_EQ(tm.tmAscent, 10);
    EXPECT_EQ(tm.tmDescent, 2);
    EXPECT_EQ(tm.tmHeight, 12);
    EXPECT_EQ(tm.tmInternalLeading, 1);
    EXPECT_NE(tm.tmPitchAndFamily & TMPF_TRUETYPE, 0);
    char face[LF_FACESIZE];
    GetTextFace(dc, sizeof face, face);
    EXPECT_STREQ(face, "Arial");
    SIZE small = Extent(dc, "Percent done: 100%");
    EXPECT_EQ(small.cy, tm.tmHeight);
    EXPECT_EQ(Extent(dc, "Percent done: 100%").cx, small.cx);  // the same every time
    INT widths[3];
    GetCharWidth(dc, 'a', 'c', widths);
    EXPECT_EQ(Extent(dc, "abc").cx, widths[0] + widths[1] + widths[2]);
    EXPECT_EQ(Extent(dc, "").cx, 0);

    // Twice the height, about twice the width; a cell height gives a smaller em.
    HFONT big = MakeFont(-22, "Arial");
    SelectObject(dc, big);
    SIZE large = Extent(dc, "Percent done: 100%");
    EXPECT_NEAR(large.cx, 2 * small.cx, 4);
    HFONT cell = MakeFont(22, "Arial");
    SelectObject(dc, cell);
    GetTextMetrics(dc, &tm);
    EXPECT_EQ(tm.tmHeight, 22);
    EXPECT_LT(Extent(dc, "Percent done: 100%").cx, large.cx);

    SelectObject(dc, oldFont);
    for (HFONT f : {arial, big, cell}) DeleteObject(f);
}

TEST_F(GdiTest, WindowsFaceNamesGoToTheirTwinsAndStylesDiffer)
{
    // Same metrics family: Times New Roman and Courier New must differ from
    // Arial, bold must be wider, and the dialog faces are Arial's twin.
    auto width = [&](const char* face, int weight, bool italic) {
        HFONT f = MakeFont(-16, face, weight, italic);
        HGDIOBJ prev = SelectObject(dc, f);
        LONG w = Extent(dc, "The quick brown fox").cx;
        SelectObject(dc, prev);
        DeleteObject(f);
        return w;
    };
    LONG arial = width("Arial", FW_NORMAL, false);
    EXPECT_NE(width("Times New Roman", FW_NORMAL, false), arial);
    EXPECT_NE(width("Courier New", FW_NORMAL, false), arial);
    EXPECT_GT(width("Arial", FW_BOLD, false), arial);
    EXPECT_EQ(width("MS Sans Serif", FW_NORMAL, false), arial);
    EXPECT_EQ(width("ms shell dlg", FW_NORMAL, false), arial);
    EXPECT_EQ(width("No Such Face Anywhere", FW_NORMAL, false), arial);
    // Courier New is fixed pitch: every character has one width.
    HFONT mono = MakeFont(-16, "Courier New");
    SelectObject(dc, mono);
    EXPECT_EQ(Extent(dc, "iiii").cx, Extent(dc, "WWWW").cx);
    TEXTMETRIC tm;
    GetTextMetrics(dc, &tm);
    EXPECT_EQ(tm.tmPitchAndFamily & TMPF_FIXED_PITCH, 0);  // the bit means variable pitch
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(mono);
    // Absurd sizes are clamped, not passed on.
    HFONT huge = MakeFont(int(0x80000000u), "Arial");  // the most negative height
    SelectObject(dc, huge);
    EXPECT_TRUE(GetTextMetrics(dc, &tm));
    EXPECT_LE(tm.tmHeight, 5000);
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(huge);
}

TEST_F(GdiTest, CharacterExtraSpacingWidensEveryCharacter)
{
    HFONT font = MakeFont(-11, "Arial");
    SelectObject(dc, font);
    SIZE three = Extent(dc, "abc");
    SetTextCharacterExtra(dc, 2);
    EXPECT_EQ(Extent(dc, "abc").cx, three.cx + 6);
    SetTextCharacterExtra(dc, 0);
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
}

TEST_F(GdiTest, StockFontsAreTheWindows95Ones)
{
    TEXTMETRIC tm;
    SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    GetTextMetrics(dc, &tm);
    EXPECT_EQ(tm.tmHeight, 12);  // an 8 pt dialog font at 96 dpi
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    GetTextMetrics(dc, &tm);
    EXPECT_EQ(tm.tmHeight, 16);
    EXPECT_EQ(tm.tmWeight, FW_BOLD);
    LOGFONT lf;
    GetObject(GetStockObject(ANSI_VAR_FONT), sizeof lf, &lf);
    EXPECT_STREQ(lf.lfFaceName, "MS Sans Serif");
}

TEST_F(GdiTest, TextOutFollowsAlignmentAndBackgroundMode)
{
    HFONT font = MakeFont(-16, "Arial");
    SelectObject(dc, font);
    SIZE s = Extent(dc, "Hi");
    SetBkColor(dc, RGB(0, 0, 255));
    TextOut(dc, 10, 5, "Hi", 2);  // opaque by default: the cell is filled
    EXPECT_EQ(At(10, 5), RGB(0, 0, 255));
    EXPECT_EQ(At(10 + s.cx - 1, 5 + s.cy - 1), RGB(0, 0, 255));
    EXPECT_EQ(At(10 + s.cx, 5), RGB(255, 255, 255));
    EXPECT_EQ(At(9, 5), RGB(255, 255, 255));

    RECT clear{0, 0, 64, 48};
    FillRect(dc, &clear, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetBkMode(dc, TRANSPARENT);
    SetTextAlign(dc, TA_RIGHT | TA_BOTTOM);
    TextOut(dc, 60, 40, "Hi", 2);
    auto [first, last] = InkColumns(dc, 0, 64, 0, 48, RGB(255, 255, 255));
    EXPECT_GE(first, 60 - s.cx);
    EXPECT_LT(last, 60);
    EXPECT_EQ(At(59, 41), RGB(255, 255, 255));
    // TA_UPDATECP draws at the current position and moves it on.
    SetTextAlign(dc, TA_UPDATECP);
    MoveToEx(dc, 2, 2, nullptr);
    TextOut(dc, 0, 0, "Hi", 2);
    POINT p;
    GetCurrentPositionEx(dc, &p);
    EXPECT_EQ(p.x, 2 + s.cx);
    SetTextAlign(dc, TA_LEFT | TA_TOP);
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
}

TEST_F(GdiTest, ExtTextOutOpaqueClippedPaintsOnlyItsRectangle)
{
    HFONT font = MakeFont(-11, "Arial");
    SelectObject(dc, font);
    SetTextColor(dc, RGB(255, 255, 255));
    SetBkColor(dc, RGB(0, 0, 128));
    SetTextAlign(dc, TA_CENTER | TA_TOP);
    RECT part{0, 0, 20, 16};
    ExtTextOut(dc, 32, 2, ETO_OPAQUE | ETO_CLIPPED, &part, "88%", 3, nullptr);
    EXPECT_EQ(At(0, 0), RGB(0, 0, 128));
    EXPECT_EQ(At(19, 15), RGB(0, 0, 128));
    EXPECT_EQ(At(20, 8), RGB(255, 255, 255));  // text beyond the rectangle is cut
    EXPECT_EQ(At(0, 16), RGB(255, 255, 255));
    auto ink = InkColumns(dc, 20, 64, 0, 48, RGB(255, 255, 255));
    EXPECT_EQ(ink.first, -1);
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
}

TEST_F(GdiTest, DrawTextMeasuresAlignsBreaksAndShortens)
{
    HFONT font = MakeFont(-11, "Arial");
    SelectObject(dc, font);
    TEXTMETRIC tm;
    GetTextMetrics(dc, &tm);
    SIZE word = Extent(dc, "Hello");

    RECT calc{0, 0, 0, 0};
    EXPECT_EQ(DrawText(dc, "Hello", -1, &calc, DT_CALCRECT | DT_SINGLELINE), tm.tmHeight);
    EXPECT_EQ(calc.right, word.cx);
    EXPECT_EQ(calc.bottom, tm.tmHeight);

    // Word breaks keep the width and add lines; explicit line ends break too.
    RECT wrap{0, 0, word.cx + 4, 0};
    EXPECT_EQ(DrawText(dc, "Hello Hello Hello", -1, &wrap, DT_CALCRECT | DT_WORDBREAK), 3 * tm.tmHeight);
    EXPECT_EQ(wrap.right, word.cx + 4);
    // A word longer than the line is broken at the edge.
    RECT path{0, 0, word.cx + 2, 0};
    EXPECT_EQ(DrawText(dc, "HelloHelloHello", -1, &path, DT_CALCRECT | DT_WORDBREAK), 3 * tm.tmHeight);
    RECT lines{0, 0, 100, 0};
    EXPECT_EQ(DrawText(dc, "a\r\nb\nc", -1, &lines, DT_CALCRECT), 3 * tm.tmHeight);

    // Prefixes are not measured; && is one ampersand.
    RECT prefixed{0, 0, 0, 0}, plain{0, 0, 0, 0}, literal{0, 0, 0, 0};
    DrawText(dc, "&Hello", -1, &prefixed, DT_CALCRECT | DT_SINGLELINE);
    DrawText(dc, "&Hello", -1, &literal, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    DrawText(dc, "A&&B", -1, &plain, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(prefixed.right, word.cx);
    EXPECT_GT(literal.right, word.cx);
    EXPECT_EQ(plain.right, Extent(dc, "A&B").cx);

    // Centred both ways in a box: the ink sits in the middle.
    SetBkMode(dc, TRANSPARENT);
    RECT box{0, 0, 64, 48};
    DrawText(dc, "Hello", -1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    auto [first, last] = InkColumns(dc, 0, 64, 0, 48, RGB(255, 255, 255));
    EXPECT_NEAR((first + last) / 2.0, 32, 2.5);

    // An end ellipsis keeps the text inside its box.
    FillRect(dc, &box, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    RECT narrow{0, 0, 30, 20};
    DrawText(dc, "A long caption", -1, &narrow, DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOCLIP);
    auto ink = InkColumns(dc, 0, 64, 0, 20, RGB(255, 255, 255));
    EXPECT_LT(ink.second, 30);
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
}

TEST_F(GdiTest, EnumFontFamiliesListsTheTwinsAsTrueType)
{
    std::set<std::string> names;
    std::vector<DWORD> types;
    auto collect = [](const LOGFONT* lf, const TEXTMETRIC*, DWORD type, LPARAM data) -> int {
        auto* out = reinterpret_cast<std::pair<std::set<std::string>*, std::vector<DWORD>*>*>(data);
        out->first->insert(lf->lfFaceName);
        out->second->push_back(type);
        return 1;
    };
    std::pair<std::set<std::string>*, std::vector<DWORD>*> sink{&names, &types};
    EXPECT_EQ(EnumFontFamilies(dc, nullptr, collect, reinterpret_cast<LPARAM>(&sink)), 1);
    EXPECT_TRUE(names.count("Arial"));
    EXPECT_TRUE(names.count("Times New Roman"));
    EXPECT_TRUE(names.count("Liberation Sans"));
    // One family's styles, each flagged TrueType.
    names.clear();
    types.clear();
    EnumFontFamilies(dc, "Arial", collect, reinterpret_cast<LPARAM>(&sink));
    EXPECT_EQ(names, std::set<std::string>{"Arial"});
    EXPECT_GE(types.size(), 4u);
    for (DWORD t : types) EXPECT_EQ(t, DWORD(TRUETYPE_FONTTYPE));
    // A zero from the callback stops the walk.
    auto stop = [](const LOGFONT*, const TEXTMETRIC*, DWORD, LPARAM data) -> int {
        ++*reinterpret_cast<int*>(data);
        return 0;
    };
    int calls = 0;
    EXPECT_EQ(EnumFontFamilies(dc, nullptr, stop, reinterpret_cast<LPARAM>(&calls)), 0);
    EXPECT_EQ(calls, 1);
}

TEST_F(GdiTest, EnumFontFamiliesExGivesFullNamesStylesAndScripts)
{
    struct Seen {
        std::set<std::tuple<std::string, std::string, int>> faces;  // face, script, charset
        std::map<std::string, DWORD> types;
        bool arialBold = false;
    } seen;
    auto proc = [](const LOGFONT* lf, const TEXTMETRIC* tm, DWORD type, LPARAM data) -> int {
        auto& s = *reinterpret_cast<Seen*>(data);
        const auto* elf = reinterpret_cast<const ENUMLOGFONTEX*>(lf);
        const auto* ntm = reinterpret_cast<const NEWTEXTMETRICEX*>(tm);
        if (std::strcmp(reinterpret_cast<const char*>(elf->elfFullName), "Arial Bold") == 0 &&
            ntm->ntmTm.tmWeight == FW_BOLD && (ntm->ntmTm.ntmFlags & NTM_BOLD))
            s.arialBold = true;
        EXPECT_EQ(ntm->ntmTm.tmCharSet, lf->lfCharSet);
        s.faces.emplace(lf->lfFaceName, reinterpret_cast<const char*>(elf->elfScript), lf->lfCharSet);
        s.types[lf->lfFaceName] = type;
        return 1;
    };
    // Every family once per character set it covers, with the set's script.
    LOGFONT all{};
    all.lfCharSet = DEFAULT_CHARSET;
    EnumFontFamiliesEx(dc, &all, proc, reinterpret_cast<LPARAM>(&seen), 0);
    EXPECT_TRUE(seen.faces.count({"Arial", "Western", ANSI_CHARSET}));
    EXPECT_TRUE(seen.faces.count({"Arial", "Cyrillic", RUSSIAN_CHARSET}));
    EXPECT_TRUE(seen.faces.count({"Arial", "Central European", EASTEUROPE_CHARSET}));
    EXPECT_FALSE(seen.faces.count({"Arial", "Thai", THAI_CHARSET}));
    // The raster faces of a Windows machine are there, flagged as raster.
    EXPECT_TRUE(seen.faces.count({"MS Sans Serif", "Western", ANSI_CHARSET}));
    EXPECT_EQ(seen.types["MS Sans Serif"], DWORD(RASTER_FONTTYPE));
    EXPECT_EQ(seen.types["Arial"], DWORD(TRUETYPE_FONTTYPE));

    // One character set lists only the families that cover it.
    LOGFONT cyrillic{};
    cyrillic.lfCharSet = RUSSIAN_CHARSET;
    seen = Seen{};
    EnumFontFamiliesEx(dc, &cyrillic, proc, reinterpret_cast<LPARAM>(&seen), 0);
    ASSERT_FALSE(seen.faces.empty());
    for (const auto& [face, script, charSet] : seen.faces) EXPECT_EQ(charSet, RUSSIAN_CHARSET) << face;
    EXPECT_FALSE(seen.types.count("MS Sans Serif"));

    LOGFONT arial{};
    arial.lfCharSet = ANSI_CHARSET;
    std::strcpy(arial.lfFaceName, "Arial");
    seen = Seen{};
    EnumFontFamiliesEx(dc, &arial, proc, reinterpret_cast<LPARAM>(&seen), 0);
    EXPECT_TRUE(seen.arialBold);
    // Other character sets have no fonts here.
    LOGFONT mac{};
    mac.lfCharSet = MAC_CHARSET;
    seen = Seen{};
    EnumFontFamiliesEx(dc, &mac, proc, reinterpret_cast<LPARAM>(&seen), 0);
    EXPECT_TRUE(seen.faces.empty());
}

TEST_F(GdiTest, ARasterFaceIsListedOncePerSize)
{
    std::vector<int> points;
    auto proc = [](const LOGFONT*, const TEXTMETRIC* tm, DWORD type, LPARAM data) -> int {
        EXPECT_EQ(type, DWORD(RASTER_FONTTYPE));
        reinterpret_cast<std::vector<int>*>(data)->push_back(
            int(std::lround((tm->tmHeight - tm->tmInternalLeading) * 72.0 / 96)));
        return 1;
    };
    EnumFontFamilies(dc, "MS Sans Serif", proc, reinterpret_cast<LPARAM>(&points));
    EXPECT_EQ(points, (std::vector<int>{8, 10, 12, 14, 18, 24}));
}
