#include "gdi_fixture.h"

#include <cairo.h>

TEST_F(GdiTest, ThinLinesAreCrispAndStopBeforeTheirEnd)
{
    MoveToEx(dc, 2, 5, nullptr);
    LineTo(dc, 12, 5);
    EXPECT_EQ(Row(5, 0, 14), "..##########..");
    EXPECT_EQ(Row(4, 0, 14), "..............");
    EXPECT_EQ(Row(6, 0, 14), "..............");
    MoveToEx(dc, 20, 2, nullptr);
    LineTo(dc, 20, 6);
    for (int y = 2; y < 6; ++y) EXPECT_EQ(Row(y, 19, 22), ".#.") << y;
    EXPECT_EQ(Row(6, 19, 22), "...");
    // A diagonal sets one pixel a step.
    MoveToEx(dc, 30, 0, nullptr);
    LineTo(dc, 34, 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(At(30 + i, i), RGB(0, 0, 0));
    EXPECT_EQ(At(34, 4), RGB(255, 255, 255));
    POINT p;
    GetCurrentPositionEx(dc, &p);
    EXPECT_EQ(p.x, 34);
}

TEST_F(GdiTest, WidePensCentreOnTheLineWithTheEvenPixelBefore)
{
    for (auto [width, row] : {std::pair{2, "..##...."}, std::pair{3, "..###..."}}) {
        RECT clear{0, 0, 64, 48};
        FillRect(dc, &clear, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        HPEN pen = CreatePen(PS_SOLID, width, RGB(0, 0, 0));
        HGDIOBJ prev = SelectObject(dc, pen);
        MoveToEx(dc, 3, 10, nullptr);
        LineTo(dc, 3, 30);
        EXPECT_EQ(Row(20, 0, 8), row) << width;
        SelectObject(dc, prev);
        DeleteObject(pen);
    }
}

TEST_F(GdiTest, StyledPensFollowTheirPatternAndBackgroundMode)
{
    HPEN dot = CreatePen(PS_DOT, 1, RGB(0, 0, 0));
    HGDIOBJ oldPen = SelectObject(dc, dot);
    SetBkMode(dc, TRANSPARENT);
    MoveToEx(dc, 0, 1, nullptr);
    LineTo(dc, 20, 1);
    EXPECT_EQ(Row(1, 0, 20), "###...###...###...##");
    // Opaque: the gaps take the background colour.
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, RGB(255, 0, 0));
    MoveToEx(dc, 0, 3, nullptr);
    LineTo(dc, 12, 3);
    EXPECT_EQ(At(0, 3), RGB(0, 0, 0));
    EXPECT_EQ(At(3, 3), RGB(255, 0, 0));
    EXPECT_EQ(At(6, 3), RGB(0, 0, 0));
    // The pattern runs on across the segments of a polyline.
    POINT bend[] = {{0, 10}, {4, 10}, {4, 20}};
    SetBkMode(dc, TRANSPARENT);
    Polyline(dc, bend, 3);
    EXPECT_EQ(Row(10, 0, 5), "###..");
    EXPECT_EQ(At(4, 11), RGB(255, 255, 255));  // step 5: still in the gap
    EXPECT_EQ(At(4, 12), RGB(0, 0, 0));        // step 6: the next dot
    SelectObject(dc, oldPen);
    DeleteObject(dot);
}

TEST_F(GdiTest, RectanglesFillTheirInsideAndFrameTheirEdge)
{
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    HGDIOBJ oldBrush = SelectObject(dc, red);
    Rectangle(dc, 2, 2, 8, 6);
    EXPECT_EQ(Row(2, 1, 9), ".######.");
    EXPECT_EQ(Row(5, 1, 9), ".######.");
    EXPECT_EQ(Row(6, 1, 9), "........");
    EXPECT_EQ(Row(3, 1, 9), ".#????#.");
    EXPECT_EQ(At(3, 3), RGB(255, 0, 0));
    // Without a pen the figure is one pixel smaller.
    SelectObject(dc, GetStockObject(NULL_PEN));
    Rectangle(dc, 10, 2, 16, 6);
    EXPECT_EQ(At(10, 2), RGB(255, 0, 0));
    EXPECT_EQ(At(14, 4), RGB(255, 0, 0));
    EXPECT_EQ(At(15, 4), RGB(255, 255, 255));
    EXPECT_EQ(At(14, 5), RGB(255, 255, 255));
    // A wide inside-frame pen stays inside the box.
    HPEN wide = CreatePen(PS_INSIDEFRAME, 4, RGB(0, 0, 255));
    SelectObject(dc, wide);
    Rectangle(dc, 20, 2, 40, 22);
    EXPECT_EQ(At(20, 10), RGB(0, 0, 255));
    EXPECT_EQ(At(23, 10), RGB(0, 0, 255));
    EXPECT_EQ(At(24, 10), RGB(255, 0, 0));
    EXPECT_EQ(At(39, 10), RGB(0, 0, 255));
    EXPECT_EQ(At(40, 10), RGB(255, 255, 255));
    EXPECT_EQ(At(19, 10), RGB(255, 255, 255));
    SelectObject(dc, GetStockObject(BLACK_PEN));
    SelectObject(dc, oldBrush);
    DeleteObject(wide);
    DeleteObject(red);
}

TEST_F(GdiTest, FillFrameAndInvertRectCoverLeftTopButNotRightBottom)
{
    RECT r{4, 4, 10, 8};
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(Row(4, 3, 11), ".######.");
    EXPECT_EQ(Row(8, 3, 11), "........");
    InvertRect(dc, &r);
    EXPECT_EQ(Row(5, 3, 11), "........");
    FrameRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(Row(4, 3, 11), ".######.");
    EXPECT_EQ(Row(5, 3, 11), ".#....#.");
    EXPECT_EQ(Row(7, 3, 11), ".######.");
    // A system colour index plus one stands for its brush.
    RECT s{20, 20, 22, 22};
    FillRect(dc, &s, reinterpret_cast<HBRUSH>(COLOR_HIGHLIGHT + 1));
    EXPECT_EQ(At(20, 20), RGB(0, 0, 128));
}

TEST_F(GdiTest, HatchAndMonochromePatternsTakeTheDcColours)
{
    HBRUSH hatch = CreateHatchBrush(HS_HORIZONTAL, RGB(255, 0, 0));
    SetBkColor(dc, RGB(0, 0, 255));
    SetBkMode(dc, OPAQUE);
    RECT r{0, 0, 16, 16};
    FillRect(dc, &r, hatch);
    EXPECT_EQ(At(3, 7), RGB(255, 0, 0));
    EXPECT_EQ(At(3, 15), RGB(255, 0, 0));
    EXPECT_EQ(At(3, 6), RGB(0, 0, 255));
    // Transparent: the hatch leaves what lies between its lines.
    SetBkMode(dc, TRANSPARENT);
    RECT t{20, 0, 36, 16};
    FillRect(dc, &t, hatch);
    EXPECT_EQ(At(23, 7), RGB(255, 0, 0));
    EXPECT_EQ(At(23, 6), RGB(255, 255, 255));
    DeleteObject(hatch);

    // A monochrome pattern: 0 bits in the text colour, 1 bits in the background colour.
    const WORD rows[8] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
    HBITMAP pattern = CreateBitmap(8, 8, 1, 1, rows);
    HBRUSH brush = CreatePatternBrush(pattern);
    SetTextColor(dc, RGB(0, 128, 0));
    SetBkColor(dc, RGB(255, 255, 0));
    RECT p{40, 0, 48, 8};
    FillRect(dc, &p, brush);
    EXPECT_EQ(At(40, 0), RGB(0, 128, 0));    // bit 7 of 0x55 is 0
    EXPECT_EQ(At(41, 0), RGB(255, 255, 0));  // bit 6 is 1
    EXPECT_EQ(At(40, 1), RGB(255, 255, 0));
    DeleteObject(brush);
    DeleteObject(pattern);
}

TEST_F(GdiTest, Rop2ModesCombineWithWhatIsThere)
{
    SetROP2(dc, R2_NOT);
    MoveToEx(dc, 0, 2, nullptr);
    LineTo(dc, 10, 2);
    EXPECT_EQ(Row(2, 0, 11), "##########.");
    MoveToEx(dc, 0, 2, nullptr);
    LineTo(dc, 5, 2);  // inverting again restores
    EXPECT_EQ(Row(2, 0, 11), ".....#####.");
    SetROP2(dc, R2_XORPEN);
    HPEN red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    HGDIOBJ oldPen = SelectObject(dc, red);
    MoveToEx(dc, 0, 4, nullptr);
    LineTo(dc, 3, 4);
    EXPECT_EQ(At(1, 4), RGB(0, 255, 255));  // white xor red
    SetROP2(dc, R2_COPYPEN);
    SelectObject(dc, oldPen);
    DeleteObject(red);
}

TEST_F(GdiTest, ClippingKeepsDrawingInside)
{
    EXPECT_EQ(IntersectClipRect(dc, 10, 10, 20, 20), SIMPLEREGION);
    EXPECT_EQ(ExcludeClipRect(dc, 14, 14, 16, 16), COMPLEXREGION);
    RECT all{0, 0, 64, 48};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(At(10, 10), RGB(0, 0, 0));
    EXPECT_EQ(At(19, 19), RGB(0, 0, 0));
    EXPECT_EQ(At(20, 19), CLR_INVALID);  // outside the clip GetPixel has nothing
    EXPECT_EQ(At(15, 15), CLR_INVALID);
    RECT box;
    EXPECT_EQ(GetClipBox(dc, &box), COMPLEXREGION);
    EXPECT_EQ(box.left, 10);
    EXPECT_EQ(box.right, 20);
    int saved = SaveDC(dc);
    SelectClipRgn(dc, nullptr);
    EXPECT_EQ(At(9, 12), RGB(255, 255, 255));
    EXPECT_EQ(At(15, 15), RGB(255, 255, 255));
    EXPECT_EQ(At(20, 19), RGB(255, 255, 255));
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    EXPECT_EQ(At(0, 0), RGB(255, 255, 255));
    RestoreDC(dc, saved);
    EXPECT_EQ(GetClipBox(dc, &box), COMPLEXREGION);
}

TEST_F(GdiTest, MappingModesScaleAndFlipAsWindowsDefines)
{
    struct Case {
        int mode;
        POINT logical;
        POINT device;
    };
    // 96 dpi: an inch is 96 pixels; the metric and English modes grow upward.
    const Case cases[] = {
        {MM_TEXT, {10, 20}, {10, 20}},
        {MM_LOMETRIC, {254, -254}, {96, 96}},
        {MM_HIMETRIC, {2540, 1270}, {96, -48}},
        {MM_LOENGLISH, {100, -50}, {96, 48}},
        {MM_HIENGLISH, {1000, 0}, {96, 0}},
        {MM_TWIPS, {1440, -720}, {96, 48}},
        {MM_LOMETRIC, {10, -10}, {4, 4}},  // 3.78 rounds to 4
    };
    for (const Case& c : cases) {
        SetMapMode(dc, c.mode);
        POINT p = c.logical;
        LPtoDP(dc, &p, 1);
        EXPECT_EQ(p.x, c.device.x) << c.mode;
        EXPECT_EQ(p.y, c.device.y) << c.mode;
        DPtoLP(dc, &p, 1);
        EXPECT_NEAR(p.x, c.logical.x, 14) << c.mode;
    }
    // Anisotropic: window 0..1000 onto a 200 x 100 viewport offset by (10, 5).
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExtEx(dc, 1000, 1000, nullptr);
    SetViewportExtEx(dc, 200, 100, nullptr);
    SetViewportOrgEx(dc, 10, 5, nullptr);
    POINT q{500, 500};
    LPtoDP(dc, &q, 1);
    EXPECT_EQ(q.x, 110);
    EXPECT_EQ(q.y, 55);
    // Isotropic: the smaller scale wins on both axes, each keeps its sign.
    SetMapMode(dc, MM_ISOTROPIC);
    SetWindowExtEx(dc, 100, 100, nullptr);
    SetViewportExtEx(dc, 400, -200, nullptr);
    SIZE ext;
    GetViewportExtEx(dc, &ext);
    EXPECT_EQ(ext.cx, 200);
    EXPECT_EQ(ext.cy, -200);
    OffsetViewportOrgEx(dc, 5, 5, nullptr);
    POINT o;
    GetViewportOrgEx(dc, &o);
    EXPECT_EQ(o.x, 15);
    SetMapMode(dc, MM_TEXT);
    SetViewportOrgEx(dc, 0, 0, nullptr);
}

TEST_F(GdiTest, DrawingInLogicalUnitsLandsOnDevicePixels)
{
    // A tenth-of-a-millimetre grid: 254 units are 96 pixels.
    SetMapMode(dc, MM_LOMETRIC);
    RECT r{0, 0, 254, -50};  // y grows upward: down the page is negative
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(At(0, 0), RGB(0, 0, 0));  // GetPixel takes logical coordinates too
    SetMapMode(dc, MM_TEXT);
    EXPECT_EQ(At(63, 18), RGB(0, 0, 0));
    EXPECT_EQ(At(63, 19), RGB(255, 255, 255));
}

TEST_F(GdiTest, SaveAndRestoreBringBackObjectsAndAttributes)
{
    HPEN red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    int level = SaveDC(dc);
    EXPECT_EQ(level, 1);
    SelectObject(dc, red);
    SetTextColor(dc, RGB(1, 2, 3));
    SetMapMode(dc, MM_TWIPS);
    EXPECT_EQ(SaveDC(dc), 2);
    SetTextColor(dc, RGB(4, 5, 6));
    EXPECT_TRUE(RestoreDC(dc, -1));
    EXPECT_EQ(GetTextColor(dc), RGB(1, 2, 3));
    EXPECT_TRUE(RestoreDC(dc, 1));
    EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0));
    EXPECT_EQ(GetMapMode(dc), MM_TEXT);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), GetStockObject(BLACK_PEN));
    EXPECT_FALSE(RestoreDC(dc, 1));  // that level is gone
    DeleteObject(red);
}

