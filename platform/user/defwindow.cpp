// DefWindowProc: what a window does with the messages its procedure passes on.
#include "internal.h"
#include "queue.h"
#include "surface.h"
#include "window.h"

#include <algorithm>
#include <cstring>

using namespace platform::user;

namespace {

// The window menu under the left end of the caption, its items enabled as
// the window's state allows; the choice comes back as a system command.
void OpenSystemMenu(Window* w)
{
    HWND hwnd = w->hwnd;
    HMENU menu = GetSystemMenu(hwnd, FALSE);
    if (!menu)
        return;
    const bool zoomed = w->maximized || w->minimized;
    auto enable = [&](UINT id, bool on) { EnableMenuItem(menu, id, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED)); };
    enable(SC_RESTORE, zoomed);
    enable(SC_MOVE, !w->maximized);
    enable(SC_SIZE, !zoomed && (w->style & WS_THICKFRAME));
    enable(SC_MINIMIZE, !w->minimized && (w->style & WS_MINIMIZEBOX));
    enable(SC_MAXIMIZE, !w->maximized && (w->style & WS_MAXIMIZEBOX));
    RECT frame = FrameInsets(w->style, w->exStyle, false);
    POINT at = WindowOrigin(w);
    at.x += frame.left;
    at.y += frame.top;
    const UINT command = static_cast<UINT>(TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RETURNCMD, at.x, at.y, 0, hwnd, nullptr));
    if (command && IsWindow(hwnd))
        PostMessage(hwnd, WM_SYSCOMMAND, command, 0);
}

void SysCommand(Window* w, WPARAM command, LPARAM lParam)
{
    HWND hwnd = w->hwnd;
    switch (command & 0xFFF0) {
    case SC_CLOSE: SendMessage(hwnd, WM_CLOSE, 0, 0); break;
    case SC_MINIMIZE: ShowWindow(hwnd, SW_MINIMIZE); break;
    case SC_MAXIMIZE: ShowWindow(hwnd, SW_SHOWMAXIMIZED); break;
    case SC_RESTORE: ShowWindow(hwnd, SW_RESTORE); break;
    case SC_KEYMENU:
        // Alt+Space is the window menu; Alt alone, or a letter, the menu bar.
        if (lParam == ' ')
            OpenSystemMenu(TopLevelOf(w));
        else
            OpenMenuBar(TopLevelOf(w), 0, 0);
        break;
    default: break;
    }
}

POINT PointOf(LPARAM lParam) { return POINT{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))}; }

// The text comes from the create parameters; scroll bars the style asks for start 0 to 100.
void NcCreate(Window* w, const CREATESTRUCT* cs)
{
    if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName))
        w->text = cs->lpszName;
    if (w->style & (WS_HSCROLL | WS_VSCROLL)) {
        w->hscroll = ScrollBarState{0, 100, 0, 0, (w->style & WS_HSCROLL) != 0, true};
        w->vscroll = ScrollBarState{0, 100, 0, 0, (w->style & WS_VSCROLL) != 0, true};
    }
}

void NcActivate(Window* w, bool active)
{
    w->ncActive = active;
    if ((w->style & WS_CAPTION) == WS_CAPTION)
        w->needsFrame = true;
    // The captions of the child windows inside (document windows) follow.
    if (!w->IsChild())
        for (Window* c : WindowManager::Get().AllWindows())
            if (c->IsChild() && (c->style & WS_CAPTION) == WS_CAPTION && IsDescendant(w, c))
                InvalidateFrame(c);
}

void SetText(Window* w, const char* text)
{
    w->text = text ? text : "";
    if ((w->style & WS_CAPTION) == WS_CAPTION)
        w->needsFrame = true;
}

// Nothing to draw, but the update region is validated.
void Paint(HWND hwnd)
{
    PAINTSTRUCT ps;
    BeginPaint(hwnd, &ps);
    EndPaint(hwnd, &ps);
}

LRESULT EraseBackground(HWND hwnd, Window* w, HDC dc)
{
    HBRUSH brush = w->cls->background;
    if (!brush)
        return 0;
    RECT r;
    GetClientRect(hwnd, &r);
    FillWithBrush(dc, r, brush);
    return 1;
}

// Alt+F4 closes the top-level window, unless its class has no close.
void SysKeyDown(Window* w, WPARAM vk, LPARAM lParam)
{
    if (vk != VK_F4 || !(lParam & (1 << 29)))
        return;
    Window* top = TopLevelOf(w);
    if (!(top->cls->style & CS_NOCLOSE))
        PostMessage(top->hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
}

void PositionChanged(HWND hwnd, Window* w, const WINDOWPOS* pos)
{
    if (pos && !(pos->flags & SWP_NOMOVE))
        SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(w->rect.left + w->client.left, w->rect.top + w->client.top));
    if (pos && !(pos->flags & SWP_NOSIZE) && FromHandle(hwnd))
        SendMessage(hwnd, WM_SIZE, w->maximized ? SIZE_MAXIMIZED : SIZE_RESTORED,
                    MAKELPARAM(w->ClientWidth(), w->ClientHeight()));
}

