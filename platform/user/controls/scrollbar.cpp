// Scroll bars: the scroll-bar control class and the bars of windows with
// WS_HSCROLL or WS_VSCROLL, which share their geometry and their messages.
#include "control.h"

#include <algorithm>

namespace platform::user {

namespace {

struct ScrollControl : ControlState {
    ScrollBarState bar;
    int trackingPart = -1;  // the part the mouse went down on
    int dragOffset = 0;
};

constexpr int kArrowUp = 0, kArrowDown = 1, kPageUp = 2, kPageDown = 3, kThumb = 4;

ScrollBarState* BarOf(HWND hwnd, int bar)
{
    Window* w = FromHandle(hwnd);
    if (!w)
        return nullptr;
    if (bar == SB_HORZ)
        return &w->hscroll;
    if (bar == SB_VERT)
        return &w->vscroll;
    if (bar == SB_CTL)
        if (auto* s = StateOf<ScrollControl>(hwnd))
            return &s->bar;
    return nullptr;
}

int Clamp(const ScrollBarState& b, int pos)
{
    int maxPos = b.max - std::max<int>(static_cast<int>(b.page) - 1, 0);
    return std::clamp(pos, b.min, std::max(b.min, maxPos));
}

void Redraw(HWND hwnd, int bar)
{
    Window* w = FromHandle(hwnd);
    if (!w)
        return;
    if (bar == SB_CTL)
        InvalidateRect(hwnd, nullptr, TRUE);
    else
        w->needsFrame = true;
}

// The parts along a bar of the given length and thickness.
struct Geometry {
    int arrow = 16;
    int thumbStart = 0, thumbLength = 0;
};

Geometry Measure(const ScrollBarState& b, int length, int thickness)
{
    Geometry g;
    g.arrow = std::min(thickness, length / 2);
    int track = length - 2 * g.arrow;
    int range = b.max - b.min + 1;
    if (track <= 0 || range <= 0 || !b.enabled)
        return g;
    int thumb = b.page ? std::max(8, static_cast<int>(track * static_cast<long long>(b.page) / range)) : thickness;
    thumb = std::min(thumb, track);
    int span = range - std::max<int>(static_cast<int>(b.page), 1);
    int room = track - thumb;
    g.thumbLength = thumb;
    g.thumbStart = g.arrow + (span > 0 ? static_cast<int>(static_cast<long long>(b.pos - b.min) * room / span) : 0);
    return g;
}

}  // namespace

void PaintScrollBar(Painter& p, const RECT& r, const ScrollBarState& b, bool vertical)
{
    int length = vertical ? r.bottom - r.top : r.right - r.left;
    int thickness = vertical ? r.right - r.left : r.bottom - r.top;
    Geometry g = Measure(b, length, thickness);
    p.Fill(r, kScrollbar);
    auto part = [&](int from, int to) {
        return vertical ? RECT{r.left, r.top + from, r.right, r.top + to} : RECT{r.left + from, r.top, r.left + to, r.bottom};
    };
    RECT first = part(0, g.arrow), second = part(length - g.arrow, length);
    p.Fill(first, kButtonFace);
    p.DrawEdge(first, Edge::Raised);
    p.Arrow(first, vertical ? 0 : 2, !b.enabled);
    p.Fill(second, kButtonFace);
    p.DrawEdge(second, Edge::Raised);
    p.Arrow(second, vertical ? 1 : 3, !b.enabled);
    if (g.thumbLength > 0) {
        RECT thumb = part(g.thumbStart, g.thumbStart + g.thumbLength);
        p.Fill(thumb, kButtonFace);
        p.DrawEdge(thumb, Edge::Raised);
    }
}

LRESULT CALLBACK ScrollBarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    Window* w = FromHandle(hwnd);
    if (!w)
        return 0;
    ScrollControl* s = MakeState<ScrollControl>(hwnd);
    bool vertical = (w->style & SBS_VERT) != 0;
    UINT notify = vertical ? WM_VSCROLL : WM_HSCROLL;
    auto send = [&](WORD code, int pos) {
        if (w->parent)
            SendMessage(w->parent->hwnd, notify, MAKEWPARAM(code, pos), reinterpret_cast<LPARAM>(hwnd));
    };
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        if (dc) {
            ParentColors(hwnd, dc, WM_CTLCOLORSCROLLBAR);
            Painter p(dc);
            PaintScrollBar(p, RECT{0, 0, w->ClientWidth(), w->ClientHeight()}, s->bar, vertical);
        }
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND:
        return 1;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS;
    case WM_LBUTTONDOWN: {
        int at = vertical ? static_cast<SHORT>(HIWORD(lParam)) : static_cast<SHORT>(LOWORD(lParam));
        int length = vertical ? w->ClientHeight() : w->ClientWidth();
        Geometry g = Measure(s->bar, length, vertical ? w->ClientWidth() : w->ClientHeight());
        int part = at < g.arrow                                ? kArrowUp
                   : at >= length - g.arrow                    ? kArrowDown
                   : g.thumbLength && at < g.thumbStart         ? kPageUp
                   : g.thumbLength && at >= g.thumbStart + g.thumbLength ? kPageDown
                                                                : kThumb;
        s->trackingPart = part;
        s->dragOffset = at - g.thumbStart;
        SetCapture(hwnd);
        if (part != kThumb)
            send(static_cast<WORD>(part == kArrowUp ? SB_LINEUP : part == kArrowDown ? SB_LINEDOWN
                                   : part == kPageUp ? SB_PAGEUP : SB_PAGEDOWN), 0);
        return 0;
    }
    case WM_MOUSEMOVE:
        if (s->trackingPart == kThumb) {
            int at = vertical ? static_cast<SHORT>(HIWORD(lParam)) : static_cast<SHORT>(LOWORD(lParam));
            int length = vertical ? w->ClientHeight() : w->ClientWidth();
            Geometry g = Measure(s->bar, length, vertical ? w->ClientWidth() : w->ClientHeight());
            int room = length - 2 * g.arrow - g.thumbLength;
            int span = s->bar.max - s->bar.min + 1 - std::max<int>(static_cast<int>(s->bar.page), 1);
            int pos = room > 0 ? s->bar.min + (at - s->dragOffset - g.arrow) * span / room : s->bar.min;
            send(SB_THUMBTRACK, Clamp(s->bar, pos));
        }
        return 0;
    case WM_LBUTTONUP:
        if (s->trackingPart >= 0) {
            if (s->trackingPart == kThumb)
                send(SB_THUMBPOSITION, s->bar.pos);
            s->trackingPart = -1;
            if (GetCapture() == hwnd)
                ReleaseCapture();
            send(SB_ENDSCROLL, 0);
        }
        return 0;
    case WM_KEYDOWN:
        switch (wParam) {
        case VK_UP:
        case VK_LEFT: send(SB_LINEUP, 0); break;
        case VK_DOWN:
        case VK_RIGHT: send(SB_LINEDOWN, 0); break;
        case VK_PRIOR: send(SB_PAGEUP, 0); break;
        case VK_NEXT: send(SB_PAGEDOWN, 0); break;
        case VK_HOME: send(SB_TOP, 0); break;
        case VK_END: send(SB_BOTTOM, 0); break;
        default: return 0;
        }
        send(SB_ENDSCROLL, 0);
        return 0;
    case SBM_SETPOS: {
        int old = s->bar.pos;
        s->bar.pos = Clamp(s->bar, static_cast<int>(wParam));
        if (lParam)
            Redraw(hwnd, SB_CTL);
        return old;
    }
    case SBM_GETPOS:
        return s->bar.pos;
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW: {
        int old = s->bar.pos;
        s->bar.min = static_cast<int>(wParam);
        s->bar.max = static_cast<int>(lParam);
        s->bar.pos = Clamp(s->bar, s->bar.pos);
        if (message == SBM_SETRANGEREDRAW)
            Redraw(hwnd, SB_CTL);
        return old;
    }
    case SBM_GETRANGE:
        if (wParam)
            *reinterpret_cast<int*>(wParam) = s->bar.min;
        if (lParam)
            *reinterpret_cast<int*>(lParam) = s->bar.max;
        return 0;
    case SBM_ENABLE_ARROWS:
        s->bar.enabled = wParam != ESB_DISABLE_BOTH;
        Redraw(hwnd, SB_CTL);
        return TRUE;
    case SBM_SETSCROLLINFO: {
        auto* si = reinterpret_cast<const SCROLLINFO*>(lParam);
        if (si) {
            if (si->fMask & SIF_RANGE) {
                s->bar.min = si->nMin;
                s->bar.max = si->nMax;
            }
            if (si->fMask & SIF_PAGE)
                s->bar.page = si->nPage;
            if (si->fMask & SIF_POS)
                s->bar.pos = si->nPos;
            s->bar.pos = Clamp(s->bar, s->bar.pos);
        }
        if (wParam)
            Redraw(hwnd, SB_CTL);
        return s->bar.pos;
    }
    case SBM_GETSCROLLINFO: {
        auto* si = reinterpret_cast<SCROLLINFO*>(lParam);
        if (!si)
            return FALSE;
        if (si->fMask & SIF_RANGE) {
            si->nMin = s->bar.min;
            si->nMax = s->bar.max;
        }
        if (si->fMask & SIF_PAGE)
            si->nPage = s->bar.page;
        if (si->fMask & SIF_POS)
            si->nPos = s->bar.pos;
        if (si->fMask & SIF_TRACKPOS)
            si->nTrackPos = s->bar.pos;
        return TRUE;
    }
    case WM_ENABLE:
        Redraw(hwnd, SB_CTL);
        return 0;
    default:
        break;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace platform::user

using namespace platform::user;

int WINAPI SetScrollInfo(HWND hwnd, int bar, LPCSCROLLINFO info, BOOL redraw)
{
    if (bar == SB_CTL)
        return static_cast<int>(SendMessage(hwnd, SBM_SETSCROLLINFO, redraw, reinterpret_cast<LPARAM>(info)));
    ScrollBarState* b = BarOf(hwnd, bar);
    if (!b || !info)
        return 0;
    if (info->fMask & SIF_RANGE) {
        b->min = info->nMin;
        b->max = info->nMax;
    }
    if (info->fMask & SIF_PAGE)
        b->page = info->nPage;
    if (info->fMask & SIF_POS)
        b->pos = info->nPos;
    b->pos = Clamp(*b, b->pos);
    if (redraw)
        Redraw(hwnd, bar);
    return b->pos;
}

int WINAPI SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw)
{
    if (bar == SB_CTL)
        return static_cast<int>(SendMessage(hwnd, SBM_SETPOS, pos, redraw));
    ScrollBarState* b = BarOf(hwnd, bar);
    if (!b)
        return 0;
    int old = b->pos;
    b->pos = Clamp(*b, pos);
    if (redraw)
        Redraw(hwnd, bar);
    return old;
}

