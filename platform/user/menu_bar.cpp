// Menus on screen: the menu bar in a window's frame, and pop-up menus that run
// their own modal loop (from the bar by Alt+letter or a click, or from
// TrackPopupMenu), driven by the keyboard and the mouse as Windows 95 drives them.
#include "draw.h"
#include "internal.h"
#include "window.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace platform::user {

namespace {

struct Entry {
    std::string text;   // before the tab
    std::string keys;   // after the tab: the accelerator shown
    UINT id = 0;
    UINT state = 0;
    HMENU popup = nullptr;
    bool separator = false;
    bool ownerDrawn = false;
    HBITMAP bitmap = nullptr;   // a bitmap item's picture (or one of HBMMENU_*)
    bool rightJustify = false;  // this item and those after it sit at the bar's right end
    ULONG_PTR data = 0;
    RECT rect{};
};

bool IsBarButton(HBITMAP b)
{
    return b == HBMMENU_MBAR_RESTORE || b == HBMMENU_MBAR_MINIMIZE || b == HBMMENU_MBAR_CLOSE ||
           b == HBMMENU_MBAR_CLOSE_D || b == HBMMENU_MBAR_MINIMIZE_D;
}

std::vector<Entry> EntriesOf(HMENU menu)
{
    std::vector<Entry> out;
    int n = GetMenuItemCount(menu);
    for (int i = 0; i < n; ++i) {
        Entry e;
        e.state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
        e.popup = GetSubMenu(menu, i);
        // A pop-up's state has its item count in the high byte: only the low
        // byte is flags (a count of 8 or more would read as a separator).
        if (e.popup)
            e.state &= 0xFF;
        e.separator = (e.state & MF_SEPARATOR) != 0;
        e.id = e.popup ? 0 : GetMenuItemID(menu, i);
        MENUITEMINFO info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_TYPE | MIIM_DATA;
        if (GetMenuItemInfo(menu, static_cast<UINT>(i), TRUE, &info)) {
            e.ownerDrawn = (info.fType & MF_OWNERDRAW) != 0;
            e.rightJustify = (info.fType & MF_RIGHTJUSTIFY) != 0;
            if (info.fType & MF_BITMAP)
                e.bitmap = reinterpret_cast<HBITMAP>(info.dwTypeData);
            e.data = info.dwItemData;
        }
        char text[256] = {};
        GetMenuString(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
        std::string t = text;
        size_t tab = t.find('\t');
        e.text = t.substr(0, tab);
        if (tab != std::string::npos)
            e.keys = t.substr(tab + 1);
        out.push_back(e);
    }
    return out;
}

bool Disabled(const Entry& e) { return (e.state & (MF_GRAYED | MF_DISABLED)) != 0; }

// The menu bar's items, in window coordinates.
std::vector<Entry> BarLayout(Window* w)
{
    std::vector<Entry> items = EntriesOf(w->menu);
    RECT in = FrameInsets(w->style & ~WS_VSCROLL & ~WS_HSCROLL, w->exStyle, false);
    int top = in.top, height = GetSystemMetrics(SM_CYMENU);
    Painter p(nullptr);
    p.SetFont(nullptr);
    int x = in.left + 6;
    if (!items.empty() && items.front().bitmap == HBMMENU_SYSTEM)
        x = in.left + 1;  // a document's system menu sits at the very start
    size_t firstRight = items.size();
    for (size_t i = 0; i < items.size(); ++i) {
        Entry& e = items[i];
        if (e.separator)
            continue;
        if (e.rightJustify && firstRight == items.size())
            firstRight = i;
        int width = 0;
        if (e.bitmap == HBMMENU_SYSTEM)
            width = 20;
        else if (IsBarButton(e.bitmap))
            width = e.bitmap == HBMMENU_MBAR_CLOSE || e.bitmap == HBMMENU_MBAR_CLOSE_D ? 18 : 16;
        else if (e.bitmap)
            width = p.BitmapSize(e.bitmap).cx + 8;
        else
            width = p.Measure(e.text).cx + 12;
        e.rect = RECT{x, top, x + width, top + height};
        x += width;
    }
    // The right-justified ones end at the bar's right edge.
    if (firstRight < items.size()) {
        int right = w->Width() - in.right - 2;
        int shift = right - items.back().rect.right;
        if (shift > 0)
            for (size_t i = firstRight; i < items.size(); ++i) {
                items[i].rect.left += shift;
                items[i].rect.right += shift;
            }
    }
    return items;
}

// The small page a document's system menu shows as in the menu bar.
// The menu's check mark: a tick seven pixels wide and three thick, in the
// room left of the item's text.
void CheckGlyph(Painter& p, const RECT& item, int color)
{
    const int x = item.left + 7, y = (item.top + item.bottom) / 2 - 3;
    for (int i = 0; i < 7; ++i) {
        const int top = i < 3 ? y + 2 + i : y + 4 - (i - 2);
        p.Line(x + i, top, x + i, top + 3, color);
    }
}

void DocumentGlyph(Painter& p, const RECT& r)
{
    int x = (r.left + r.right) / 2 - 6, y = (r.top + r.bottom) / 2 - 7;
    RECT page{x, y, x + 12, y + 15};
    p.Fill(page, kWindow);
    p.Frame(page, kWindowText);
    // The folded corner.
    p.Fill(RECT{x + 8, y, x + 12, y + 4}, kMenu);
    p.Line(x + 8, y, x + 8, y + 4, kWindowText);
    p.Line(x + 8, y + 4, x + 12, y + 4, kWindowText);
    p.Line(x + 8, y, x + 12, y + 4, kWindowText);
    for (int line = 0; line < 4; ++line)
        p.Line(x + 2, y + 6 + line * 2, x + 10, y + 6 + line * 2, kButtonShadow);
}

struct PopupState : ControlState {
    HMENU menu = nullptr;
    HWND owner = nullptr;  // measures and draws the owner-drawn items
    bool notify = true;    // and hears WM_INITMENUPOPUP and WM_MENUSELECT
    std::vector<Entry> entries;
    int hot = -1;
};

constexpr int kItemHeight = 18;
constexpr int kSeparatorHeight = 9;

SIZE LayoutPopup(PopupState* s)
{
    Painter p(nullptr);
    p.SetFont(nullptr);
    int textWidth = 0, keysWidth = 0, ownerWidth = 0, y = 3;
    for (Entry& e : s->entries) {
        int h = e.separator ? kSeparatorHeight : kItemHeight;
        if (e.ownerDrawn && !e.separator) {
            // The owner gives the item's size; the check mark's room is added.
            MEASUREITEMSTRUCT mis{ODT_MENU, 0, e.id, 0, 0, e.data};
            if (s->owner)
                SendMessage(s->owner, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&mis));
            h = static_cast<int>(mis.itemHeight);
            ownerWidth = std::max<int>(ownerWidth, static_cast<int>(mis.itemWidth) + LOWORD(GetMenuCheckMarkDimensions()));
        }
        e.rect = RECT{3, y, 0, y + h};
        y += h;
        if (!e.ownerDrawn) {
            textWidth = std::max<int>(textWidth, p.Measure(e.text).cx);
            keysWidth = std::max<int>(keysWidth, p.Measure(e.keys).cx);
        }
    }
    int width = 3 + std::max(20 + textWidth + (keysWidth ? 24 + keysWidth : 0) + 20, ownerWidth) + 3;
    for (Entry& e : s->entries)
        e.rect.right = width - 3;
    return SIZE{width, y + 3};
}

LRESULT CALLBACK PopupProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    Window* w = FromHandle(hwnd);
    if (!w)
        return 0;
    auto* s = dynamic_cast<PopupState*>(w->control.get());
    if (message == WM_PAINT && s) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        if (dc) {
            Painter p(dc);
            p.SetFont(nullptr);
            RECT all{0, 0, w->ClientWidth(), w->ClientHeight()};
            p.Fill(all, kMenu);
            p.DrawEdge(all, Edge::Raised);
            for (size_t i = 0; i < s->entries.size(); ++i) {
                const Entry& e = s->entries[i];
                if (e.separator) {
                    int y = (e.rect.top + e.rect.bottom) / 2 - 1;
                    p.DrawEdge(RECT{e.rect.left + 1, y, e.rect.right - 1, y + 2}, Edge::Etched);
                    continue;
                }
                bool hot = static_cast<int>(i) == s->hot;
                if (e.ownerDrawn) {
                    // Drawn by the owner in the menu's colours.
                    p.SetBackColor(kMenu);
                    p.SetTextColor(kMenuText);
                    UINT state = (hot ? ODS_SELECTED : 0) | (Disabled(e) ? ODS_GRAYED : 0) |
                                 ((e.state & MF_CHECKED) ? ODS_CHECKED : 0);
                    DRAWITEMSTRUCT dis{ODT_MENU, 0, e.id, ODA_DRAWENTIRE, state,
                                       reinterpret_cast<HWND>(s->menu), dc, e.rect, e.data};
                    if (s->owner)
                        SendMessage(s->owner, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&dis));
                    continue;
                }
                if (hot)
                    p.Fill(e.rect, kHighlight);
                int color = hot ? kHighlightText : kMenuText;
                RECT text{e.rect.left + 20, e.rect.top, e.rect.right - 20, e.rect.bottom};
                if (Disabled(e) && !hot) {
                    p.GrayText(text, e.text, kLeft | kVCenter | kSingleLine);
                    p.GrayText(text, e.keys, kRight | kVCenter | kSingleLine);
                } else {
                    p.Text(text, e.text, kLeft | kVCenter | kSingleLine, Disabled(e) ? kGrayText : color);
                    p.Text(text, e.keys, kRight | kVCenter | kSingleLine, Disabled(e) ? kGrayText : color);
                }
                if (e.state & MF_CHECKED)
                    CheckGlyph(p, e.rect, Disabled(e) ? kGrayText : color);
                if (e.popup)
                    p.Arrow(RECT{e.rect.right - 14, e.rect.top, e.rect.right - 4, e.rect.bottom}, 3, Disabled(e));
            }
        }
        EndPaint(hwnd, &ps);
        return 0;
    }
    if (message == WM_ERASEBKGND)
        return 1;
    if (message == WM_MOUSEACTIVATE)
        return MA_NOACTIVATE;
    return DefWindowProc(hwnd, message, wParam, lParam);
}

