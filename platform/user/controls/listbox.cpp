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

struct ListBoxState : CommonState {
    std::vector<Item> items;
    int caret = -1;             // the focus item; in a single-selection list the selection too
    int anchor = -1;            // where an extended selection's shift-click range starts
    int top = 0;                // the first item shown
    int itemHeight = 13;        // every item's height, or the default one in a variable list
    bool focused = false;       // whether the list has the focus, so draws its focus rectangle
    bool tracking = false;      // the mouse went down on the list and is held
    std::vector<int> tabStops;  // kept for LB_SETTABSTOPS; text expands tabs to the standard stops
    int horizontalExtent = 0;   // kept for LB_GETHORIZONTALEXTENT; the list does not scroll sideways

    void FontChanged(Window* w) override;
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

bool Valid(ListBoxState* s, WPARAM index)
{
    return static_cast<int>(index) >= 0 && static_cast<int>(index) < static_cast<int>(s->items.size());
}

POINT PointOf(LPARAM lParam) { return POINT{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))}; }

int LineHeightOf(HFONT font)
{
    Painter p(nullptr);
    p.SetFont(font);
    return p.LineHeight();
}

void ListBoxState::FontChanged(Window* w)
{
    if (!OwnerDrawn(w))
        itemHeight = LineHeightOf(font);
    UpdateScroll(w, this);
}

