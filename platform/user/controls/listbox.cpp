// The list box class: single, multiple and extended selection, sorted lists,
// owner-drawn fixed and variable items, item data and LB_DIR.
#include "control.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

#include <winbase.h>

namespace platform::user {

namespace {

struct Item {
    std::string text;
    ULONG_PTR data = 0;
    bool selected = false;
    int height = 0;
};

struct ListBoxState : ControlState {
    std::vector<Item> items;
    int caret = -1;     // the focus item; in a single-selection list the selection too
    int anchor = -1;
    int top = 0;
    int itemHeight = 13;
    HFONT font = nullptr;
    bool focused = false;
    bool tracking = false;
    std::vector<int> tabStops;
    int horizontalExtent = 0;
};

// Where a list's notifications and owner-draw questions go: its parent, or the
// combo box whose drop-down it is.
HWND TargetOf(Window* w)
{
    if (w->IsChild())
        return w->parent->hwnd;
    return static_cast<HWND>(GetProp(w->hwnd, "TwComboBox"));
}

bool OwnerDrawn(Window* w) { return (w->style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0; }
bool HasStrings(Window* w) { return !OwnerDrawn(w) || (w->style & LBS_HASSTRINGS); }
bool MultipleSel(Window* w) { return (w->style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0; }
bool Variable(Window* w) { return (w->style & LBS_OWNERDRAWVARIABLE) != 0; }

int HeightOf(Window* w, ListBoxState* s, int i)
{
    if (Variable(w) && i >= 0 && i < static_cast<int>(s->items.size()) && s->items[static_cast<size_t>(i)].height)
        return s->items[static_cast<size_t>(i)].height;
    return s->itemHeight;
}

int VisibleCount(Window* w, ListBoxState* s)
{
    int h = w->ClientHeight(), n = 0;
    for (int i = s->top; i < static_cast<int>(s->items.size()) && h > 0; ++i) {
        h -= HeightOf(w, s, i);
        if (h >= 0)
            ++n;
    }
    return std::max(1, n + (h > 0 ? h / s->itemHeight : 0));
}

void UpdateScroll(Window* w, ListBoxState* s)
{
    if (!(w->style & WS_VSCROLL))
        return;
    int count = static_cast<int>(s->items.size());
    int page = VisibleCount(w, s);
    // The bar shows only when the items do not all fit.
    if (!(w->style & LBS_DISABLENOSCROLL)) {
        int fit = std::max(1, w->ClientHeight() / std::max(1, s->itemHeight));
        ShowScrollBar(w->hwnd, SB_VERT, count > fit);
    }
    SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, std::max(0, count - 1), static_cast<UINT>(page), s->top, 0};
    SetScrollInfo(w->hwnd, SB_VERT, &si, TRUE);
}

void Repaint(Window* w) { InvalidateRect(w->hwnd, nullptr, TRUE); }

RECT ItemRect(Window* w, ListBoxState* s, int index)
{
    int y = 0;
    if (index >= s->top)
        for (int i = s->top; i < index; ++i)
            y += HeightOf(w, s, i);
    else
        for (int i = index; i < s->top; ++i)
            y -= HeightOf(w, s, i);
    return RECT{0, y, w->ClientWidth(), y + HeightOf(w, s, index)};
}

void EnsureVisible(Window* w, ListBoxState* s, int index)
{
    if (index < 0)
        return;
    if (index < s->top) {
        s->top = index;
    } else {
        while (s->top < index && ItemRect(w, s, index).bottom > w->ClientHeight())
            ++s->top;
    }
    UpdateScroll(w, s);
}

int Compare(Window* w, ListBoxState* s, const Item& a, int indexB)
{
    const Item& b = s->items[static_cast<size_t>(indexB)];
    if (HasStrings(w))
        return strcasecmp(a.text.c_str(), b.text.c_str());
    COMPAREITEMSTRUCT cis{ODT_LISTBOX, static_cast<UINT>(w->id), w->hwnd, static_cast<UINT>(-1), a.data,
                          static_cast<UINT>(indexB), b.data, 0};
    return static_cast<int>(SendMessage(TargetOf(w), WM_COMPAREITEM, w->id, reinterpret_cast<LPARAM>(&cis)));
}

void Measure(Window* w, ListBoxState* s, int index)
{
    if (!Variable(w))
        return;
    Item& item = s->items[static_cast<size_t>(index)];
    MEASUREITEMSTRUCT mis{ODT_LISTBOX, static_cast<UINT>(w->id), static_cast<UINT>(index),
                          static_cast<UINT>(w->ClientWidth()), static_cast<UINT>(s->itemHeight), item.data};
    SendMessage(TargetOf(w), WM_MEASUREITEM, w->id, reinterpret_cast<LPARAM>(&mis));
    item.height = static_cast<int>(mis.itemHeight);
}

LRESULT Insert(Window* w, ListBoxState* s, int index, LPARAM value, bool sorted)
{
    Item item;
    if (HasStrings(w))
        item.text = value ? reinterpret_cast<const char*>(value) : "";
    else
        item.data = static_cast<ULONG_PTR>(value);
    int count = static_cast<int>(s->items.size());
    if (sorted) {
        index = count;
        for (int i = 0; i < count; ++i)
            if (Compare(w, s, item, i) < 0) {
                index = i;
                break;
            }
    } else if (index < 0 || index > count) {
        if (index > count)
            return LB_ERR;
        index = count;
    }
    s->items.insert(s->items.begin() + index, std::move(item));
    if (s->caret >= index && count > 0)
        ++s->caret;
    if (s->anchor >= index && count > 0)
        ++s->anchor;
    Measure(w, s, index);
    UpdateScroll(w, s);
    if (w->redraw)
        Repaint(w);
    return index;
}

void Delete(Window* w, ListBoxState* s, int index)
{
    Item& item = s->items[static_cast<size_t>(index)];
    if (OwnerDrawn(w) || item.data) {
        DELETEITEMSTRUCT dis{ODT_LISTBOX, static_cast<UINT>(w->id), static_cast<UINT>(index), w->hwnd, item.data};
        SendMessage(TargetOf(w), WM_DELETEITEM, w->id, reinterpret_cast<LPARAM>(&dis));
    }
    s->items.erase(s->items.begin() + index);
    if (s->caret == index)
        s->caret = MultipleSel(w) ? std::min(index, static_cast<int>(s->items.size()) - 1) : -1;
    else if (s->caret > index)
        --s->caret;
    if (s->anchor >= index)
        s->anchor = std::max(-1, s->anchor - 1);
    s->top = std::clamp(s->top, 0, std::max(0, static_cast<int>(s->items.size()) - 1));
}

int Find(Window* w, ListBoxState* s, int start, const char* text, bool exact)
{
    int count = static_cast<int>(s->items.size());
    if (count == 0)
        return LB_ERR;
    if (start < -1 || start >= count)
        start = -1;
    for (int step = 1; step <= count; ++step) {
        int i = (start + step) % count;
        const Item& item = s->items[static_cast<size_t>(i)];
        if (!HasStrings(w)) {
            if (item.data == reinterpret_cast<ULONG_PTR>(text))
                return i;
            continue;
        }
        size_t n = std::strlen(text);
        if (exact ? strcasecmp(item.text.c_str(), text) == 0 : strncasecmp(item.text.c_str(), text, n) == 0)
            return i;
    }
    return LB_ERR;
}

void SelectSingle(Window* w, ListBoxState* s, int index)
{
    for (auto& item : s->items)
        item.selected = false;
    s->caret = index;
    if (index >= 0)
        s->items[static_cast<size_t>(index)].selected = true;
    EnsureVisible(w, s, index);
    Repaint(w);
}

void SelChanged(Window* w)
{
    if (!(w->style & LBS_NOTIFY))
        return;
    if (w->IsChild())
        Notify(w->hwnd, LBN_SELCHANGE);
    else if (HWND combo = TargetOf(w))
        SendMessage(combo, WM_COMMAND, MAKEWPARAM(w->id, LBN_SELCHANGE), reinterpret_cast<LPARAM>(w->hwnd));
}

// What a click on an item does, with the keys held as wParam gives them.
void ClickItem(Window* w, ListBoxState* s, int index, WPARAM keys)
{
    if (index < 0 || index >= static_cast<int>(s->items.size()) || (w->style & LBS_NOSEL))
        return;
    if (w->style & LBS_EXTENDEDSEL) {
        if (keys & MK_SHIFT) {
            int a = s->anchor < 0 ? index : s->anchor;
            if (!(keys & MK_CONTROL))
                for (auto& item : s->items)
                    item.selected = false;
            for (int i = std::min(a, index); i <= std::max(a, index); ++i)
                s->items[static_cast<size_t>(i)].selected = true;
        } else if (keys & MK_CONTROL) {
            s->items[static_cast<size_t>(index)].selected = !s->items[static_cast<size_t>(index)].selected;
            s->anchor = index;
        } else {
            for (auto& item : s->items)
                item.selected = false;
            s->items[static_cast<size_t>(index)].selected = true;
            s->anchor = index;
        }
        s->caret = index;
    } else if (w->style & LBS_MULTIPLESEL) {
        s->items[static_cast<size_t>(index)].selected = !s->items[static_cast<size_t>(index)].selected;
        s->caret = index;
    } else {
        if (s->caret == index && s->items[static_cast<size_t>(index)].selected) {
            EnsureVisible(w, s, index);
            return;
        }
        SelectSingle(w, s, index);
    }
    EnsureVisible(w, s, index);
    Repaint(w);
    SelChanged(w);
}

int ItemAt(Window* w, ListBoxState* s, POINT p, bool* outside)
{
    int y = 0;
    int count = static_cast<int>(s->items.size());
    *outside = p.x < 0 || p.x >= w->ClientWidth() || p.y < 0 || p.y >= w->ClientHeight();
    if (p.y < 0) {
        *outside = true;
        return std::max(0, s->top - 1);
    }
    for (int i = s->top; i < count; ++i) {
        int h = HeightOf(w, s, i);
        if (p.y < y + h)
            return i;
        y += h;
    }
    *outside = true;
    return std::max(0, count - 1);
}

void Paint(HWND hwnd, Window* w, ListBoxState* s)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    if (!dc)
        return;
    HBRUSH brush = ParentColors(hwnd, dc, WM_CTLCOLORLISTBOX);
    {
        Painter p(dc);
        p.SetFont(s->font);
        RECT client{0, 0, w->ClientWidth(), w->ClientHeight()};
        p.FillBrush(client, brush);
        int count = static_cast<int>(s->items.size());
        for (int i = s->top; i < count; ++i) {
            RECT r = ItemRect(w, s, i);
            if (r.top >= client.bottom)
                break;
            const Item& item = s->items[static_cast<size_t>(i)];
            bool focusItem = s->focused && i == s->caret;
            if (OwnerDrawn(w)) {
                UINT state = (item.selected ? ODS_SELECTED : 0) | (focusItem ? ODS_FOCUS : 0) |
                             (w->Enabled() ? 0 : ODS_DISABLED);
                OwnerDraw(hwnd, ODT_LISTBOX, static_cast<UINT>(i), ODA_DRAWENTIRE, state, dc, r, item.data);
                continue;
            }
            RECT text{r.left + 2, r.top, r.right, r.bottom};
            UINT flags = kLeft | kSingleLine | kVCenter | kNoPrefix | ((w->style & LBS_USETABSTOPS) ? UINT{kExpandTabs} : 0u);
            if (item.selected) {
                p.Fill(r, kHighlight);
                p.Text(text, item.text, flags, kHighlightText);
            } else {
                p.Text(text, item.text, flags, w->Enabled() ? -1 : kGrayText);
            }
            if (focusItem)
                p.FocusRect(r);
        }
        if (count == 0 && s->focused) {
            RECT r{0, 0, client.right, s->itemHeight};
            p.FocusRect(r);
        }
    }
    EndPaint(hwnd, &ps);
}

void KeyDown(Window* w, ListBoxState* s, WPARAM vk)
{
    int count = static_cast<int>(s->items.size());
    if (!count)
        return;
    int page = std::max(1, VisibleCount(w, s) - 1);
    int target = s->caret < 0 ? 0 : s->caret;
    switch (vk) {
    case VK_UP:
    case VK_LEFT: target = std::max(0, s->caret < 0 ? 0 : s->caret - 1); break;
    case VK_DOWN:
    case VK_RIGHT: target = std::min(count - 1, s->caret + 1); break;
    case VK_PRIOR: target = std::max(0, target - page); break;
    case VK_NEXT: target = std::min(count - 1, target + page); break;
    case VK_HOME: target = 0; break;
    case VK_END: target = count - 1; break;
    case VK_SPACE:
        if (w->style & LBS_MULTIPLESEL)
            ClickItem(w, s, std::max(0, s->caret), 0);
        return;
    default: return;
    }
    if (w->style & LBS_MULTIPLESEL) {
        s->caret = target;
        EnsureVisible(w, s, target);
        Repaint(w);
        return;
    }
    bool shift = GetKeyState(VK_SHIFT) & 0x8000;
    ClickItem(w, s, target, (w->style & LBS_EXTENDEDSEL) && shift ? MK_SHIFT : 0);
}

LRESULT Directory(Window* w, ListBoxState* s, UINT attributes, const char* spec)
{
    LRESULT last = LB_ERR;
    bool exclusive = attributes & DDL_EXCLUSIVE;
    auto add = [&](const std::string& text) {
        last = Insert(w, s, -1, reinterpret_cast<LPARAM>(text.c_str()), (w->style & LBS_SORT) != 0);
    };
    WIN32_FIND_DATA fd;
    HANDLE find = FindFirstFile(spec, &fd);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            bool dir = fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY;
            if (dir) {
                if ((attributes & DDL_DIRECTORY) && std::strcmp(fd.cFileName, ".") != 0)
                    add(std::string("[") + fd.cFileName + "]");
                continue;
            }
            if (exclusive && !(attributes & (DDL_READONLY | DDL_HIDDEN | DDL_SYSTEM | DDL_ARCHIVE)))
                continue;
            DWORD a = fd.dwFileAttributes;
            if ((a & FILE_ATTRIBUTE_HIDDEN) && !(attributes & DDL_HIDDEN))
                continue;
            if ((a & FILE_ATTRIBUTE_SYSTEM) && !(attributes & DDL_SYSTEM))
                continue;
            if (exclusive && !((a & FILE_ATTRIBUTE_READONLY && attributes & DDL_READONLY) ||
                               (a & FILE_ATTRIBUTE_ARCHIVE && attributes & DDL_ARCHIVE)))
                continue;
            add(fd.cFileName);
        } while (FindNextFile(find, &fd));
        FindClose(find);
    }
    if (attributes & DDL_DRIVES) {
        DWORD drives = GetLogicalDrives();
        for (int i = 0; i < 26; ++i)
            if (drives & (1u << i))
                add(std::string("[-") + static_cast<char>('a' + i) + "-]");
    }
    return last;
}

}  // namespace