TEST_F(GdiTest, ObjectsAnswerGetObjectAndSelectReturnsThePrevious)
{
    HPEN pen = CreatePen(PS_DASH, 3, RGB(9, 8, 7));
    LOGPEN lp;
    ASSERT_EQ(GetObject(pen, sizeof lp, &lp), int(sizeof lp));
    EXPECT_EQ(lp.lopnStyle, UINT(PS_SOLID));  // wide pens are solid
    EXPECT_EQ(lp.lopnWidth.x, 3);
    EXPECT_EQ(SelectObject(dc, pen), GetStockObject(BLACK_PEN));
    EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_PEN)), pen);
    BITMAP bm;
    ASSERT_EQ(GetObject(bitmap, sizeof bm, &bm), int(sizeof bm));
    EXPECT_EQ(bm.bmWidth, 64);
    EXPECT_EQ(bm.bmHeight, 48);
    EXPECT_EQ(bm.bmBitsPixel, 32);
    EXPECT_EQ(GetObjectType(dc), DWORD(OBJ_MEMDC));
    // A bitmap selected into one memory DC cannot go into another.
    HDC other = CreateCompatibleDC(dc);
    EXPECT_EQ(SelectObject(other, bitmap), nullptr);
    DeleteDC(other);
    // Stock objects survive DeleteObject.
    EXPECT_TRUE(DeleteObject(GetStockObject(WHITE_BRUSH)));
    EXPECT_EQ(GetObjectType(GetStockObject(WHITE_BRUSH)), DWORD(OBJ_BRUSH));
    DeleteObject(pen);
    EXPECT_EQ(GetObjectType(pen), 0u);
}