int WINAPI GetScrollPos(HWND hwnd, int bar)
{
    if (bar == SB_CTL)
        return static_cast<int>(SendMessage(hwnd, SBM_GETPOS, 0, 0));
    ScrollBarState* b = BarOf(hwnd, bar);
    return b ? b->pos : 0;
}

BOOL WINAPI SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw)
{
    if (bar == SB_CTL) {
        SendMessage(hwnd, redraw ? SBM_SETRANGEREDRAW : SBM_SETRANGE, minPos, maxPos);
        return TRUE;
    }
    ScrollBarState* b = BarOf(hwnd, bar);
    if (!b)
        return FALSE;
    b->min = minPos;
    b->max = maxPos;
    b->pos = Clamp(*b, b->pos);
    if (redraw)
        Redraw(hwnd, bar);
    return TRUE;
}

BOOL WINAPI GetScrollRange(HWND hwnd, int bar, LPINT minPos, LPINT maxPos)
{
    if (bar == SB_CTL) {
        SendMessage(hwnd, SBM_GETRANGE, reinterpret_cast<WPARAM>(minPos), reinterpret_cast<LPARAM>(maxPos));
        return TRUE;
    }
    ScrollBarState* b = BarOf(hwnd, bar);
    if (!b)
        return FALSE;
    if (minPos)
        *minPos = b->min;
    if (maxPos)
        *maxPos = b->max;
    return TRUE;
}

