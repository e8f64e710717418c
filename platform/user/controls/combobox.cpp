// The combo box class: a selection field (an edit, or static text for
// CBS_DROPDOWNLIST) over a list box, which drops down as a pop-up window, or
// stays below the field for CBS_SIMPLE. The CB_ messages go to the list.
#include "control.h"

#include <algorithm>
#include <cstring>

namespace platform::user {

namespace {

constexpr int kEditId = 1001;  // the ids Windows gives the parts
constexpr int kListId = 1000;

struct ComboState : CommonState {
    HWND edit = nullptr;      // the selection field's edit; null for a drop-down list
    HWND list = nullptr;      // the list, a pop-up unless the box is CBS_SIMPLE
    int droppedHeight = 100;  // the height the template gave: field and list together
    int fieldHeight = 21;     // the selection field's height, the box's own when closed
    bool dropped = false;     // the list is down
    bool focused = false;     // the box or its edit has the focus
    bool extendedUi = false;  // kept for CB_GETEXTENDEDUI
};

DWORD Kind(Window* w) { return w->style & 3; }
bool HasEdit(Window* w) { return Kind(w) != CBS_DROPDOWNLIST; }

RECT ButtonRect(Window* w, ComboState* s)
{
    int b = GetSystemMetrics(SM_CXVSCROLL);
    return RECT{w->ClientWidth() - b - 2, 2, w->ClientWidth() - 2, s->fieldHeight - 2};
}

// The edit field spans the box but for its border and the drop-down button.
RECT EditRect(Window* w, ComboState* s)
{
    int right = Kind(w) == CBS_SIMPLE ? w->ClientWidth() - 3 : ButtonRect(w, s).left - 1;
    return RECT{3, 3, std::max(3, right), std::max(3, s->fieldHeight - 3)};
}

std::string SelectedText(ComboState* s)
{
    LRESULT i = SendMessage(s->list, LB_GETCURSEL, 0, 0);
    if (i < 0)
        return {};
    LRESULT n = SendMessage(s->list, LB_GETTEXTLEN, i, 0);
    std::string text(static_cast<size_t>(std::max<LRESULT>(n, 0)) + sizeof(ULONG_PTR) + 1, '\0');
    SendMessage(s->list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text.data()));
    text.resize(std::strlen(text.c_str()));
    return text;
}

// The field shows the selected entry.
void ShowSelection(HWND hwnd, Window* w, ComboState* s)
{
    if (s->edit) {
        std::string text = SelectedText(s);
        SetWindowText(s->edit, text.c_str());
        if (s->focused)
            SendMessage(s->edit, EM_SETSEL, 0, -1);
    }
    InvalidateRect(hwnd, nullptr, FALSE);
}

void CloseUp(HWND hwnd, ComboState* s)
{
    if (!s->dropped)
        return;
    s->dropped = false;
    ShowWindow(s->list, SW_HIDE);
    if (GetCapture() == s->list)
        ReleaseCapture();
    Notify(hwnd, CBN_CLOSEUP);
}

void DropDown(HWND hwnd, Window* w, ComboState* s)
{
    if (s->dropped || Kind(w) == CBS_SIMPLE)
        return;
    Notify(hwnd, CBN_DROPDOWN);
    if (!IsWindow(hwnd))
        return;
    RECT r;
    GetWindowRect(hwnd, &r);
    int height = std::max(s->droppedHeight - s->fieldHeight, static_cast<int>(SendMessage(s->list, LB_GETITEMHEIGHT, 0, 0)) + 2);
    // The list hangs from the bottom edge of the box, flush with it.
    SetWindowPos(s->list, HWND_TOPMOST, r.left, r.bottom, r.right - r.left, height,
                 SWP_NOACTIVATE | SWP_SHOWWINDOW);
    s->dropped = true;
    LRESULT sel = SendMessage(s->list, LB_GETCURSEL, 0, 0);
    if (sel >= 0)
        SendMessage(s->list, LB_SETTOPINDEX, sel, 0);
}

// A choice made as a user makes it: the field follows, the parent hears.
void Chosen(HWND hwnd, Window* w, ComboState* s, bool close)
{
    ShowSelection(hwnd, w, s);
    Notify(hwnd, CBN_SELCHANGE);
    if (!IsWindow(hwnd))
        return;
    if (close && Kind(w) != CBS_SIMPLE) {
        Notify(hwnd, CBN_SELENDOK);
        if (IsWindow(hwnd))
            CloseUp(hwnd, s);
    }
}

void Paint(HWND hwnd, Window* w, ComboState* s)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    if (!dc)
        return;
    HBRUSH face = ParentColors(hwnd, dc, WM_CTLCOLORSTATIC);
    {
        Painter p(dc);
        p.SetFont(s->font);
        RECT client{0, 0, w->ClientWidth(), w->ClientHeight()};
        p.FillBrush(client, face);
        RECT field{0, 0, w->ClientWidth(), s->fieldHeight};
        HBRUSH fieldBrush = ParentColors(hwnd, dc, WM_CTLCOLOREDIT);
        p.FillBrush(RECT{2, 2, field.right - 2, field.bottom - 2}, fieldBrush);
        p.DrawEdge(field, Edge::Sunken);
        if (Kind(w) != CBS_SIMPLE) {
            RECT b = ButtonRect(w, s);
            p.Fill(b, kButtonFace);
            p.DrawEdge(b, s->dropped ? Edge::ThinSunken : Edge::Raised);
            p.Arrow(b, 1, !w->Enabled());
        }
        if (!HasEdit(w)) {
            RECT text{3, 3, ButtonRect(w, s).left - 1, s->fieldHeight - 3};
            Window* list = FromHandle(s->list);
            bool ownerDrawn = list && (list->style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE));
            LRESULT sel = SendMessage(s->list, LB_GETCURSEL, 0, 0);
            if (ownerDrawn) {
                UINT state = ODS_COMBOBOXEDIT | (s->focused ? ODS_SELECTED | ODS_FOCUS : 0) |
                             (w->Enabled() ? 0 : ODS_DISABLED);
                OwnerDraw(hwnd, ODT_COMBOBOX, static_cast<UINT>(sel), ODA_DRAWENTIRE, state, dc, text,
                          sel >= 0 ? static_cast<ULONG_PTR>(SendMessage(s->list, LB_GETITEMDATA, sel, 0)) : 0);
            } else {
                std::string shown = SelectedText(s);
                RECT t{text.left + 1, text.top, text.right, text.bottom};
                if (s->focused) {
                    p.Fill(text, kHighlight);
                    p.Text(t, shown, kLeft | kVCenter | kSingleLine | kNoPrefix, kHighlightText);
                    p.FocusRect(text);
                } else {
                    p.Text(t, shown, kLeft | kVCenter | kSingleLine | kNoPrefix, w->Enabled() ? kWindowText : kGrayText);
                }
            }
        }
    }
    EndPaint(hwnd, &ps);
}