// The window that had the focus when this one was left gets it back.
void Activate(HWND hwnd, Window* w, WPARAM state)
{
    if (LOWORD(state) != WA_INACTIVE && !w->minimized)
        SetFocus(w->IsChild() ? hwnd : FocusToRestore(w));
}

// A child asks its parent first.
LRESULT MouseActivate(Window* w, WPARAM wParam, LPARAM lParam)
{
    if (w->IsChild() && w->parent) {
        LRESULT r = SendMessage(w->parent->hwnd, WM_MOUSEACTIVATE, wParam, lParam);
        if (r)
            return r;
    }
    return MA_ACTIVATE;
}

// The caption's buttons and the menu bar.
void NcButtonDown(HWND hwnd, Window* w, WPARAM hit, LPARAM lParam)
{
    if (hit == HTCLOSE)
        PostMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
    if (hit == HTMINBUTTON)
        PostMessage(hwnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    if (hit == HTMAXBUTTON)
        PostMessage(hwnd, WM_SYSCOMMAND, w->maximized ? SC_RESTORE : SC_MAXIMIZE, 0);
    if (hit == HTMENU) {
        int index = MenuBarItemAt(w, PointOf(lParam));
        if (index >= 0)
            OpenMenuBar(w, 0, index);
    }
}

// A double click on the caption maximises or restores.
void NcDoubleClick(HWND hwnd, Window* w, WPARAM hit)
{
    if (hit == HTCAPTION && (w->style & WS_MAXIMIZEBOX))
        PostMessage(hwnd, WM_SYSCOMMAND, w->maximized ? SC_RESTORE : SC_MAXIMIZE, 0);
}

// Alt+Space is the window menu; Alt+letter opens the menu bar item with that mnemonic.
void SysChar(Window* w, WPARAM ch)
{
    Window* top = TopLevelOf(w);
    if (ch == ' ')
        SendMessage(top->hwnd, WM_SYSCOMMAND, SC_KEYMENU, ' ');
    else if (top->menu)
        OpenMenuBar(top, static_cast<char>(ch), 0);
}

}  // namespace

namespace platform::user {

LRESULT CopyText(std::string_view text, WPARAM room, char* out)
{
    if (!out || room == 0)
        return 0;
    size_t n = std::min<size_t>(room - 1, text.size());
    std::memcpy(out, text.data(), n);
    out[n] = 0;
    return static_cast<LRESULT>(n);
}

char MnemonicOf(std::string_view text)
{
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&')
            continue;
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        return static_cast<char>(std::toupper(static_cast<unsigned char>(text[i + 1])));
    }
    return 0;
}

}  // namespace platform::user

LRESULT WINAPI DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    Window* w = FromHandle(hwnd);
    if (!w)
        return 0;
    switch (message) {
    case WM_NCCREATE: NcCreate(w, reinterpret_cast<const CREATESTRUCT*>(lParam)); return TRUE;
    case WM_NCCALCSIZE: return 0;
    case WM_NCHITTEST: return HitTest(w, PointOf(lParam));
    case WM_NCPAINT: PaintFrame(w); return 0;
    case WM_NCACTIVATE: NcActivate(w, wParam != 0); return TRUE;
    case WM_SETTEXT: SetText(w, reinterpret_cast<const char*>(lParam)); return TRUE;
    case WM_GETTEXT: return CopyText(w->text, wParam, reinterpret_cast<char*>(lParam));
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(w->text.size());
    case WM_PAINT: Paint(hwnd); return 0;
    case WM_ERASEBKGND: return EraseBackground(hwnd, w, reinterpret_cast<HDC>(wParam));
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC: return reinterpret_cast<LRESULT>(DefaultControlColor(reinterpret_cast<HDC>(wParam), message));
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_SYSCOMMAND: SysCommand(w, wParam, lParam); return 0;
    case WM_SYSKEYDOWN: SysKeyDown(w, wParam, lParam); return 0;
    case WM_WINDOWPOSCHANGED: PositionChanged(hwnd, w, reinterpret_cast<const WINDOWPOS*>(lParam)); return 0;
    case WM_ACTIVATE: Activate(hwnd, w, wParam); return 0;
    case WM_SETCURSOR:
        if (LOWORD(lParam) == HTCLIENT && w->cls->cursor)
            SetCursor(w->cls->cursor);
        return TRUE;
    case WM_MOUSEACTIVATE: return MouseActivate(w, wParam, lParam);
    case WM_NCLBUTTONDOWN: NcButtonDown(hwnd, w, wParam, lParam); return 0;
    case WM_NCLBUTTONDBLCLK: NcDoubleClick(hwnd, w, wParam); return 0;
    case WM_SYSCHAR: SysChar(w, wParam); return 0;
    case WM_CONTEXTMENU:
        if (w->IsChild() && w->parent)
            SendMessage(w->parent->hwnd, WM_CONTEXTMENU, wParam, lParam);
        return 0;
    case WM_CANCELMODE:
        if (GetCapture() == hwnd)
            ReleaseCapture();
        return 0;
    case WM_SETREDRAW: w->redraw = wParam != 0; return 0;
    case WM_QUERYENDSESSION:
    case WM_QUERYOPEN: return TRUE;
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM: return -1;
    case WM_GETFONT: return 0;
    default: return 0;
    }
}