void Create(HWND hwnd, Window* w, ListBoxState* s)
{
    s->itemHeight = LineHeightOf(s->font);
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
            SetWindowPos(hwnd, nullptr, 0, 0, w->Width(), w->Height() - extra, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    UpdateScroll(w, s);
}

// The automation driver's pick: a click on the item, and a double click after
// it when lParam asks.
LRESULT Pick(HWND hwnd, Window* w, ListBoxState* s, WPARAM wParam, LPARAM lParam)
{
    int index = static_cast<int>(wParam);
    if (!Valid(s, wParam))
        return LB_ERR;
    SetFocus(hwnd);
    if (!IsWindow(hwnd))
        return LB_ERR;
    ClickItem(w, s, index, 0);
    if (lParam && IsWindow(hwnd) && (w->style & LBS_NOTIFY))
        Notify(hwnd, LBN_DBLCLK);
    return index;
}

void Focus(HWND hwnd, Window* w, ListBoxState* s, bool focused)
{
    s->focused = focused;
    Repaint(w);
    Notify(hwnd, focused ? LBN_SETFOCUS : LBN_KILLFOCUS);
}

void ButtonDown(HWND hwnd, Window* w, ListBoxState* s, bool doubleClick, WPARAM keys, LPARAM lParam)
{
    bool empty = s->items.empty();
    SetFocus(hwnd);
    if (!IsWindow(hwnd))
        return;
    bool outside = false;
    int index = ItemAt(w, s, PointOf(lParam), &outside);
    if (outside || empty)
        return;
    if (doubleClick) {
        if (w->style & LBS_NOTIFY)
            Notify(hwnd, LBN_DBLCLK);
        return;
    }
    SetCapture(hwnd);
    s->tracking = true;
    ClickItem(w, s, index, keys);
}

// A held button drags a single selection along.
void MouseMove(Window* w, ListBoxState* s, LPARAM lParam)
{
    if (!s->tracking || MultipleSel(w))
        return;
    bool outside = false;
    int index = ItemAt(w, s, PointOf(lParam), &outside);
    if (!s->items.empty() && index != s->caret)
        ClickItem(w, s, index, 0);
}

// A list that wants keyboard input asks its owner first what a key does.
void VirtualKey(HWND hwnd, Window* w, ListBoxState* s, WPARAM vk)
{
    if ((w->style & LBS_WANTKEYBOARDINPUT) && w->parent) {
        LRESULT r = SendMessage(TargetOf(w), WM_VKEYTOITEM, MAKEWPARAM(vk, s->caret), reinterpret_cast<LPARAM>(hwnd));
        if (r == -2)
            return;
        if (r >= 0) {
            ClickItem(w, s, static_cast<int>(r), 0);
            return;
        }
    }
    KeyDown(w, s, vk);
}

// A typed character selects the next item that starts with it.
void Char(Window* w, ListBoxState* s, WPARAM ch)
{
    if (!HasStrings(w) || ch < 0x20)
        return;
    char key[2] = {static_cast<char>(ch), 0};
    int index = Find(w, s, s->caret, key, false);
    if (index >= 0)
        ClickItem(w, s, index, 0);
}

void Scroll(Window* w, ListBoxState* s, WPARAM wParam)
{
    int count = static_cast<int>(s->items.size());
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
}

LRESULT DeleteString(Window* w, ListBoxState* s, WPARAM index)
{
    if (!Valid(s, index))
        return LB_ERR;
    Delete(w, s, static_cast<int>(index));
    UpdateScroll(w, s);
    Repaint(w);
    return static_cast<LRESULT>(s->items.size());
}

void ResetContent(Window* w, ListBoxState* s)
{
    while (!s->items.empty())
        Delete(w, s, static_cast<int>(s->items.size()) - 1);
    s->caret = s->anchor = -1;
    s->top = 0;
    UpdateScroll(w, s);
    Repaint(w);
}

LRESULT GetCurSel(Window* w, ListBoxState* s)
{
    if (MultipleSel(w))
        return s->caret;
    return Valid(s, static_cast<WPARAM>(s->caret)) && s->items[static_cast<size_t>(s->caret)].selected ? s->caret : LB_ERR;
}

LRESULT SetCurSel(Window* w, ListBoxState* s, WPARAM index)
{
    if (MultipleSel(w))
        return LB_ERR;
    if (!Valid(s, index)) {
        SelectSingle(w, s, -1);
        return LB_ERR;
    }
    SelectSingle(w, s, static_cast<int>(index));
    return static_cast<LRESULT>(index);
}

LRESULT GetSel(ListBoxState* s, WPARAM index)
{
    if (!Valid(s, index))
        return LB_ERR;
    return s->items[index].selected ? 1 : 0;
}

// LB_SETSEL: one item, or every item for -1, selected or not.
LRESULT SetSel(Window* w, ListBoxState* s, bool select, int index)
{
    if (!MultipleSel(w))
        return LB_ERR;
    if (index == -1) {
        for (auto& item : s->items)
            item.selected = select;
    } else if (!Valid(s, static_cast<WPARAM>(index))) {
        return LB_ERR;
    } else {
        s->items[static_cast<size_t>(index)].selected = select;
        s->caret = index;
    }
    Repaint(w);
    return 0;
}

// LB_SELITEMRANGE packs the range in lParam and says select or not in wParam;
// LB_SELITEMRANGEEX selects from wParam to lParam, or clears when they run backwards.
LRESULT SelItemRange(Window* w, ListBoxState* s, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!MultipleSel(w))
        return LB_ERR;
    int count = static_cast<int>(s->items.size());
    int a = message == LB_SELITEMRANGE ? LOWORD(lParam) : static_cast<int>(wParam);
    int b = message == LB_SELITEMRANGE ? HIWORD(lParam) : static_cast<int>(lParam);
    bool select = message == LB_SELITEMRANGE ? wParam != 0 : a <= b;
    for (int i = std::max(0, std::min(a, b)); i <= std::min(count - 1, std::max(a, b)); ++i)
        s->items[static_cast<size_t>(i)].selected = select;
    Repaint(w);
    return 0;
}

LRESULT GetSelCount(Window* w, ListBoxState* s)
{
    if (!MultipleSel(w))
        return LB_ERR;
    return std::count_if(s->items.begin(), s->items.end(), [](const Item& i) { return i.selected; });
}

LRESULT GetSelItems(Window* w, ListBoxState* s, WPARAM room, int* out)
{
    if (!MultipleSel(w))
        return LB_ERR;
    int count = static_cast<int>(s->items.size());
    int n = 0;
    for (int i = 0; i < count && n < static_cast<int>(room); ++i)
        if (s->items[static_cast<size_t>(i)].selected && out)
            out[n++] = i;
    return n;
}

