// The tab control: one row of tabs over a raised body. The tabs are the
// control's items; the body is where its parent places the page of the
// selected tab (TCM_ADJUSTRECT gives that area).
#include "control.h"

#include <algorithm>
#include <string>
#include <vector>

namespace platform::user {

namespace {

struct TabItem {
    std::string text;
    int image = -1;
    LPARAM param = 0;
    DWORD state = 0;
};

struct TabState : CommonState {
    std::vector<TabItem> items;
    int selected = -1;
    bool focused = false;
};

// Windows 95 proportions: a tab is its text plus 6 pixels a side, the row a
// line and 6 pixels high; the selected tab stands 2 pixels out on each side.
constexpr int kTabPadding = 6;
constexpr int kFirstTabX = 2;
constexpr int kSelectedRise = 2;
constexpr int kBodyMargin = 4;

int RowHeight(TabState* s)
{
    Painter p(nullptr);
    p.SetFont(s->font);
    return p.LineHeight() + 6;
}

RECT ItemRect(TabState* s, int index)
{
    Painter p(nullptr);
    p.SetFont(s->font);
    int height = p.LineHeight() + 6;
    int x = kFirstTabX;
    for (int i = 0; i < index; ++i)
        x += p.Measure(s->items[static_cast<size_t>(i)].text).cx + 2 * kTabPadding;
    int width = p.Measure(s->items[static_cast<size_t>(index)].text).cx + 2 * kTabPadding;
    return RECT{x, kSelectedRise, x + width, height};
}

int HitTest(TabState* s, POINT pt)
{
    for (int i = 0; i < static_cast<int>(s->items.size()); ++i) {
        RECT r = ItemRect(s, i);
        if (i == s->selected)
            r = RECT{r.left - kSelectedRise, 0, r.right + kSelectedRise, r.bottom};
        if (pt.x >= r.left && pt.x < r.right && pt.y >= r.top && pt.y < r.bottom)
            return i;
    }
    return -1;
}

LRESULT NotifyParent(HWND hwnd, UINT code)
{
    Window* w = FromHandle(hwnd);
    if (!w || !w->IsChild() || !w->parent)
        return 0;
    NMHDR header{hwnd, w->id, code};
    return SendMessage(w->parent->hwnd, WM_NOTIFY, w->id, reinterpret_cast<LPARAM>(&header));
}

// A change the user makes: the parent may refuse it while the old page
// cannot be left.
void UserSelect(HWND hwnd, TabState* s, int index)
{
    if (index < 0 || index >= static_cast<int>(s->items.size()) || index == s->selected)
        return;
    if (NotifyParent(hwnd, TCN_SELCHANGING))
        return;
    if (!IsWindow(hwnd))
        return;
    s->selected = index;
    InvalidateRect(hwnd, nullptr, TRUE);
    NotifyParent(hwnd, TCN_SELCHANGE);
}

void DrawTab(Painter& p, RECT r, bool selected)
{
    if (selected)
        r = RECT{r.left - kSelectedRise, 0, r.right + kSelectedRise, r.bottom + 1};
    p.Fill(RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom}, kButtonFace);
    p.Line(r.left, r.bottom - 1, r.left, r.top + 2, kButtonHighlight);
    p.Line(r.left, r.top + 2, r.left + 2, r.top, kButtonHighlight);
    p.Line(r.left + 2, r.top, r.right - 2, r.top, kButtonHighlight);
    p.Line(r.right - 2, r.top + 1, r.right - 2, r.bottom - 1, kButtonShadow);
    p.Line(r.right - 2, r.top, r.right - 1, r.top + 1, kDarkShadow);
    p.Line(r.right - 1, r.top + 1, r.right - 1, r.bottom - 1, kDarkShadow);
}

void Paint(HWND hwnd, TabState* s)
{
    Window* w = FromHandle(hwnd);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    if (!dc)
        return;
    {
        Painter p(dc);
        p.SetFont(s->font);
        RECT client{0, 0, w->ClientWidth(), w->ClientHeight()};
        HBRUSH brush = ParentColors(hwnd, dc, WM_CTLCOLORDLG);
        p.FillBrush(client, brush);
        int top = RowHeight(s);
        RECT body{0, top, client.right, client.bottom};
        p.Fill(body, kButtonFace);
        p.DrawEdge(body, Edge::Raised);
        for (int i = 0; i < static_cast<int>(s->items.size()); ++i) {
            if (i == s->selected)
                continue;
            RECT r = ItemRect(s, i);
            DrawTab(p, r, false);
            p.Text(r, s->items[static_cast<size_t>(i)].text, kCenter | kVCenter | kSingleLine, kButtonText);
        }
        if (s->selected >= 0) {
            RECT r = ItemRect(s, s->selected);
            DrawTab(p, r, true);
            RECT text{r.left, r.top - 1, r.right, r.bottom - 1};
            if (w->Enabled())
                p.Text(text, s->items[static_cast<size_t>(s->selected)].text, kCenter | kVCenter | kSingleLine,
                       kButtonText);
            else
                p.GrayText(text, s->items[static_cast<size_t>(s->selected)].text, kCenter | kVCenter | kSingleLine);
            if (s->focused)
                p.FocusRect(RECT{text.left + 3, text.top + 2, text.right - 3, text.bottom - 1});
        }
    }
    EndPaint(hwnd, &ps);
}

void ReadItem(const TabItem& item, TCITEMA* out)
{
    if ((out->mask & TCIF_TEXT) && out->pszText && out->cchTextMax > 0) {
        size_t n = std::min(item.text.size(), static_cast<size_t>(out->cchTextMax - 1));
        item.text.copy(out->pszText, n);
        out->pszText[n] = '\0';
    }
    if (out->mask & TCIF_IMAGE)
        out->iImage = item.image;
    if (out->mask & TCIF_PARAM)
        out->lParam = item.param;
    if (out->mask & TCIF_STATE)
        out->dwState = item.state & out->dwStateMask;
}

void WriteItem(TabItem& item, const TCITEMA* in)
{
    if ((in->mask & TCIF_TEXT) && in->pszText)
        item.text = in->pszText;
    if (in->mask & TCIF_IMAGE)
        item.image = in->iImage;
    if (in->mask & TCIF_PARAM)
        item.param = in->lParam;
    if (in->mask & TCIF_STATE)
        item.state = (item.state & ~in->dwStateMask) | (in->dwState & in->dwStateMask);
}

// Between the whole control and the body's inside, in the parent's or the
// control's coordinates alike.
void AdjustRect(TabState* s, bool larger, RECT* r)
{
    int top = RowHeight(s) + kBodyMargin;
    if (larger) {
        r->left -= kBodyMargin;
        r->top -= top;
        r->right += kBodyMargin;
        r->bottom += kBodyMargin;
    } else {
        r->left += kBodyMargin;
        r->top += top;
        r->right -= kBodyMargin;
        r->bottom -= kBodyMargin;
    }
}

}  // namespace

