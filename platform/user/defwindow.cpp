// DefWindowProc: what a window does with the messages its procedure passes on.
#include "internal.h"
#include "queue.h"
#include "surface.h"
#include "window.h"

#include <algorithm>
#include <cstring>

using namespace platform::user;

namespace {

LRESULT CopyText(const std::string& text, WPARAM size, LPARAM buffer)
{
    char* out = reinterpret_cast<char*>(buffer);
    if (!out || size == 0)
        return 0;
    size_t n = std::min<size_t>(size - 1, text.size());
    std::memcpy(out, text.data(), n);
    out[n] = 0;
    return static_cast<LRESULT>(n);
}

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

}  // namespace

namespace platform::user {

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
    case WM_NCCREATE: {
        auto* cs = reinterpret_cast<CREATESTRUCT*>(lParam);
        if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName))
            w->text = cs->lpszName;
        if (w->style & (WS_HSCROLL | WS_VSCROLL)) {
            w->hscroll = ScrollBarState{0, 100, 0, 0, (w->style & WS_HSCROLL) != 0, true};
            w->vscroll = ScrollBarState{0, 100, 0, 0, (w->style & WS_VSCROLL) != 0, true};
        }
        return TRUE;
    }
    case WM_NCCALCSIZE:
        return 0;
    case WM_NCHITTEST:
        return HitTest(w, POINT{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))});
    case WM_NCPAINT:
        PaintFrame(w);
        return 0;
    case WM_NCACTIVATE:
        w->ncActive = wParam != 0;
        if ((w->style & WS_CAPTION) == WS_CAPTION)
            w->needsFrame = true;
        // The captions of the child windows inside (document windows) follow.
        if (!w->IsChild())
            for (Window* c : WindowManager::Get().AllWindows())
                if (c->IsChild() && (c->style & WS_CAPTION) == WS_CAPTION && IsDescendant(w, c))
                    InvalidateFrame(c);
        return TRUE;
    case WM_SETTEXT:
        w->text = lParam ? reinterpret_cast<const char*>(lParam) : "";
        if ((w->style & WS_CAPTION) == WS_CAPTION)
            w->needsFrame = true;
        return TRUE;
    case WM_GETTEXT:
        return CopyText(w->text, wParam, lParam);
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(w->text.size());
    case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND: {
        HBRUSH brush = w->cls->background;
        if (!brush)
            return 0;
        RECT r;
        GetClientRect(hwnd, &r);
        FillWithBrush(reinterpret_cast<HDC>(wParam), r, brush);
        return 1;
    }
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        return reinterpret_cast<LRESULT>(DefaultControlColor(reinterpret_cast<HDC>(wParam), message));
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    case WM_SYSCOMMAND:
        SysCommand(w, wParam, lParam);
        return 0;
    case WM_SYSKEYDOWN:
        if (wParam == VK_F4 && (lParam & (1 << 29))) {
            Window* top = TopLevelOf(w);
            if (!(top->cls->style & CS_NOCLOSE))
                PostMessage(top->hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
        }
        return 0;
    case WM_WINDOWPOSCHANGED: {
        auto* pos = reinterpret_cast<WINDOWPOS*>(lParam);
        if (pos && !(pos->flags & SWP_NOMOVE))
            SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(w->rect.left + w->client.left, w->rect.top + w->client.top));
        if (pos && !(pos->flags & SWP_NOSIZE) && FromHandle(hwnd))
            SendMessage(hwnd, WM_SIZE, w->maximized ? SIZE_MAXIMIZED : SIZE_RESTORED,
                        MAKELPARAM(w->ClientWidth(), w->ClientHeight()));
        return 0;
    }
    case WM_ACTIVATE:
        // The window that had the focus when this one was left gets it back.
        if (LOWORD(wParam) != WA_INACTIVE && !w->minimized)
            SetFocus(w->IsChild() ? hwnd : FocusToRestore(w));
        return 0;
    case WM_SETCURSOR:
        if (LOWORD(lParam) == HTCLIENT && w->cls->cursor)
            SetCursor(w->cls->cursor);
        return TRUE;
    case WM_MOUSEACTIVATE:
        if (w->IsChild() && w->parent) {
            LRESULT r = SendMessage(w->parent->hwnd, WM_MOUSEACTIVATE, wParam, lParam);
            if (r)
                return r;
        }
        return MA_ACTIVATE;
    case WM_NCLBUTTONDOWN:
        if (wParam == HTCLOSE)
            PostMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
        if (wParam == HTMINBUTTON)
            PostMessage(hwnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
        if (wParam == HTMAXBUTTON)
            PostMessage(hwnd, WM_SYSCOMMAND, w->maximized ? SC_RESTORE : SC_MAXIMIZE, 0);
        if (wParam == HTMENU) {
            int index = MenuBarItemAt(w, POINT{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))});
            if (index >= 0)
                OpenMenuBar(w, 0, index);
        }
        return 0;
    case WM_NCLBUTTONDBLCLK:
        // A double click on the caption maximises or restores.
        if (wParam == HTCAPTION && (w->style & WS_MAXIMIZEBOX))
            PostMessage(hwnd, WM_SYSCOMMAND, w->maximized ? SC_RESTORE : SC_MAXIMIZE, 0);
        return 0;
    case WM_SYSCHAR: {
        // Alt+letter opens the menu bar item with that mnemonic.
        Window* top = TopLevelOf(w);
        if (wParam == ' ')
            SendMessage(top->hwnd, WM_SYSCOMMAND, SC_KEYMENU, ' ');
        else if (top->menu)
            OpenMenuBar(top, static_cast<char>(wParam), 0);
        return 0;
    }
    case WM_CONTEXTMENU:
        if (w->IsChild() && w->parent)
            SendMessage(w->parent->hwnd, WM_CONTEXTMENU, wParam, lParam);
        return 0;
    case WM_CANCELMODE:
        if (GetCapture() == hwnd)
            ReleaseCapture();
        return 0;
    case WM_SETREDRAW:
        w->redraw = wParam != 0;
        return 0;
    case WM_QUERYENDSESSION:
    case WM_QUERYOPEN:
        return TRUE;
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
        return -1;
    case WM_GETFONT:
        return 0;
    default:
        return 0;
    }
}
