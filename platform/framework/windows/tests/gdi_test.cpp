// Device contexts and GDI objects through the framework: drawing helpers,
// the objects a selection gives back, point fonts, painting in WM_PAINT.
#include <afxwin.h>

#include "test_app.h"

namespace {

// A memory context holding a bitmap of the given size.
class Canvas {
public:
    Canvas(int width, int height)
    {
        CClientDC screen(NULL);
        dc.CreateCompatibleDC(&screen);
        bitmap.CreateCompatibleBitmap(&screen, width, height);
        // The replaced object is a temporary: only its handle outlives idle time.
        previous = dc.SelectObject(&bitmap)->m_hObject;
    }
    ~Canvas() { dc.SelectObject(previous); }
    CDC dc;
    CBitmap bitmap;
    HGDIOBJ previous;
};

}  // namespace

using GdiTest = AfxWindowTest;

TEST_F(GdiTest, SolidAndThreeDimensionalRectangles)
{
    Canvas canvas(10, 8);
    CDC& dc = canvas.dc;
    dc.FillSolidRect(CRect(0, 0, 10, 8), RGB(255, 0, 0));
    EXPECT_EQ(dc.GetPixel(5, 4), RGB(255, 0, 0));
    dc.Draw3dRect(CRect(0, 0, 10, 8), RGB(255, 255, 255), RGB(0, 0, 0));
    struct Case {
        int x, y;
        COLORREF colour;
    };
    for (Case c : {Case{0, 0, RGB(255, 255, 255)}, Case{8, 0, RGB(255, 255, 255)}, Case{0, 6, RGB(255, 255, 255)},
                   Case{9, 0, RGB(0, 0, 0)}, Case{9, 7, RGB(0, 0, 0)}, Case{0, 7, RGB(0, 0, 0)},
                   Case{5, 4, RGB(255, 0, 0)}}) {
        EXPECT_EQ(dc.GetPixel(c.x, c.y), c.colour) << c.x << "," << c.y;
    }
}

TEST_F(GdiTest, ASelectionGivesBackTheReplacedObjectAsItsOwnClass)
{
    Canvas canvas(4, 4);
    CDC& dc = canvas.dc;
    CPen pen(PS_SOLID, 1, RGB(1, 2, 3));
    CPen* stockPen = dc.SelectObject(&pen);
    ASSERT_NE(stockPen, nullptr);
    EXPECT_EQ(stockPen->m_hObject, ::GetStockObject(BLACK_PEN));
    EXPECT_EQ(dc.SelectObject(stockPen), &pen);  // the permanent object, not a copy

    CGdiObject* stockBrush = dc.SelectStockObject(NULL_BRUSH);
    ASSERT_NE(stockBrush, nullptr);
    EXPECT_TRUE(stockBrush->IsKindOf(RUNTIME_CLASS(CBrush)));
    dc.SelectObject(stockBrush);

    // Temporaries go at idle time without deleting the objects they stood for.
    CBrush owned(RGB(9, 9, 9));
    HBRUSH handle = static_cast<HBRUSH>(owned.Detach());
    CBrush* temporary = CBrush::FromHandle(handle);
    EXPECT_NE(temporary, nullptr);
    EXPECT_EQ(CPen::FromHandle(reinterpret_cast<HPEN>(handle)), nullptr);  // a brush is no pen
    theApp.OnIdle(1);
    EXPECT_EQ(::GetObjectType(handle), static_cast<DWORD>(OBJ_BRUSH));
    ::DeleteObject(handle);
}

TEST_F(GdiTest, APointFontIsTenthsOfAPointOnTheScreen)
{
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(80, "Arial"));
    LOGFONT logFont{};
    font.GetLogFont(&logFont);
    // 8 points at 96 dots an inch: 96 * 80 / 720, a character height.
    EXPECT_EQ(logFont.lfHeight, -10);
    EXPECT_STREQ(logFont.lfFaceName, "Arial");
}

namespace {

class CPaintedWnd : public CWnd {
public:
    int paints = 0;

protected:
    afx_msg void OnPaint()
    {
        ++paints;
        CPaintDC dc(this);
        CRect client;
        GetClientRect(&client);
        dc.FillSolidRect(client, RGB(0, 128, 0));
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPaintedWnd, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

}  // namespace

TEST_F(GdiTest, APaintHandlerDrawsThroughCPaintDcAndValidates)
{
    CPaintedWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), "Painted", WS_POPUP | WS_VISIBLE, 10, 10, 40, 30, NULL, NULL));
    wnd.UpdateWindow();
    wnd.UpdateWindow();  // nothing is invalid any more
    EXPECT_EQ(wnd.paints, 1);
    CClientDC dc(&wnd);
    EXPECT_EQ(dc.GetPixel(20, 15), RGB(0, 128, 0));
}
