// 3-D edges in the Windows 95 colours.
#include <wingdi.h>

namespace {

void Strip(HDC dc, int left, int top, int right, int bottom, int color)
{
    RECT r{left, top, right, bottom};
    FillRect(dc, &r, GetSysColorBrush(color));
}

// One ring of an edge: top and left in one colour, then bottom and right in
// the other, which therefore owns the two far corners.
void Ring(HDC dc, RECT& r, UINT flags, int topLeft, int bottomRight)
{
    if (flags & BF_TOP) Strip(dc, r.left, r.top, r.right, r.top + 1, topLeft);
    if (flags & BF_LEFT) Strip(dc, r.left, r.top, r.left + 1, r.bottom, topLeft);
    if (flags & BF_BOTTOM) Strip(dc, r.left, r.bottom - 1, r.right, r.bottom, bottomRight);
    if (flags & BF_RIGHT) Strip(dc, r.right - 1, r.top, r.right, r.bottom, bottomRight);
    if (flags & BF_TOP) ++r.top;
    if (flags & BF_LEFT) ++r.left;
    if (flags & BF_BOTTOM) --r.bottom;
    if (flags & BF_RIGHT) --r.right;
}

}  // namespace

BOOL WINAPI DrawEdge(HDC dc, LPRECT rect, UINT edge, UINT flags)
{
    if (!rect) return FALSE;
    RECT r = *rect;
    if (flags & (BF_FLAT | BF_MONO)) {
        int color = flags & BF_MONO ? COLOR_WINDOWFRAME : COLOR_BTNSHADOW;
        if (edge & BDR_OUTER) Ring(dc, r, flags, color, color);
        if (edge & BDR_INNER) Ring(dc, r, flags, flags & BF_MONO ? COLOR_WINDOW : COLOR_BTNFACE,
                                   flags & BF_MONO ? COLOR_WINDOW : COLOR_BTNFACE);
    } else {
        if (edge & BDR_RAISEDOUTER) Ring(dc, r, flags, COLOR_3DLIGHT, COLOR_3DDKSHADOW);
        else if (edge & BDR_SUNKENOUTER) Ring(dc, r, flags, COLOR_3DSHADOW, COLOR_3DHIGHLIGHT);
        if (edge & BDR_RAISEDINNER) Ring(dc, r, flags, COLOR_3DHIGHLIGHT, COLOR_3DSHADOW);
        else if (edge & BDR_SUNKENINNER) Ring(dc, r, flags, COLOR_3DDKSHADOW, COLOR_3DLIGHT);
    }
    if ((flags & BF_MIDDLE) && r.right > r.left && r.bottom > r.top)
        FillRect(dc, &r, GetSysColorBrush(flags & BF_MONO ? COLOR_WINDOW : COLOR_BTNFACE));
    if (flags & BF_ADJUST) *rect = r;
    return TRUE;
}