TEST_F(GdiTest, SystemColoursAreWindows95Defaults)
{
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(192, 192, 192));
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));
    EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), RGB(0, 0, 128));
    EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHTTEXT), RGB(255, 255, 255));
    EXPECT_EQ(GetSysColor(COLOR_BTNSHADOW), RGB(128, 128, 128));
    EXPECT_EQ(GetSysColor(COLOR_3DDKSHADOW), RGB(0, 0, 0));
    EXPECT_EQ(GetSysColor(COLOR_ACTIVECAPTION), RGB(0, 0, 128));
    LOGBRUSH lb;
    GetObject(GetSysColorBrush(COLOR_BTNFACE), sizeof lb, &lb);
    EXPECT_EQ(lb.lbColor, RGB(192, 192, 192));
    EXPECT_TRUE(DeleteObject(GetSysColorBrush(COLOR_BTNFACE)));
    EXPECT_EQ(GetObjectType(GetSysColorBrush(COLOR_BTNFACE)), DWORD(OBJ_BRUSH));
}

TEST_F(GdiTest, DeviceCapsDescribeATrueColourDisplay)
{
    EXPECT_EQ(GetDeviceCaps(dc, TECHNOLOGY), DT_RASDISPLAY);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 96);
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 800);
    EXPECT_EQ(GetDeviceCaps(dc, SIZEPALETTE), 0);
    EXPECT_EQ(GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE, 0);
    EXPECT_EQ(GetDeviceCaps(dc, NUMCOLORS), -1);
    EXPECT_EQ(GetDeviceCaps(dc, PHYSICALWIDTH), 0);
}