LRESULT CALLBACK ListBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    Window* w = FromHandle(hwnd);
    if (!w)
        return 0;
    ListBoxState* s = MakeState<ListBoxState>(hwnd);
    int count = static_cast<int>(s->items.size());
    auto valid = [&](WPARAM i) { return static_cast<int>(i) >= 0 && static_cast<int>(i) < count; };
    if (message == PickMessage()) {
        int index = static_cast<int>(wParam);
        if (!valid(wParam))
            return LB_ERR;
        SetFocus(hwnd);
        if (!IsWindow(hwnd))
            return LB_ERR;
        ClickItem(w, s, index, 0);
        if (lParam && IsWindow(hwnd) && (w->style & LBS_NOTIFY))
            Notify(hwnd, LBN_DBLCLK);
        return index;
    }
    switch (message) {
    case WM_CREATE: {
        Painter p(nullptr);
        p.SetFont(s->font);
        s->itemHeight = p.LineHeight();
        if (w->style & LBS_OWNERDRAWFIXED) {
            MEASUREITEMSTRUCT mis{ODT_LISTBOX, static_cast<UINT>(w->id), 0, static_cast<UINT>(w->ClientWidth()),
                                  static_cast<UINT>(s->itemHeight), 0};
            SendMessage(TargetOf(w), WM_MEASUREITEM, w->id, reinterpret_cast<LPARAM>(&mis));
            if (mis.itemHeight)
                s->itemHeight = static_cast<int>(mis.itemHeight);
        }
        // Whole items only, unless the list asks otherwise.
        if (!(w->style & LBS_NOINTEGRALHEIGHT) && !Variable(w) && s->itemHeight > 0) {
            int extra = w->ClientHeight() % s->itemHeight;
            if (extra && w->ClientHeight() > s->itemHeight)
                SetWindowPos(hwnd, nullptr, 0, 0, w->Width(), w->Height() - extra,
                             SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        UpdateScroll(w, s);
        return 0;
    }
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_PAINT:
        Paint(hwnd, w, s);
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_SIZE:
        UpdateScroll(w, s);
        return 0;
    case WM_SETFONT: {
        s->font = reinterpret_cast<HFONT>(wParam);
        if (!OwnerDrawn(w)) {
            Painter p(nullptr);
            p.SetFont(s->font);
            s->itemHeight = p.LineHeight();
        }
        UpdateScroll(w, s);
        if (lParam)
            Repaint(w);
        return 0;
    }
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(s->font);
    case WM_SETREDRAW:
        w->redraw = wParam != 0;
        if (wParam)
            Repaint(w);
        return 0;
    case WM_ENABLE:
        Repaint(w);
        return 0;
    case WM_SETFOCUS:
        s->focused = true;
        Repaint(w);
        Notify(hwnd, LBN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        s->focused = false;
        Repaint(w);
        Notify(hwnd, LBN_KILLFOCUS);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        SetFocus(hwnd);
        if (!IsWindow(hwnd))
            return 0;
        POINT p{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
        bool outside = false;
        int index = ItemAt(w, s, p, &outside);
        if (outside || !count)
            return 0;
        if (message == WM_LBUTTONDBLCLK) {
            if (w->style & LBS_NOTIFY)
                Notify(hwnd, LBN_DBLCLK);
            return 0;
        }
        SetCapture(hwnd);
        s->tracking = true;
        ClickItem(w, s, index, wParam);
        return 0;
    }
    case WM_MOUSEMOVE:
        if (s->tracking && !MultipleSel(w)) {
            POINT p{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
            bool outside = false;
            int index = ItemAt(w, s, p, &outside);
            if (count && index != s->caret)
                ClickItem(w, s, index, 0);
        }
        return 0;
    case WM_LBUTTONUP:
        if (s->tracking) {
            s->tracking = false;
            if (GetCapture() == hwnd)
                ReleaseCapture();
        }
        return 0;
    case WM_KEYDOWN: {
        if ((w->style & LBS_WANTKEYBOARDINPUT) && w->parent) {
            LRESULT r = SendMessage(TargetOf(w), WM_VKEYTOITEM, MAKEWPARAM(wParam, s->caret),
                                    reinterpret_cast<LPARAM>(hwnd));
            if (r == -2)
                return 0;
            if (r >= 0) {
                ClickItem(w, s, static_cast<int>(r), 0);
                return 0;
            }
        }
        KeyDown(w, s, wParam);
        return 0;
    }
    case WM_CHAR: {
        if (!HasStrings(w) || wParam < 0x20)
            return 0;
        char key[2] = {static_cast<char>(wParam), 0};
        int index = Find(w, s, s->caret, key, false);
        if (index >= 0)
            ClickItem(w, s, index, 0);
        return 0;
    }
    case WM_VSCROLL: {
        int top = s->top;
        int page = std::max(1, VisibleCount(w, s) - 1);
        switch (LOWORD(wParam)) {
        case SB_LINEUP: --top; break;
        case SB_LINEDOWN: ++top; break;
        case SB_PAGEUP: top -= page; break;
        case SB_PAGEDOWN: top += page; break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: top = static_cast<SHORT>(HIWORD(wParam)); break;
        case SB_TOP: top = 0; break;
        case SB_BOTTOM: top = count; break;
        default: break;
        }
        s->top = std::clamp(top, 0, std::max(0, count - VisibleCount(w, s)));
        UpdateScroll(w, s);
        Repaint(w);
        return 0;
    }
    case LB_ADDSTRING:
        return Insert(w, s, -1, lParam, (w->style & LBS_SORT) != 0);
    case LB_INSERTSTRING:
        return Insert(w, s, static_cast<int>(wParam), lParam, false);
    case LB_DELETESTRING:
        if (!valid(wParam))
            return LB_ERR;
        Delete(w, s, static_cast<int>(wParam));
        UpdateScroll(w, s);
        Repaint(w);
        return static_cast<LRESULT>(s->items.size());
    case LB_RESETCONTENT:
        while (!s->items.empty())
            Delete(w, s, static_cast<int>(s->items.size()) - 1);
        s->caret = s->anchor = -1;
        s->top = 0;
        UpdateScroll(w, s);
        Repaint(w);
        return 0;
    case LB_GETCOUNT:
        return count;
    case LB_GETCURSEL:
        if (MultipleSel(w))
            return s->caret;
        return s->caret >= 0 && s->caret < count && s->items[static_cast<size_t>(s->caret)].selected ? s->caret : LB_ERR;
    case LB_SETCURSEL:
        if (MultipleSel(w))
            return LB_ERR;
        if (!valid(wParam)) {
            SelectSingle(w, s, -1);
            return LB_ERR;
        }
        SelectSingle(w, s, static_cast<int>(wParam));
        return static_cast<LRESULT>(wParam);
    case LB_GETSEL: {
        int i = static_cast<int>(wParam);
        if (i < 0 || i >= count)
            return LB_ERR;
        return s->items[static_cast<size_t>(i)].selected ? 1 : 0;
    }
    case LB_SETSEL: {
        if (!MultipleSel(w))
            return LB_ERR;
        int i = static_cast<int>(lParam);
        if (i == -1) {
            for (auto& item : s->items)
                item.selected = wParam != 0;
        } else if (i < 0 || i >= count) {
            return LB_ERR;
        } else {
            s->items[static_cast<size_t>(i)].selected = wParam != 0;
            s->caret = i;
        }
        Repaint(w);
        return 0;
    }
    case LB_SELITEMRANGE:
    case LB_SELITEMRANGEEX: {
        if (!MultipleSel(w))
            return LB_ERR;
        int a = message == LB_SELITEMRANGE ? LOWORD(lParam) : static_cast<int>(wParam);
        int b = message == LB_SELITEMRANGE ? HIWORD(lParam) : static_cast<int>(lParam);
        bool select = message == LB_SELITEMRANGE ? wParam != 0 : a <= b;
        for (int i = std::max(0, std::min(a, b)); i <= std::min(count - 1, std::max(a, b)); ++i)
            s->items[static_cast<size_t>(i)].selected = select;
        Repaint(w);
        return 0;
    }
    case LB_GETSELCOUNT:
        if (!MultipleSel(w))
            return LB_ERR;
        return std::count_if(s->items.begin(), s->items.end(), [](const Item& i) { return i.selected; });
    case LB_GETSELITEMS: {
        if (!MultipleSel(w))
            return LB_ERR;
        int* out = reinterpret_cast<int*>(lParam);
        int n = 0;
        for (int i = 0; i < count && n < static_cast<int>(wParam); ++i)
            if (s->items[static_cast<size_t>(i)].selected && out)
                out[n++] = i;
        return n;
    }
    case LB_GETTEXT: {
        if (!valid(wParam))
            return LB_ERR;
        const Item& item = s->items[wParam];
        if (!HasStrings(w)) {
            if (lParam)
                std::memcpy(reinterpret_cast<void*>(lParam), &item.data, sizeof item.data);
            return sizeof item.data;
        }
        if (lParam)
            std::memcpy(reinterpret_cast<char*>(lParam), item.text.c_str(), item.text.size() + 1);
        return static_cast<LRESULT>(item.text.size());
    }
    case LB_GETTEXTLEN:
        if (!valid(wParam))
            return LB_ERR;
        return HasStrings(w) ? static_cast<LRESULT>(s->items[wParam].text.size()) : sizeof(ULONG_PTR);
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT:
        return Find(w, s, static_cast<int>(wParam), reinterpret_cast<const char*>(lParam), message == LB_FINDSTRINGEXACT);
    case LB_SELECTSTRING: {
        int index = Find(w, s, static_cast<int>(wParam), reinterpret_cast<const char*>(lParam), false);
        if (index < 0)
            return LB_ERR;
        if (MultipleSel(w)) {
            s->items[static_cast<size_t>(index)].selected = true;
            s->caret = index;
            EnsureVisible(w, s, index);
            Repaint(w);
        } else {
            SelectSingle(w, s, index);
        }
        return index;
    }
    case LB_GETITEMDATA:
        if (!valid(wParam))
            return LB_ERR;
        return static_cast<LRESULT>(s->items[wParam].data);
    case LB_SETITEMDATA:
        if (!valid(wParam))
            return LB_ERR;
        s->items[wParam].data = static_cast<ULONG_PTR>(lParam);
        return TRUE;
    case LB_GETITEMRECT:
        if (!valid(wParam) && !(count == 0 && wParam == 0))
            return LB_ERR;
        if (lParam)
            *reinterpret_cast<RECT*>(lParam) = ItemRect(w, s, static_cast<int>(wParam));
        return 1;
    case LB_SETITEMHEIGHT:
        if (LOWORD(lParam) == 0 || LOWORD(lParam) > 255)
            return LB_ERR;
        if (Variable(w)) {
            if (!valid(wParam))
                return LB_ERR;
            s->items[wParam].height = LOWORD(lParam);
        } else {
            s->itemHeight = LOWORD(lParam);
        }
        UpdateScroll(w, s);
        Repaint(w);
        return 0;
    case LB_GETITEMHEIGHT:
        if (Variable(w) && count) {
            if (!valid(wParam))
                return LB_ERR;
            return HeightOf(w, s, static_cast<int>(wParam));
        }
        return s->itemHeight;
    case LB_GETTOPINDEX:
        return s->top;
    case LB_SETTOPINDEX:
        if (!valid(wParam) && !(count == 0 && wParam == 0))
            return LB_ERR;
        s->top = std::clamp(static_cast<int>(wParam), 0, std::max(0, count - VisibleCount(w, s)));
        UpdateScroll(w, s);
        Repaint(w);
        return 0;
    case LB_SETCARETINDEX:
        if (!valid(wParam))
            return LB_ERR;
        s->caret = static_cast<int>(wParam);
        EnsureVisible(w, s, s->caret);
        Repaint(w);
        return 0;
    case LB_GETCARETINDEX:
        return s->caret;
    case LB_SETANCHORINDEX:
        s->anchor = static_cast<int>(wParam);
        return 0;
    case LB_GETANCHORINDEX:
        return s->anchor;
    case LB_ITEMFROMPOINT: {
        POINT p{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
        bool outside = false;
        int index = ItemAt(w, s, p, &outside);
        return MAKELONG(index, outside ? 1 : 0);
    }
    case LB_SETTABSTOPS: {
        s->tabStops.clear();
        const int* stops = reinterpret_cast<const int*>(lParam);
        for (WPARAM i = 0; stops && i < wParam; ++i)
            s->tabStops.push_back(stops[i]);
        return TRUE;
    }
    case LB_SETHORIZONTALEXTENT:
        s->horizontalExtent = static_cast<int>(wParam);
        return 0;
    case LB_GETHORIZONTALEXTENT:
        return s->horizontalExtent;
    case LB_SETCOLUMNWIDTH:
        return 0;
    case LB_DIR:
        return Directory(w, s, static_cast<UINT>(wParam), reinterpret_cast<const char*>(lParam));
    default:
        break;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace platform::user