// An item's text, or for a list without strings its item data.
LRESULT GetText(Window* w, ListBoxState* s, WPARAM index, LPARAM out)
{
    if (!Valid(s, index))
        return LB_ERR;
    const Item& item = s->items[index];
    if (!HasStrings(w)) {
        if (out)
            std::memcpy(reinterpret_cast<void*>(out), &item.data, sizeof item.data);
        return sizeof item.data;
    }
    if (out)
        std::memcpy(reinterpret_cast<char*>(out), item.text.c_str(), item.text.size() + 1);
    return static_cast<LRESULT>(item.text.size());
}

LRESULT GetTextLen(Window* w, ListBoxState* s, WPARAM index)
{
    if (!Valid(s, index))
        return LB_ERR;
    return HasStrings(w) ? static_cast<LRESULT>(s->items[index].text.size()) : sizeof(ULONG_PTR);
}

LRESULT SelectString(Window* w, ListBoxState* s, WPARAM start, const char* text)
{
    int index = Find(w, s, static_cast<int>(start), text, false);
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

LRESULT SetItemData(ListBoxState* s, WPARAM index, LPARAM data)
{
    if (!Valid(s, index))
        return LB_ERR;
    s->items[index].data = static_cast<ULONG_PTR>(data);
    return TRUE;
}

// An empty list still answers for item 0, where its first item would go.
bool ValidOrFirst(ListBoxState* s, WPARAM index) { return Valid(s, index) || (s->items.empty() && index == 0); }

LRESULT GetItemRect(Window* w, ListBoxState* s, WPARAM index, RECT* out)
{
    if (!ValidOrFirst(s, index))
        return LB_ERR;
    if (out)
        *out = ItemRect(w, s, static_cast<int>(index));
    return 1;
}

LRESULT SetItemHeight(Window* w, ListBoxState* s, WPARAM index, LPARAM lParam)
{
    if (LOWORD(lParam) == 0 || LOWORD(lParam) > 255)
        return LB_ERR;
    if (Variable(w)) {
        if (!Valid(s, index))
            return LB_ERR;
        s->items[index].height = LOWORD(lParam);
    } else {
        s->itemHeight = LOWORD(lParam);
    }
    UpdateScroll(w, s);
    Repaint(w);
    return 0;
}

LRESULT GetItemHeight(Window* w, ListBoxState* s, WPARAM index)
{
    if (Variable(w) && !s->items.empty()) {
        if (!Valid(s, index))
            return LB_ERR;
        return HeightOf(w, s, static_cast<int>(index));
    }
    return s->itemHeight;
}

LRESULT SetTopIndex(Window* w, ListBoxState* s, WPARAM index)
{
    if (!ValidOrFirst(s, index))
        return LB_ERR;
    int count = static_cast<int>(s->items.size());
    s->top = std::clamp(static_cast<int>(index), 0, std::max(0, count - VisibleCount(w, s)));
    UpdateScroll(w, s);
    Repaint(w);
    return 0;
}

LRESULT SetCaretIndex(Window* w, ListBoxState* s, WPARAM index)
{
    if (!Valid(s, index))
        return LB_ERR;
    s->caret = static_cast<int>(index);
    EnsureVisible(w, s, s->caret);
    Repaint(w);
    return 0;
}

// The item under a point in the low word, and 1 in the high word when the
// point is outside the list's items.
LRESULT ItemFromPoint(Window* w, ListBoxState* s, LPARAM lParam)
{
    bool outside = false;
    int index = ItemAt(w, s, PointOf(lParam), &outside);
    return MAKELONG(index, outside ? 1 : 0);
}

LRESULT SetTabStops(ListBoxState* s, WPARAM n, const int* stops)
{
    s->tabStops.clear();
    for (WPARAM i = 0; stops && i < n; ++i)
        s->tabStops.push_back(stops[i]);
    return TRUE;
}

}  // namespace