TEST_F(GdiTest, SurfaceDcsDrawAtTheirOriginInsideTheirVisibleRegion)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 40, 40);
    platform::gdi::Region visible(RECT{10, 10, 30, 20});
    HDC window = platform::gdi::CreateSurfaceDC(surface, POINT{10, 10}, visible);
    RECT all{0, 0, 100, 100};
    FillRect(window, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    EXPECT_EQ(GetPixel(window, 0, 0), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(window, 19, 9), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(window, 19, 10), CLR_INVALID);
    cairo_surface_flush(surface);
    auto* data = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface));
    int stride = cairo_image_surface_get_stride(surface) / 4;
    EXPECT_EQ(data[10 * stride + 10] & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(data[9 * stride + 10] & 0xFFFFFF, 0u);  // outside the visible part
    EXPECT_EQ(data[20 * stride + 10] & 0xFFFFFF, 0u);
    DeleteDC(window);
    cairo_surface_destroy(surface);
}

TEST_F(GdiTest, FocusRectanglesAreDottedAndGoAwayWhenDrawnAgain)
{
    RECT r{4, 4, 14, 10};
    DrawFocusRect(dc, &r);
    EXPECT_EQ(Row(4, 3, 15), ".#.#.#.#.#..");
    EXPECT_EQ(Row(6, 3, 15), ".#..........");  // the inside stays; edges dot on one checkerboard
    EXPECT_EQ(At(13, 5), RGB(0, 0, 0));
    DrawFocusRect(dc, &r);
    for (int y = 3; y < 11; ++y) EXPECT_EQ(Row(y, 3, 15), "............") << y;
}