void Create(HWND hwnd, Window* w, ComboState* s, const CREATESTRUCT* cs)
{
    // WS_VSCROLL is the list's: the box itself shows no scroll bar.
    w->vscroll.shown = false;
    w->hscroll.shown = false;
    RecalcClient(w);
    Painter p(nullptr);
    p.SetFont(s->font);
    int item = p.LineHeight();
    s->fieldHeight = item + 8;
    s->droppedHeight = cs ? cs->cy : w->Height();
    DWORD listStyle = LBS_NOTIFY | WS_VSCROLL | LBS_NOINTEGRALHEIGHT;
    if (w->style & CBS_SORT)
        listStyle |= LBS_SORT;
    if (w->style & CBS_HASSTRINGS)
        listStyle |= LBS_HASSTRINGS;
    if (w->style & CBS_OWNERDRAWFIXED)
        listStyle |= LBS_OWNERDRAWFIXED;
    if (w->style & CBS_OWNERDRAWVARIABLE)
        listStyle |= LBS_OWNERDRAWVARIABLE;
    if (Kind(w) == CBS_SIMPLE) {
        s->list = CreateWindowEx(WS_EX_CLIENTEDGE, "ListBox", "", WS_CHILD | WS_VISIBLE | listStyle, 0, s->fieldHeight,
                                 w->ClientWidth(), std::max(0, s->droppedHeight - s->fieldHeight), hwnd,
                                 reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kListId)), w->instance, nullptr);
    } else {
        NextCreation().layerInternal = true;
        Window* top = TopLevelOf(w);
        // A pop-up's HMENU argument is a menu bar, not an id: the id is set after.
        s->list = CreateWindowEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, "ListBox", "", WS_POPUP | WS_BORDER | listStyle, 0,
                                 0, w->Width(), 10, top ? top->hwnd : nullptr, nullptr, w->instance, nullptr);
        SetProp(s->list, "TwComboBox", hwnd);
        if (Window* list = FromHandle(s->list))
            list->id = kListId;
    }
    if (HasEdit(w)) {
        DWORD editStyle = WS_CHILD | WS_VISIBLE | ((w->style & CBS_AUTOHSCROLL) ? ES_AUTOHSCROLL : 0) |
                          ((w->style & CBS_UPPERCASE) ? ES_UPPERCASE : 0) | ((w->style & CBS_LOWERCASE) ? ES_LOWERCASE : 0);
        RECT r = EditRect(w, s);
        s->edit = CreateWindowEx(0, "Edit", "", editStyle, r.left, r.top, r.right - r.left, r.bottom - r.top, hwnd,
                                 reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kEditId)), w->instance, nullptr);
    }
    if (Kind(w) != CBS_SIMPLE)
        SetWindowPos(hwnd, nullptr, 0, 0, w->Width(), s->fieldHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The CB_ messages that are the list's LB_ messages.
UINT ListMessage(UINT message)
{
    switch (message) {
    case CB_ADDSTRING: return LB_ADDSTRING;
    case CB_DELETESTRING: return LB_DELETESTRING;
    case CB_DIR: return LB_DIR;
    case CB_GETCOUNT: return LB_GETCOUNT;
    case CB_GETCURSEL: return LB_GETCURSEL;
    case CB_GETLBTEXT: return LB_GETTEXT;
    case CB_GETLBTEXTLEN: return LB_GETTEXTLEN;
    case CB_INSERTSTRING: return LB_INSERTSTRING;
    case CB_RESETCONTENT: return LB_RESETCONTENT;
    case CB_FINDSTRING: return LB_FINDSTRING;
    case CB_FINDSTRINGEXACT: return LB_FINDSTRINGEXACT;
    case CB_GETITEMDATA: return LB_GETITEMDATA;
    case CB_SETITEMDATA: return LB_SETITEMDATA;
    default: return 0;
    }
}

// The automation driver's pick: the item chosen as a click in the list would.
LRESULT Pick(HWND hwnd, Window* w, ComboState* s, WPARAM index)
{
    LRESULT count = SendMessage(s->list, LB_GETCOUNT, 0, 0);
    if (static_cast<LRESULT>(index) >= count)
        return CB_ERR;
    SetFocus(s->edit ? s->edit : hwnd);
    SendMessage(s->list, LB_SETCURSEL, index, 0);
    Chosen(hwnd, w, s, true);
    return static_cast<LRESULT>(index);
}

LRESULT ForwardToList(HWND hwnd, Window* w, ComboState* s, UINT message, UINT lb, WPARAM wParam, LPARAM lParam)
{
    LRESULT r = SendMessage(s->list, lb, wParam, lParam);
    if (message == CB_RESETCONTENT || message == CB_DELETESTRING)
        ShowSelection(hwnd, w, s);
    return r;
}

void Size(Window* w, ComboState* s)
{
    if (!s->edit)
        return;
    RECT r = EditRect(w, s);
    MoveWindow(s->edit, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
}

// A drop-down list is a pop-up of its own, so goes with the box.
void Destroy(Window* w, ComboState* s)
{
    if (s->list && IsWindow(s->list) && Kind(w) != CBS_SIMPLE)
        DestroyWindow(s->list);
    s->list = nullptr;
}

// The parts take the box's font; the box itself redraws when they do.
void SetFont(ComboState* s, WPARAM font, LPARAM redraw)
{
    s->font = reinterpret_cast<HFONT>(font);
    if (s->edit)
        SendMessage(s->edit, WM_SETFONT, font, redraw);
    if (s->list)
        SendMessage(s->list, WM_SETFONT, font, redraw);
}

// Without an edit, the text set must be an item's, which is then selected.
LRESULT SetText(HWND hwnd, ComboState* s, WPARAM wParam, LPARAM lParam)
{
    if (s->edit)
        return SendMessage(s->edit, WM_SETTEXT, wParam, lParam);
    LRESULT i = SendMessage(s->list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), lParam);
    if (i < 0)
        return CB_ERR;
    SendMessage(s->list, LB_SETCURSEL, i, 0);
    InvalidateRect(hwnd, nullptr, FALSE);
    return TRUE;
}

LRESULT GetText(ComboState* s, WPARAM wParam, LPARAM lParam)
{
    if (s->edit)
        return SendMessage(s->edit, WM_GETTEXT, wParam, lParam);
    return CopyText(SelectedText(s), wParam, reinterpret_cast<char*>(lParam));
}

void Enable(HWND hwnd, ComboState* s, WPARAM enable)
{
    if (s->edit)
        EnableWindow(s->edit, static_cast<BOOL>(enable));
    InvalidateRect(hwnd, nullptr, FALSE);
}

// A box with an edit passes the focus to it and hears of it by EN_SETFOCUS.
void SetFocusTo(HWND hwnd, ComboState* s)
{
    if (s->edit) {
        SetFocus(s->edit);
        return;
    }
    s->focused = true;
    InvalidateRect(hwnd, nullptr, FALSE);
    Notify(hwnd, CBN_SETFOCUS);
}

void KillFocus(HWND hwnd, ComboState* s)
{
    if (s->edit)
        return;
    s->focused = false;
    CloseUp(hwnd, s);
    InvalidateRect(hwnd, nullptr, FALSE);
    Notify(hwnd, CBN_KILLFOCUS);
}

// The parts' notifications, told to the parent as the box's own.
void Command(HWND hwnd, Window* w, ComboState* s, WORD code, HWND from)
{
    if (from == s->edit) {
        switch (code) {
        case EN_CHANGE: Notify(hwnd, CBN_EDITCHANGE); break;
        case EN_UPDATE: Notify(hwnd, CBN_EDITUPDATE); break;
        case EN_SETFOCUS:
            s->focused = true;
            Notify(hwnd, CBN_SETFOCUS);
            break;
        case EN_KILLFOCUS:
            s->focused = false;
            CloseUp(hwnd, s);
            Notify(hwnd, CBN_KILLFOCUS);
            break;
        default: break;
        }
    } else if (from == s->list && code == LBN_SELCHANGE) {
        Chosen(hwnd, w, s, true);
    } else if (from == s->list && code == LBN_DBLCLK) {
        Notify(hwnd, CBN_DBLCLK);
    }
}

// The list's owner-draw questions go to the combo box's parent, as the combo box's own.
LRESULT OwnerItem(HWND hwnd, Window* w, UINT message, LPARAM lParam)
{
    if (!w->parent)
        return 0;
    if (message == WM_DRAWITEM) {
        auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
        dis->CtlType = ODT_COMBOBOX;
        dis->CtlID = static_cast<UINT>(w->id);
        dis->hwndItem = hwnd;
    } else if (message == WM_MEASUREITEM) {
        auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        mis->CtlType = ODT_COMBOBOX;
        mis->CtlID = static_cast<UINT>(w->id);
    } else if (message == WM_COMPAREITEM) {
        auto* cis = reinterpret_cast<COMPAREITEMSTRUCT*>(lParam);
        cis->CtlType = ODT_COMBOBOX;
        cis->CtlID = static_cast<UINT>(w->id);
        cis->hwndItem = hwnd;
    }
    return SendMessage(w->parent->hwnd, message, w->id, lParam);
}

void ToggleDrop(HWND hwnd, Window* w, ComboState* s)
{
    if (s->dropped)
        CloseUp(hwnd, s);
    else
        DropDown(hwnd, w, s);
}

// A drop-down list opens anywhere it is clicked, the others on their button.
void ButtonDown(HWND hwnd, Window* w, ComboState* s, LPARAM lParam)
{
    SetFocus(s->edit ? s->edit : hwnd);
    if (!IsWindow(hwnd))
        return;
    POINT p{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
    RECT b = ButtonRect(w, s);
    bool onButton = p.x >= b.left && p.x < b.right && p.y >= b.top && p.y < b.bottom;
    if (Kind(w) == CBS_DROPDOWNLIST || onButton)
        ToggleDrop(hwnd, w, s);
}

// The movement keys pick in the list without opening it.
bool MoveSelection(HWND hwnd, Window* w, ComboState* s, WPARAM vk)
{
    if (vk != VK_UP && vk != VK_DOWN && vk != VK_HOME && vk != VK_END && vk != VK_PRIOR && vk != VK_NEXT)
        return false;
    LRESULT count = SendMessage(s->list, LB_GETCOUNT, 0, 0);
    LRESULT sel = SendMessage(s->list, LB_GETCURSEL, 0, 0);
    LRESULT next = sel;
    switch (vk) {
    case VK_UP: next = std::max<LRESULT>(0, sel - 1); break;
    case VK_DOWN: next = std::min<LRESULT>(count - 1, sel + 1); break;
    case VK_HOME: next = 0; break;
    case VK_END: next = count - 1; break;
    case VK_PRIOR: next = std::max<LRESULT>(0, sel - 8); break;
    default: next = std::min<LRESULT>(count - 1, sel + 8); break;
    }
    if (count > 0 && next != sel) {
        SendMessage(s->list, LB_SETCURSEL, next, 0);
        Chosen(hwnd, w, s, false);
    }
    return true;
}

LRESULT KeyDown(HWND hwnd, Window* w, ComboState* s, WPARAM vk, LPARAM lParam)
{
    bool alt = GetKeyState(VK_MENU) & 0x8000;
    if (vk == VK_F4 || (alt && (vk == VK_DOWN || vk == VK_UP))) {
        ToggleDrop(hwnd, w, s);
        return 0;
    }
    if (s->dropped && (vk == VK_RETURN || vk == VK_ESCAPE)) {
        Notify(hwnd, vk == VK_RETURN ? CBN_SELENDOK : CBN_SELENDCANCEL);
        CloseUp(hwnd, s);
        return 0;
    }
    if (MoveSelection(hwnd, w, s, vk))
        return 0;
    if (s->edit)
        return SendMessage(s->edit, WM_KEYDOWN, vk, lParam);
    return 0;
}

// Without an edit, a typed character picks the next item that starts with it.
LRESULT Char(HWND hwnd, Window* w, ComboState* s, WPARAM ch, LPARAM lParam)
{
    if (s->edit)
        return SendMessage(s->edit, WM_CHAR, ch, lParam);
    if (ch < 0x20)
        return 0;
    char key[2] = {static_cast<char>(ch), 0};
    LRESULT sel = SendMessage(s->list, LB_GETCURSEL, 0, 0);
    LRESULT i = SendMessage(s->list, LB_FINDSTRING, static_cast<WPARAM>(sel), reinterpret_cast<LPARAM>(key));
    if (i >= 0 && i != sel) {
        SendMessage(s->list, LB_SETCURSEL, i, 0);
        Chosen(hwnd, w, s, false);
    }
    return 0;
}

LRESULT SetCurSel(HWND hwnd, Window* w, ComboState* s, WPARAM index)
{
    LRESULT r = SendMessage(s->list, LB_SETCURSEL, index, 0);
    ShowSelection(hwnd, w, s);
    return r;
}

LRESULT SelectString(HWND hwnd, Window* w, ComboState* s, WPARAM start, LPARAM text)
{
    LRESULT r = SendMessage(s->list, LB_SELECTSTRING, start, text);
    if (r >= 0)
        ShowSelection(hwnd, w, s);
    return r;
}

void ShowDropDown(HWND hwnd, Window* w, ComboState* s, bool show)
{
    if (show)
        DropDown(hwnd, w, s);
    else
        CloseUp(hwnd, s);
}

LRESULT GetDroppedControlRect(HWND hwnd, ComboState* s, RECT* r)
{
    if (r) {
        GetWindowRect(hwnd, r);
        r->bottom = r->top + s->droppedHeight;
    }
    return CB_OKAY;
}

LRESULT LimitText(ComboState* s, WPARAM limit)
{
    if (!s->edit)
        return CB_ERR;
    SendMessage(s->edit, EM_LIMITTEXT, limit, 0);
    return TRUE;
}

LRESULT SetEditSel(ComboState* s, LPARAM range)
{
    if (!s->edit)
        return CB_ERR;
    SendMessage(s->edit, EM_SETSEL, static_cast<SHORT>(LOWORD(range)), static_cast<SHORT>(HIWORD(range)));
    return TRUE;
}

// Item -1 is the selection field, which sets the closed box's height.
LRESULT SetItemHeight(HWND hwnd, Window* w, ComboState* s, WPARAM index, LPARAM height)
{
    if (static_cast<int>(index) != -1)
        return SendMessage(s->list, LB_SETITEMHEIGHT, index, height);
    s->fieldHeight = static_cast<int>(height) + 6;
    if (Kind(w) != CBS_SIMPLE)
        SetWindowPos(hwnd, nullptr, 0, 0, w->Width(), s->fieldHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return CB_OKAY;
}

LRESULT GetItemHeight(ComboState* s, WPARAM index)
{
    if (static_cast<int>(index) == -1)
        return s->fieldHeight - 6;
    return SendMessage(s->list, LB_GETITEMHEIGHT, index, 0);
}

}  // namespace

LRESULT CALLBACK ComboBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    Window* w = FromHandle(hwnd);
    if (!w)
        return 0;
    ComboState* s = MakeState<ComboState>(hwnd);
    if (message == PickMessage())
        return Pick(hwnd, w, s, wParam);
    if (UINT lb = ListMessage(message))
        return ForwardToList(hwnd, w, s, message, lb, wParam, lParam);
    switch (message) {
    case WM_CREATE: Create(hwnd, w, s, reinterpret_cast<const CREATESTRUCT*>(lParam)); return 0;
    case WM_SIZE: Size(w, s); return 0;
    case WM_DESTROY: Destroy(w, s); return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS | (s->dropped ? DLGC_WANTMESSAGE : 0);
    case WM_PAINT: Paint(hwnd, w, s); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_SETFONT: SetFont(s, wParam, lParam); return 0;
    case WM_SETTEXT: return SetText(hwnd, s, wParam, lParam);
    case WM_GETTEXT: return GetText(s, wParam, lParam);
    case WM_GETTEXTLENGTH:
        return s->edit ? SendMessage(s->edit, WM_GETTEXTLENGTH, 0, 0) : static_cast<LRESULT>(SelectedText(s).size());
    case WM_ENABLE: Enable(hwnd, s, wParam); return 0;
    case WM_SETFOCUS: SetFocusTo(hwnd, s); return 0;
    case WM_KILLFOCUS: KillFocus(hwnd, s); return 0;
    case WM_COMMAND: Command(hwnd, w, s, HIWORD(wParam), reinterpret_cast<HWND>(lParam)); return 0;
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_COMPAREITEM: return OwnerItem(hwnd, w, message, lParam);
    case WM_LBUTTONDOWN: ButtonDown(hwnd, w, s, lParam); return 0;
    case WM_KEYDOWN: return KeyDown(hwnd, w, s, wParam, lParam);
    case WM_CHAR: return Char(hwnd, w, s, wParam, lParam);
    case CB_SETCURSEL: return SetCurSel(hwnd, w, s, wParam);
    case CB_SELECTSTRING: return SelectString(hwnd, w, s, wParam, lParam);
    case CB_SHOWDROPDOWN: ShowDropDown(hwnd, w, s, wParam != 0); return TRUE;
    case CB_GETDROPPEDSTATE: return s->dropped;
    case CB_GETDROPPEDCONTROLRECT: return GetDroppedControlRect(hwnd, s, reinterpret_cast<RECT*>(lParam));
    case CB_LIMITTEXT: return LimitText(s, wParam);
    case CB_GETEDITSEL: return s->edit ? SendMessage(s->edit, EM_GETSEL, wParam, lParam) : CB_ERR;
    case CB_SETEDITSEL: return SetEditSel(s, lParam);
    case CB_SETITEMHEIGHT: return SetItemHeight(hwnd, w, s, wParam, lParam);
    case CB_GETITEMHEIGHT: return GetItemHeight(s, wParam);
    case CB_SETEXTENDEDUI: s->extendedUi = wParam != 0; return CB_OKAY;
    case CB_GETEXTENDEDUI: return s->extendedUi;
    default: return CommonControlProc(hwnd, s, message, wParam, lParam);
    }
}

}  // namespace platform::user
