// The static class: text, frames and rectangles, icons and bitmaps.
#include "control.h"

namespace platform::user {

namespace {

struct StaticState : CommonState {
    HANDLE image = nullptr;
    UINT imageType = IMAGE_BITMAP;
};

DWORD Kind(Window* w) { return w->style & SS_TYPEMASK; }

// An icon or bitmap static takes the size of its picture.
void FitToImage(HWND hwnd, StaticState* s)
{
    Window* w = FromHandle(hwnd);
    if (!s->image || (w->style & (SS_CENTERIMAGE | SS_REALSIZEIMAGE)))
        return;
    SIZE size{32, 32};
    if (s->imageType == IMAGE_BITMAP) {
        Painter p(nullptr);
        size = p.BitmapSize(static_cast<HBITMAP>(s->image));
        if (!size.cx || !size.cy)
            return;
    }
    SetWindowPos(hwnd, nullptr, 0, 0, size.cx + w->Width() - w->ClientWidth(),
                 size.cy + w->Height() - w->ClientHeight(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

HANDLE SetImage(HWND hwnd, StaticState* s, UINT type, HANDLE image)
{
    HANDLE old = s->image;
    s->image = image;
    s->imageType = type;
    FitToImage(hwnd, s);
    InvalidateRect(hwnd, nullptr, TRUE);
    return old;
}

void Paint(HWND hwnd, StaticState* s)
{
    Window* w = FromHandle(hwnd);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    if (!dc)
        return;
    RECT r{0, 0, w->ClientWidth(), w->ClientHeight()};
    DWORD kind = Kind(w);
    if (kind == SS_OWNERDRAW) {
        OwnerDraw(hwnd, ODT_STATIC, 0, ODA_DRAWENTIRE, w->Enabled() ? 0 : ODS_DISABLED, dc, r, 0);
        EndPaint(hwnd, &ps);
        return;
    }
    bool needsBrush = kind <= SS_RIGHT || kind == SS_SIMPLE || kind == SS_LEFTNOWORDWRAP || kind == SS_ICON ||
                      kind == SS_BITMAP || kind >= SS_ETCHEDHORZ;
    HBRUSH brush = needsBrush ? ParentColors(hwnd, dc, WM_CTLCOLORSTATIC) : nullptr;
    {
        Painter p(dc);
        p.SetFont(s->font);
        switch (kind) {
        case SS_BLACKRECT: p.Fill(r, kWindowFrame); break;
        case SS_GRAYRECT: p.Fill(r, kButtonShadow); break;
        case SS_WHITERECT: p.Fill(r, kButtonHighlight); break;
        case SS_BLACKFRAME: p.Frame(r, kWindowFrame); break;
        case SS_GRAYFRAME: p.Frame(r, kButtonShadow); break;
        case SS_WHITEFRAME: p.Frame(r, kButtonHighlight); break;
        case SS_ETCHEDHORZ:
            p.FillBrush(r, brush);
            p.DrawEdge(RECT{r.left, r.top, r.right, r.top + 2}, Edge::Etched);
            break;
        case SS_ETCHEDVERT:
            p.FillBrush(r, brush);
            p.DrawEdge(RECT{r.left, r.top, r.left + 2, r.bottom}, Edge::Etched);
            break;
        case SS_ETCHEDFRAME:
            p.FillBrush(r, brush);
            p.DrawEdge(r, Edge::Etched);
            break;
        case SS_ICON:
            p.FillBrush(r, brush);
            if (s->image)
                p.Icon(static_cast<HICON>(s->image), 0, 0);
            break;
        case SS_BITMAP:
            p.FillBrush(r, brush);
            if (s->image) {
                int x = 0, y = 0;
                if (w->style & SS_CENTERIMAGE) {
                    SIZE b = p.BitmapSize(static_cast<HBITMAP>(s->image));
                    x = (r.right - b.cx) / 2;
                    y = (r.bottom - b.cy) / 2;
                }
                p.Bitmap(static_cast<HBITMAP>(s->image), x, y);
            }
            break;
        default: {
            UINT flags = (w->style & SS_NOPREFIX) ? UINT{kNoPrefix} : 0u;
            switch (kind) {
            case SS_CENTER: flags |= kCenter | kWordBreak | kExpandTabs; break;
            case SS_RIGHT: flags |= kRight | kWordBreak | kExpandTabs; break;
            case SS_SIMPLE: flags |= kLeft | kSingleLine; break;
            case SS_LEFTNOWORDWRAP: flags |= kLeft | kExpandTabs; break;
            default: flags |= kLeft | kWordBreak | kExpandTabs; break;
            }
            if (w->style & SS_CENTERIMAGE)
                flags = (flags & ~kWordBreak) | kSingleLine | kVCenter;
            if (kind != SS_SIMPLE)
                p.FillBrush(r, brush);
            if (w->Enabled())
                p.Text(r, w->text, flags);
            else
                p.GrayText(r, w->text, flags);
            break;
        }
        }
    }
    EndPaint(hwnd, &ps);
}

HANDLE LoadPicture(Window* w, UINT type)
{
    if (w->text.empty())
        return nullptr;
    // "#N" names a numbered resource of the dialog's module.
    LPCSTR name = w->text.c_str();
    if (w->text[0] == '#')
        name = MAKEINTRESOURCE(std::atoi(w->text.c_str() + 1));
    if (type == IMAGE_ICON) {
        HICON icon = LoadIcon(w->instance, name);
        if (!icon && IS_INTRESOURCE(name))
            icon = LoadIcon(nullptr, name);  // the system's icons by number
        return icon;
    }
    return LoadBitmap(w->instance, name);
}

}  // namespace

LRESULT CALLBACK StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    Window* w = FromHandle(hwnd);
    if (!w)
        return 0;
    StaticState* s = MakeState<StaticState>(hwnd);
    DWORD kind = Kind(w);
    switch (message) {
    case WM_CREATE:
        if (kind == SS_ICON)
            SetImage(hwnd, s, IMAGE_ICON, LoadPicture(w, IMAGE_ICON));
        else if (kind == SS_BITMAP)
            SetImage(hwnd, s, IMAGE_BITMAP, LoadPicture(w, IMAGE_BITMAP));
        return 0;
    case WM_PAINT:
        Paint(hwnd, s);
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_GETDLGCODE:
        return DLGC_STATIC;
    case WM_NCHITTEST:
        return (w->style & SS_NOTIFY) ? HTCLIENT : HTTRANSPARENT;
    case WM_LBUTTONDOWN:
        if (w->style & SS_NOTIFY)
            Notify(hwnd, STN_CLICKED);
        return 0;
    case WM_LBUTTONDBLCLK:
        if (w->style & SS_NOTIFY)
            Notify(hwnd, STN_DBLCLK);
        return 0;
    case WM_SETTEXT: {
        LRESULT r = DefWindowProc(hwnd, message, wParam, lParam);
        if (kind == SS_ICON)
            SetImage(hwnd, s, IMAGE_ICON, LoadPicture(w, IMAGE_ICON));
        InvalidateRect(hwnd, nullptr, TRUE);
        return r;
    }
    case STM_SETIMAGE:
        if ((wParam == IMAGE_BITMAP && kind != SS_BITMAP) || ((wParam == IMAGE_ICON || wParam == IMAGE_CURSOR) && kind != SS_ICON))
            return 0;
        return reinterpret_cast<LRESULT>(SetImage(hwnd, s, static_cast<UINT>(wParam), reinterpret_cast<HANDLE>(lParam)));
    case STM_GETIMAGE:
        return s->imageType == wParam || (wParam == IMAGE_CURSOR && s->imageType == IMAGE_ICON)
                   ? reinterpret_cast<LRESULT>(s->image)
                   : 0;
    case STM_SETICON:
        if (kind != SS_ICON)
            return 0;
        return reinterpret_cast<LRESULT>(SetImage(hwnd, s, IMAGE_ICON, reinterpret_cast<HANDLE>(wParam)));
    case STM_GETICON:
        return s->imageType == IMAGE_ICON ? reinterpret_cast<LRESULT>(s->image) : 0;
    default:
        break;
    }
    return CommonControlProc(hwnd, s, message, wParam, lParam);
}

}  // namespace platform::user