BOOL WINAPI ShowScrollBar(HWND hwnd, int bar, BOOL show)
{
    Window* w = FromHandle(hwnd);
    if (!w)
        return FALSE;
    if (bar == SB_CTL)
        return ShowWindow(hwnd, show ? SW_SHOW : SW_HIDE), TRUE;
    // The style stays: it says the window has the bar; shown says whether it shows now.
    bool changed = false;
    if (bar == SB_HORZ || bar == SB_BOTH) {
        changed |= w->hscroll.shown != static_cast<bool>(show) || !(w->style & WS_HSCROLL);
        w->hscroll.shown = show;
        if (show)
            w->style |= WS_HSCROLL;
    }
    if (bar == SB_VERT || bar == SB_BOTH) {
        changed |= w->vscroll.shown != static_cast<bool>(show) || !(w->style & WS_VSCROLL);
        w->vscroll.shown = show;
        if (show)
            w->style |= WS_VSCROLL;
    }
    if (!changed)
        return TRUE;
    RecalcClient(w);
    w->needsFrame = true;
    SendMessage(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(w->ClientWidth(), w->ClientHeight()));
    InvalidateRect(hwnd, nullptr, TRUE);
    return TRUE;
}

BOOL WINAPI EnableScrollBar(HWND hwnd, UINT bar, UINT arrows)
{
    if (bar == SB_CTL)
        return static_cast<BOOL>(SendMessage(hwnd, SBM_ENABLE_ARROWS, arrows, 0));
    ScrollBarState* b = BarOf(hwnd, static_cast<int>(bar));
    if (!b)
        return FALSE;
    b->enabled = arrows != ESB_DISABLE_BOTH;
    Redraw(hwnd, static_cast<int>(bar));
    return TRUE;
}