TEST_F(GdiTest, FiguresFillInsideTheirBox)
{
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    HGDIOBJ prev = SelectObject(dc, red);
    Ellipse(dc, 0, 0, 21, 21);
    EXPECT_EQ(At(10, 10), RGB(255, 0, 0));
    EXPECT_EQ(At(10, 0), RGB(0, 0, 0));
    EXPECT_EQ(At(0, 0), RGB(255, 255, 255));
    EXPECT_EQ(At(21, 10), RGB(255, 255, 255));
    // A polygon's fill reaches its edges' pixels, its outline the far ones too.
    POINT square[] = {{30, 0}, {40, 0}, {40, 10}, {30, 10}};
    Polygon(dc, square, 4);
    EXPECT_EQ(At(35, 5), RGB(255, 0, 0));
    EXPECT_EQ(At(40, 5), RGB(0, 0, 0));
    EXPECT_EQ(At(35, 10), RGB(0, 0, 0));
    EXPECT_EQ(At(41, 5), RGB(255, 255, 255));
    SelectObject(dc, prev);
    DeleteObject(red);
}

TEST_F(GdiTest, WindowPicturesWithAlphaStayOpaqueWhereDrawn)
{
    // A window's picture may be ARGB32; what GDI paints there must be opaque,
    // or the screen would show through text and inverted pixels.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 32, 16);
    HDC window = platform::gdi::CreateSurfaceDC(surface, POINT{2, 2});
    RECT all{0, 0, 30, 14};
    FillRect(window, &all, GetSysColorBrush(COLOR_BTNFACE));
    HFONT font = CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    HGDIOBJ prev = SelectObject(window, font);
    SetBkMode(window, TRANSPARENT);
    TextOut(window, 1, 1, "Ag", 2);
    RECT inverted{20, 2, 28, 10};
    InvertRect(window, &inverted);
    SetROP2(window, R2_XORPEN);
    MoveToEx(window, 0, 12, nullptr);
    LineTo(window, 30, 12);
    cairo_surface_flush(surface);
    auto* data = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface));
    int stride = cairo_image_surface_get_stride(surface) / 4;
    for (int y = 2; y < 16; ++y)
        for (int x = 2; x < 32; ++x) ASSERT_EQ(data[y * stride + x] >> 24, 0xFFu) << x << "," << y;
    EXPECT_EQ(data[0] >> 24, 0u);  // outside the window's area nothing was touched
    SelectObject(window, prev);
    DeleteObject(font);
    DeleteDC(window);
    cairo_surface_destroy(surface);
}