LRESULT CALLBACK TabControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    Window* w = FromHandle(hwnd);
    if (!w)
        return 0;
    TabState* s = MakeState<TabState>(hwnd);
    int count = static_cast<int>(s->items.size());
    int index = static_cast<int>(wParam);
    switch (message) {
    case WM_PAINT:
        Paint(hwnd, s);
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        s->focused = message == WM_SETFOCUS;
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_LBUTTONDOWN: {
        POINT pt{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
        int hit = HitTest(s, pt);
        if (!(w->style & TCS_FOCUSNEVER))
            SetFocus(hwnd);
        if (IsWindow(hwnd) && hit >= 0)
            UserSelect(hwnd, s, hit);
        return 0;
    }
    case WM_KEYDOWN:
        if (wParam == VK_LEFT && s->selected > 0)
            UserSelect(hwnd, s, s->selected - 1);
        else if (wParam == VK_RIGHT)
            UserSelect(hwnd, s, s->selected + 1);
        return 0;
    case TCM_GETITEMCOUNT:
        return count;
    case TCM_GETITEMA:
        if (index < 0 || index >= count || !lParam)
            return FALSE;
        ReadItem(s->items[static_cast<size_t>(index)], reinterpret_cast<TCITEMA*>(lParam));
        return TRUE;
    case TCM_SETITEMA:
        if (index < 0 || index >= count || !lParam)
            return FALSE;
        WriteItem(s->items[static_cast<size_t>(index)], reinterpret_cast<const TCITEMA*>(lParam));
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    case TCM_INSERTITEMA: {
        if (index < 0 || !lParam)
            return -1;
        index = std::min(index, count);
        TabItem item;
        WriteItem(item, reinterpret_cast<const TCITEMA*>(lParam));
        s->items.insert(s->items.begin() + index, item);
        // The first tab becomes the selection; a tab before the selected one moves it along.
        if (s->selected < 0)
            s->selected = 0;
        else if (index <= s->selected && count > 0)
            ++s->selected;
        InvalidateRect(hwnd, nullptr, TRUE);
        return index;
    }
    case TCM_DELETEITEM:
        if (index < 0 || index >= count)
            return FALSE;
        s->items.erase(s->items.begin() + index);
        if (s->selected == index)
            s->selected = -1;
        else if (s->selected > index)
            --s->selected;
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    case TCM_DELETEALLITEMS:
        s->items.clear();
        s->selected = -1;
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    case TCM_GETITEMRECT:
        if (index < 0 || index >= count || !lParam)
            return FALSE;
        *reinterpret_cast<RECT*>(lParam) = ItemRect(s, index);
        return TRUE;
    case TCM_GETCURSEL:
        return s->selected;
    case TCM_SETCURSEL: {
        // A program's change: no notifications.
        if (index < 0 || index >= count)
            return -1;
        int previous = s->selected;
        s->selected = index;
        InvalidateRect(hwnd, nullptr, TRUE);
        return previous;
    }
    case TCM_HITTEST: {
        auto* info = reinterpret_cast<TCHITTESTINFO*>(lParam);
        if (!info)
            return -1;
        int hit = HitTest(s, info->pt);
        info->flags = hit >= 0 ? TCHT_ONITEMLABEL : TCHT_NOWHERE;
        return hit;
    }
    case TCM_ADJUSTRECT:
        if (lParam)
            AdjustRect(s, wParam != 0, reinterpret_cast<RECT*>(lParam));
        return 0;
    default:
        break;
    }
    return CommonControlProc(hwnd, s, message, wParam, lParam);
}

}  // namespace platform::user