void Select(HWND owner, HWND popup, PopupState* s, int index)
{
    if (index == s->hot)
        return;
    s->hot = index;
    InvalidateRect(popup, nullptr, FALSE);
    if (owner && s->notify && index >= 0) {
        const Entry& e = s->entries[static_cast<size_t>(index)];
        UINT flags = e.state & 0xFFFF;
        if (e.popup)
            flags |= MF_POPUP;
        SendMessage(owner, WM_MENUSELECT, MAKEWPARAM(e.popup ? index : e.id, flags), reinterpret_cast<LPARAM>(s->menu));
    }
}

int Step(PopupState* s, int from, int direction)
{
    int n = static_cast<int>(s->entries.size());
    for (int k = 1; k <= n; ++k) {
        int i = ((from + direction * k) % n + n) % n;
        if (!s->entries[static_cast<size_t>(i)].separator)
            return i;
    }
    return -1;
}

// What a pop-up loop ended with.
struct Outcome {
    UINT command = 0;     // the chosen item, or 0
    int moveBar = 0;      // Left or Right on a bar's pop-up: to the next bar item
    bool closeAll = false;
};

Outcome RunPopup(HWND owner, HMENU menu, POINT at, bool fromBar, int depth, bool notify = true);

Outcome Choose(HWND owner, HWND popup, PopupState* s, int index, int depth)
{
    const Entry& e = s->entries[static_cast<size_t>(index)];
    if (Disabled(e) || e.separator)
        return Outcome{};
    if (e.popup) {
        RECT r;
        GetWindowRect(popup, &r);
        Outcome inner = RunPopup(owner, e.popup, POINT{r.right - 3, r.top + e.rect.top - 3}, false, depth + 1, s->notify);
        if (inner.command || inner.closeAll)
            return inner;
        return Outcome{0, 0, false};
    }
    return Outcome{e.id, 0, true};
}