LRESULT CALLBACK ListBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    Window* w = FromHandle(hwnd);
    if (!w)
        return 0;
    ListBoxState* s = MakeState<ListBoxState>(hwnd);
    auto text = reinterpret_cast<const char*>(lParam);
    if (message == PickMessage())
        return Pick(hwnd, w, s, wParam, lParam);
    switch (message) {
    case WM_CREATE: Create(hwnd, w, s); return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_PAINT: Paint(hwnd, w, s); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_SIZE: UpdateScroll(w, s); return 0;
    case WM_SETREDRAW:
        w->redraw = wParam != 0;
        if (wParam)
            Repaint(w);
        return 0;
    case WM_SETFOCUS: Focus(hwnd, w, s, true); return 0;
    case WM_KILLFOCUS: Focus(hwnd, w, s, false); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: ButtonDown(hwnd, w, s, message == WM_LBUTTONDBLCLK, wParam, lParam); return 0;
    case WM_MOUSEMOVE: MouseMove(w, s, lParam); return 0;
    case WM_LBUTTONUP: EndTracking(hwnd, s->tracking); return 0;
    case WM_KEYDOWN: VirtualKey(hwnd, w, s, wParam); return 0;
    case WM_CHAR: Char(w, s, wParam); return 0;
    case WM_VSCROLL: Scroll(w, s, wParam); return 0;
    case LB_ADDSTRING: return Insert(w, s, -1, lParam, (w->style & LBS_SORT) != 0);
    case LB_INSERTSTRING: return Insert(w, s, static_cast<int>(wParam), lParam, false);
    case LB_DELETESTRING: return DeleteString(w, s, wParam);
    case LB_RESETCONTENT: ResetContent(w, s); return 0;
    case LB_GETCOUNT: return static_cast<LRESULT>(s->items.size());
    case LB_GETCURSEL: return GetCurSel(w, s);
    case LB_SETCURSEL: return SetCurSel(w, s, wParam);
    case LB_GETSEL: return GetSel(s, wParam);
    case LB_SETSEL: return SetSel(w, s, wParam != 0, static_cast<int>(lParam));
    case LB_SELITEMRANGE:
    case LB_SELITEMRANGEEX: return SelItemRange(w, s, message, wParam, lParam);
    case LB_GETSELCOUNT: return GetSelCount(w, s);
    case LB_GETSELITEMS: return GetSelItems(w, s, wParam, reinterpret_cast<int*>(lParam));
    case LB_GETTEXT: return GetText(w, s, wParam, lParam);
    case LB_GETTEXTLEN: return GetTextLen(w, s, wParam);
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT: return Find(w, s, static_cast<int>(wParam), text, message == LB_FINDSTRINGEXACT);
    case LB_SELECTSTRING: return SelectString(w, s, wParam, text);
    case LB_GETITEMDATA: return Valid(s, wParam) ? static_cast<LRESULT>(s->items[wParam].data) : LB_ERR;
    case LB_SETITEMDATA: return SetItemData(s, wParam, lParam);
    case LB_GETITEMRECT: return GetItemRect(w, s, wParam, reinterpret_cast<RECT*>(lParam));
    case LB_SETITEMHEIGHT: return SetItemHeight(w, s, wParam, lParam);
    case LB_GETITEMHEIGHT: return GetItemHeight(w, s, wParam);
    case LB_GETTOPINDEX: return s->top;
    case LB_SETTOPINDEX: return SetTopIndex(w, s, wParam);
    case LB_SETCARETINDEX: return SetCaretIndex(w, s, wParam);
    case LB_GETCARETINDEX: return s->caret;
    case LB_SETANCHORINDEX: s->anchor = static_cast<int>(wParam); return 0;
    case LB_GETANCHORINDEX: return s->anchor;
    case LB_ITEMFROMPOINT: return ItemFromPoint(w, s, lParam);
    case LB_SETTABSTOPS: return SetTabStops(s, wParam, reinterpret_cast<const int*>(lParam));
    case LB_SETHORIZONTALEXTENT: s->horizontalExtent = static_cast<int>(wParam); return 0;
    case LB_GETHORIZONTALEXTENT: return s->horizontalExtent;
    case LB_SETCOLUMNWIDTH: return 0;
    case LB_DIR: return Directory(w, s, static_cast<UINT>(wParam), text);
    default: return CommonControlProc(hwnd, s, message, wParam, lParam);
    }
}

}  // namespace platform::user
