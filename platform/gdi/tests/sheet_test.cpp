// A sheet of what the system draws: the setup's gradient background with its
// shadowed title, a calendar grid with solid and dotted pens, hatched and
// patterned cells, figures and formatted text. Checked by probes, written as
// PNG to the build tree for a person to look at.
#include "gdi_fixture.h"

#include <cstring>

namespace {

HFONT PointFont(HDC dc, const char* face, int points, bool bold = false, bool italic = false)
{
    int height = -(points * GetDeviceCaps(dc, LOGPIXELSY) + 36) / 72;
    return CreateFont(height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, italic, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, face);
}

}  // namespace

TEST_F(GdiTest, SampleSheetDrawsWhatTheSystemDraws)
{
    const int W = 480, H = 360;
    Make(W, H);

    // The setup's background: one band a row from blue to black, title with shadow.
    const int bands = 120;
    for (int y = 0; y < bands; ++y) {
        HBRUSH b = CreateSolidBrush(PALETTERGB(0, 0, 255 - 255 * y / bands));
        RECT row{0, y, W, y + 1};
        FillRect(dc, &row, b);
        DeleteObject(b);
    }
    HFONT title = PointFont(dc, "Arial", 24, true, true);
    HGDIOBJ oldFont = SelectObject(dc, title);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    TextOut(dc, 16 + 6, 16 + 6, "Tidewick Setup", 14);
    SetTextColor(dc, RGB(255, 255, 255));
    TextOut(dc, 16, 16, "Tidewick Setup", 14);
    EXPECT_EQ(At(W - 1, 0), RGB(0, 0, 255));
    EXPECT_EQ(At(W - 1, bands - 1), RGB(0, 0, 3));

    // A week-schedule corner: 2-pixel grid pen, dotted slot lines, a shaded
    // cell (pattern in the text colour), back-diagonal hatched overlap marks.
    const int gx = 10, gy = 130, cw = 70, rh = 40;
    HPEN grid = CreatePen(PS_SOLID, 2, RGB(0, 0, 0));
    HPEN slot = CreatePen(PS_DOT, 1, RGB(0, 0, 0));
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) {
            SelectObject(dc, grid);
            Rectangle(dc, gx + c * cw, gy + r * rh, gx + (c + 1) * cw + 1, gy + (r + 1) * rh + 1);
            SelectObject(dc, slot);
            MoveToEx(dc, gx + c * cw + 2, gy + r * rh + rh / 2, nullptr);
            LineTo(dc, gx + (c + 1) * cw - 1, gy + r * rh + rh / 2);
        }
    const WORD shade[8] = {0x88, 0x22, 0x88, 0x22, 0x88, 0x22, 0x88, 0x22};
    HBITMAP shadeBits = CreateBitmap(8, 8, 1, 1, shade);
    HBRUSH shadeBrush = CreatePatternBrush(shadeBits);
    SetTextColor(dc, RGB(0, 128, 0));
    SetBkColor(dc, RGB(255, 255, 255));
    RECT cell{gx + cw + 2, gy + 2, gx + 2 * cw - 1, gy + rh / 2};
    FillRect(dc, &cell, shadeBrush);
    HBRUSH hatchA = CreateHatchBrush(HS_BDIAGONAL, RGB(255, 0, 0));
    HBRUSH hatchB = CreateHatchBrush(HS_BDIAGONAL, RGB(0, 0, 255));
    HPEN frameA = CreatePen(PS_INSIDEFRAME, 1, RGB(255, 0, 0));
    SetBkMode(dc, OPAQUE);
    SelectObject(dc, frameA);
    SelectObject(dc, hatchA);
    Rectangle(dc, gx + 2 * cw + 2, gy + rh + 2, gx + 2 * cw + 12, gy + 2 * rh - 1);
    SelectObject(dc, hatchB);
    Rectangle(dc, gx + 2 * cw + 12, gy + rh + 2, gx + 2 * cw + 22, gy + 2 * rh - 1);
    EXPECT_EQ(At(gx, gy + 20), RGB(0, 0, 0));               // the wide grid pen
    EXPECT_EQ(At(gx + 2, gy + rh / 2), RGB(0, 0, 0));       // a dot ...
    EXPECT_EQ(At(gx + 5, gy + rh / 2), RGB(255, 255, 255));  // ... and its gap
    bool green = false;
    for (int x = cell.left; x < cell.left + 8; ++x) green |= At(x, cell.top) == RGB(0, 128, 0);
    EXPECT_TRUE(green);

    // Figures.
    SelectObject(dc, GetStockObject(BLACK_PEN));
    HBRUSH yellow = CreateSolidBrush(RGB(255, 255, 0));
    SelectObject(dc, yellow);
    Ellipse(dc, 240, 130, 300, 170);
    RoundRect(dc, 310, 130, 380, 170, 16, 16);
    POINT tri[] = {{400, 170}, {430, 130}, {460, 170}};
    Polygon(dc, tri, 3);
    EXPECT_EQ(At(270, 150), RGB(255, 255, 0));
    EXPECT_EQ(At(241, 131), RGB(255, 255, 255));  // outside the ellipse's curve
    EXPECT_EQ(At(270, 130), RGB(0, 0, 0));        // its top
    EXPECT_EQ(At(345, 150), RGB(255, 255, 0));
    EXPECT_EQ(At(311, 131), RGB(255, 255, 255));  // a rounded corner
    EXPECT_EQ(At(430, 160), RGB(255, 255, 0));
    EXPECT_EQ(At(405, 140), RGB(255, 255, 255));

    // Formatted text: alignment, word breaks, prefixes, small text, the faces.
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    HFONT body = PointFont(dc, "Arial", 8);
    SelectObject(dc, body);
    RECT para{240, 180, 470, 240};
    FrameRect(dc, &para, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    InflateRect(&para, -3, -2);
    DrawText(dc, "Setup will install Tidewick 4.0 in the following folder. To install into a different folder, "
                 "click &Browse and select another folder.",
             -1, &para, DT_WORDBREAK | DT_LEFT);
    RECT centred{240, 245, 470, 265};
    DrawText(dc, "Centred on one line", -1, &centred, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    HFONT small = PointFont(dc, "Arial", 6);
    SelectObject(dc, small);
    TextOut(dc, 240, 268, "Small text: Mon Tue Wed Thu Fri Sat Sun 1 2 3 ... 31", 52);
    int y = 285;
    for (const char* face : {"Times New Roman", "Courier New", "MS Sans Serif"}) {
        HFONT f = PointFont(dc, face, 10);
        SelectObject(dc, f);
        std::string line = std::string(face) + ": The quick brown fox jumps over the lazy dog.";
        TextOut(dc, 10, y, line.c_str(), int(line.size()));
        SelectObject(dc, body);
        DeleteObject(f);
        y += 18;
    }
    RECT edge{10, 300 + 40, 110, 356};
    DrawEdge(dc, &edge, EDGE_RAISED, BF_RECT | BF_MIDDLE);
    SIZE tabs;
    INT stops[1] = {60};
    TabbedTextOut(dc, 120, 340, "Name\tSize\tDate", 14, 1, stops, 120);
    tabs.cx = LOWORD(GetTabbedTextExtent(dc, "Name\tSize\tDate", 14, 1, stops));
    EXPECT_GE(tabs.cx, 120);

    std::filesystem::path out = std::filesystem::path(TW_BINARY_DIR) / "gdi-samples";
    std::filesystem::create_directories(out);
    EXPECT_TRUE(platform::gdi::WritePng(bitmap, out / "sheet.png"));

    SelectObject(dc, oldFont);
    SelectObject(dc, GetStockObject(BLACK_PEN));
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    for (HGDIOBJ o : std::initializer_list<HGDIOBJ>{title, grid, slot, shadeBits, shadeBrush, hatchA, hatchB, frameA,
                                                     yellow, body, small})
        DeleteObject(o);
}