Outcome RunPopup(HWND owner, HMENU menu, POINT at, bool fromBar, int depth, bool notify)
{
    if (depth > 8 || !IsMenu(menu))
        return Outcome{0, 0, true};
    if (owner && notify)
        SendMessage(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), 0);
    NextCreation().layerInternal = true;
    HWND popup = CreateWindowEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, "#32768", "", WS_POPUP, at.x, at.y, 10, 10, owner,
                                nullptr, nullptr, nullptr);
    Window* w = FromHandle(popup);
    if (!w)
        return Outcome{0, 0, true};
    auto state = std::make_unique<PopupState>();
    PopupState* s = state.get();
    w->control = std::move(state);
    s->menu = menu;
    s->owner = owner;
    s->notify = notify;
    s->entries = EntriesOf(menu);
    SIZE size = LayoutPopup(s);
    SIZE screen{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    int x = std::clamp<int>(at.x, 0, std::max<int>(0, screen.cx - size.cx));
    int y = std::clamp<int>(at.y, 0, std::max<int>(0, screen.cy - size.cy));
    SetWindowPos(popup, HWND_TOPMOST, x, y, size.cx, size.cy, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    if (fromBar)
        Select(owner, popup, s, Step(s, -1, 1));
    Outcome result{0, 0, false};
    bool done = false;
    while (!done && IsWindow(popup)) {
        MSG msg;
        if (!GetMessage(&msg, nullptr, 0, 0)) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            result.closeAll = true;
            break;
        }
        switch (msg.message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            switch (msg.wParam) {
            case VK_UP: Select(owner, popup, s, Step(s, s->hot < 0 ? 0 : s->hot, -1)); break;
            case VK_DOWN: Select(owner, popup, s, Step(s, s->hot, 1)); break;
            case VK_ESCAPE: done = true; break;
            case VK_MENU: result.closeAll = true; done = true; break;
            case VK_LEFT:
                if (depth > 0) {
                    done = true;
                } else if (fromBar) {
                    result.moveBar = -1;
                    done = true;
                }
                break;
            case VK_RIGHT:
                if (s->hot >= 0 && s->entries[static_cast<size_t>(s->hot)].popup) {
                    result = Choose(owner, popup, s, s->hot, depth);
                    done = result.command || result.closeAll;
                } else if (fromBar || depth > 0) {
                    result.moveBar = 1;
                    done = true;
                }
                break;
            case VK_RETURN:
                if (s->hot >= 0) {
                    result = Choose(owner, popup, s, s->hot, depth);
                    done = result.command || result.closeAll;
                }
                break;
            default:
                TranslateMessage(&msg);  // letters become mnemonics
                break;
            }
            break;
        case WM_CHAR:
        case WM_SYSCHAR: {
            char key = static_cast<char>(std::toupper(static_cast<int>(msg.wParam)));
            for (size_t i = 0; i < s->entries.size(); ++i)
                if (!s->entries[i].separator && MnemonicOf(s->entries[i].text) == key) {
                    Select(owner, popup, s, static_cast<int>(i));
                    result = Choose(owner, popup, s, static_cast<int>(i), depth);
                    done = result.command || result.closeAll;
                    break;
                }
            break;
        }
        case WM_KEYUP:
        case WM_SYSKEYUP:
            break;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_NCLBUTTONDOWN:
        case WM_NCLBUTTONUP:
        case WM_RBUTTONDOWN:
        case WM_MOUSEMOVE:
        case WM_NCMOUSEMOVE: {
            POINT pt = msg.pt;
            RECT r;
            GetWindowRect(popup, &r);
            bool inside = pt.x >= r.left && pt.x < r.right && pt.y >= r.top && pt.y < r.bottom;
            int index = -1;
            for (size_t i = 0; inside && i < s->entries.size(); ++i) {
                const RECT& e = s->entries[i].rect;
                if (pt.y - r.top >= e.top && pt.y - r.top < e.bottom && !s->entries[i].separator)
                    index = static_cast<int>(i);
            }
            if (msg.message == WM_MOUSEMOVE || msg.message == WM_NCMOUSEMOVE) {
                if (index >= 0)
                    Select(owner, popup, s, index);
            } else if (!inside && (msg.message == WM_LBUTTONDOWN || msg.message == WM_NCLBUTTONDOWN ||
                                   msg.message == WM_RBUTTONDOWN)) {
                result.closeAll = true;  // a click elsewhere closes the menus
                done = true;
            } else if (index >= 0 && (msg.message == WM_LBUTTONUP || msg.message == WM_NCLBUTTONUP)) {
                Select(owner, popup, s, index);
                result = Choose(owner, popup, s, index, depth);
                done = result.command || result.closeAll;
            }
            break;
        }
        default:
            DispatchMessage(&msg);
            break;
        }
    }
    if (IsWindow(popup))
        DestroyWindow(popup);
    return result;
}

