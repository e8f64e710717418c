// Renders a small progress panel as the setup draws it (a caption in Arial
// 8 pt, a percentage bar from two opaque clipped text outputs with exchanged
// colours) and checks its pixels. The PNG lands in the build tree to look at.
#include "gdi_fixture.h"

#include <cstdio>
#include <cstdlib>

namespace {

void DrawPercentBar(HDC dc, const RECT& r, COLORREF a, COLORREF b, unsigned minimum, unsigned maximum, unsigned pos)
{
    if (maximum == minimum) return;
    unsigned long long percent = (unsigned long long)(pos - minimum) * 100 / (maximum - minimum);
    char text[16];
    std::snprintf(text, sizeof text, "%d%%", int(percent));
    int width = r.right - r.left, height = r.bottom - r.top;
    SIZE s;
    GetTextExtentPoint32(dc, text, int(strlen(text)), &s);
    UINT oldAlign = SetTextAlign(dc, TA_CENTER | TA_TOP);
    int x = r.left + width / 2, y = r.top + (height - s.cy) / 2;
    RECT filled{r.left, r.top, r.left + int(width * percent / 100), r.bottom};
    SetTextColor(dc, a);
    SetBkColor(dc, b);
    ExtTextOut(dc, x, y, ETO_OPAQUE | ETO_CLIPPED, &filled, text, UINT(strlen(text)), nullptr);
    RECT rest{filled.right, r.top, r.right, r.bottom};
    SetTextColor(dc, b);
    SetBkColor(dc, a);
    ExtTextOut(dc, x, y, ETO_OPAQUE | ETO_CLIPPED, &rest, text, UINT(strlen(text)), nullptr);
    SetTextAlign(dc, oldAlign);
}

}  // namespace

TEST_F(GdiTest, ProgressPanelRendersItsBarAndCentredPercentage)
{
    Make(220, 64);
    RECT all{0, 0, 220, 64};
    FillRect(dc, &all, GetSysColorBrush(COLOR_BTNFACE));
    // Arial 8 pt at 96 dpi: -MulDiv(8, 96, 72) = -11.
    HFONT font = CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    HGDIOBJ oldFont = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    TextOut(dc, 10, 6, "Copying files to C:\\TIDEWICK...", 31);
    SetBkMode(dc, OPAQUE);
    RECT frame{9, 27, 211, 49};
    DrawEdge(dc, &frame, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    RECT bar = frame;
    DrawPercentBar(dc, bar, GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_HIGHLIGHT), 0, 3, 1);

    int width = bar.right - bar.left;
    int fill = width * 33 / 100;
    EXPECT_EQ(At(bar.left, bar.top), RGB(0, 0, 128));
    EXPECT_EQ(At(bar.left + fill - 1, bar.bottom - 1), RGB(0, 0, 128));
    EXPECT_EQ(At(bar.left + fill, bar.bottom - 1), RGB(255, 255, 255));
    EXPECT_EQ(At(bar.right - 1, bar.top), RGB(255, 255, 255));
    EXPECT_EQ(At(9, 27), RGB(128, 128, 128));  // the sunken edge: shadow outside,
    EXPECT_EQ(At(10, 28), RGB(0, 0, 0));       // dark shadow inside
    // The percentage is centred on the bar, drawn dark on the light part.
    int first = -1, last = -1;
    for (int x = bar.left + fill; x < bar.right; ++x)
        for (int y = bar.top; y < bar.bottom; ++y)
            if (At(x, y) != RGB(255, 255, 255)) {
                if (first < 0) first = x;
                last = x;
            }
    ASSERT_GE(first, 0);
    EXPECT_NEAR((first + last) / 2.0, bar.left + width / 2.0, 3);

    std::filesystem::path out = std::filesystem::path(TW_BINARY_DIR) / "gdi-samples";
    std::filesystem::create_directories(out);
    EXPECT_TRUE(platform::gdi::WritePng(bitmap, out / "progress.png"));
    SelectObject(dc, oldFont);
    DeleteObject(font);
}