UINT RunFromBar(Window* w, int index)
{
    HWND owner = w->hwnd;
    SendMessage(owner, WM_ENTERMENULOOP, FALSE, 0);
    SendMessage(owner, WM_INITMENU, reinterpret_cast<WPARAM>(w->menu), 0);
    UINT command = 0;
    for (int guard = 0; guard < 64 && IsWindow(owner); ++guard) {
        std::vector<Entry> bar = BarLayout(w);
        if (index < 0 || index >= static_cast<int>(bar.size()))
            break;
        const Entry& item = bar[static_cast<size_t>(index)];
        if (!item.popup) {
            if (!Disabled(item))
                command = item.id;
            break;
        }
        POINT at{item.rect.left, item.rect.bottom};
        POINT origin = WindowOrigin(w);
        at.x += origin.x;
        at.y += origin.y;
        // The title of the open pop-up shows highlighted while it is open.
        w->openMenuItem = index;
        InvalidateFrame(w);
        Outcome o = RunPopup(owner, item.popup, at, true, 0);
        if (!IsWindow(owner))
            return 0;
        w->openMenuItem = -1;
        InvalidateFrame(w);
        if (o.command || o.closeAll || !o.moveBar) {
            command = o.command;
            break;
        }
        // Left and Right go from pop-up to pop-up; the buttons of a
        // maximised document are for the mouse.
        int n = static_cast<int>(bar.size());
        for (int k = 0; k < n; ++k) {
            index = ((index + o.moveBar) % n + n) % n;
            if (bar[static_cast<size_t>(index)].popup)
                break;
        }
    }
    if (IsWindow(owner))
        SendMessage(owner, WM_EXITMENULOOP, FALSE, 0);
    return command;
}

}  // namespace

void PaintMenuBar(Painter& p, const RECT& bar, Window* w)
{
    p.Fill(bar, kMenu);
    p.SetFont(nullptr);
    const std::vector<Entry> entries = BarLayout(w);
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        if (e.separator)
            continue;
        RECT r{e.rect.left, bar.top, e.rect.right, bar.bottom};
        if (e.bitmap == HBMMENU_SYSTEM) {
            DocumentGlyph(p, r);
            continue;
        }
        if (IsBarButton(e.bitmap)) {
            int cy = (r.top + r.bottom) / 2;
            RECT box{r.right - 16, cy - 7, r.right, cy + 7};
            CaptionGlyph glyph = e.bitmap == HBMMENU_MBAR_RESTORE    ? CaptionGlyph::Restore
                                 : e.bitmap == HBMMENU_MBAR_MINIMIZE || e.bitmap == HBMMENU_MBAR_MINIMIZE_D
                                     ? CaptionGlyph::Minimize
                                     : CaptionGlyph::Close;
            p.CaptionButton(box, glyph, false,
                            Disabled(e) || e.bitmap == HBMMENU_MBAR_CLOSE_D || e.bitmap == HBMMENU_MBAR_MINIMIZE_D);
            continue;
        }
        if (e.bitmap) {
            SIZE size = p.BitmapSize(e.bitmap);
            p.Bitmap(e.bitmap, r.left + 4, (r.top + r.bottom - size.cy) / 2);
            continue;
        }
        const bool open = static_cast<int>(i) == w->openMenuItem;
        if (open)
            p.Fill(r, kHighlight);
        if (Disabled(e) && !open)
            p.GrayText(r, e.text, kCenter | kVCenter | kSingleLine);
        else
            p.Text(r, e.text, kCenter | kVCenter | kSingleLine, open ? kHighlightText : kMenuText);
    }
}

int MenuBarItemAt(Window* w, POINT screen)
{
    if (!w->menu || w->IsChild())
        return -1;
    POINT o = WindowOrigin(w);
    std::vector<Entry> bar = BarLayout(w);
    for (size_t i = 0; i < bar.size(); ++i) {
        const RECT& r = bar[i].rect;
        if (screen.x - o.x >= r.left && screen.x - o.x < r.right && screen.y - o.y >= r.top && screen.y - o.y < r.bottom)
            return static_cast<int>(i);
    }
    return -1;
}

bool OpenMenuBar(Window* w, char mnemonic, int index)
{
    if (!w || w->IsChild() || !w->menu)
        return false;
    if (mnemonic) {
        index = -1;
        std::vector<Entry> bar = BarLayout(w);
        char key = static_cast<char>(std::toupper(static_cast<unsigned char>(mnemonic)));
        for (size_t i = 0; i < bar.size(); ++i)
            if (!bar[i].separator && MnemonicOf(bar[i].text) == key)
                index = static_cast<int>(i);
        if (index < 0)
            return false;
    }
    HWND hwnd = w->hwnd;
    UINT command = RunFromBar(w, index);
    if (command && IsWindow(hwnd))
        PostMessage(hwnd, WM_COMMAND, MAKEWPARAM(command, 0), 0);
    return true;
}

void RegisterMenuClass()
{
    WindowManager::Get().RegisterSystemClass("#32768", PopupProc, CS_SAVEBITS | CS_DBLCLKS, 0,
                                             LoadCursor(nullptr, IDC_ARROW));
}

}  // namespace platform::user

using namespace platform::user;

BOOL WINAPI TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, const RECT* rect)
{
    if (!IsMenu(menu))
        return FALSE;
    if (flags & TPM_CENTERALIGN || flags & TPM_RIGHTALIGN) {
        // Measured as it will be shown, to align it on x.
        PopupState probe;
        probe.owner = owner;
        probe.entries = EntriesOf(menu);
        SIZE size = LayoutPopup(&probe);
        x -= (flags & TPM_RIGHTALIGN) ? size.cx : size.cx / 2;
    }
    // Without notices the owner still measures and draws its own items.
    const bool notify = !(flags & TPM_NONOTIFY);
    if (owner && notify)
        SendMessage(owner, WM_ENTERMENULOOP, TRUE, 0);
    Outcome o = RunPopup(owner, menu, POINT{x, y}, false, 0, notify);
    if (owner && notify && IsWindow(owner))
        SendMessage(owner, WM_EXITMENULOOP, TRUE, 0);
    if (flags & TPM_RETURNCMD)
        return static_cast<BOOL>(o.command);
    if (o.command && owner && IsWindow(owner))
        PostMessage(owner, WM_COMMAND, MAKEWPARAM(o.command, 0), 0);
    return TRUE;
}
