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

struct ComboState : ControlState {
    HWND edit = nullptr;
    HWND list = nullptr;
    int droppedHeight = 100;  // the height the template gave: field and list together
    int fieldHeight = 21;
    bool dropped = false;
    bool focused = false;
    HFONT font = nullptr;
    bool extendedUi = false;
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

}  // namespace

LRESULT CALLBACK ComboBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    Window* w = FromHandle(hwnd);
    if (!w)
        return 0;
    ComboState* s = MakeState<ComboState>(hwnd);
    if (message == PickMessage()) {
        LRESULT count = SendMessage(s->list, LB_GETCOUNT, 0, 0);
        if (static_cast<LRESULT>(wParam) >= count)
            return CB_ERR;
        SetFocus(s->edit ? s->edit : hwnd);
        SendMessage(s->list, LB_SETCURSEL, wParam, 0);
        Chosen(hwnd, w, s, true);
        return static_cast<LRESULT>(wParam);
    }
    if (UINT lb = ListMessage(message)) {
        LRESULT r = SendMessage(s->list, lb, wParam, lParam);
        if (message == CB_RESETCONTENT || message == CB_DELETESTRING)
            ShowSelection(hwnd, w, s);
        return r;
    }
    switch (message) {
    case WM_CREATE:
        Create(hwnd, w, s, reinterpret_cast<const CREATESTRUCT*>(lParam));
        return 0;
    case WM_SIZE:
        if (s->edit) {
            RECT r = EditRect(w, s);
            MoveWindow(s->edit, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
        }
        return 0;
    case WM_DESTROY:
        if (s->list && IsWindow(s->list) && Kind(w) != CBS_SIMPLE)
            DestroyWindow(s->list);
        s->list = nullptr;
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS | (s->dropped ? DLGC_WANTMESSAGE : 0);
    case WM_PAINT:
        Paint(hwnd, w, s);
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_SETFONT:
        s->font = reinterpret_cast<HFONT>(wParam);
        if (s->edit)
            SendMessage(s->edit, WM_SETFONT, wParam, lParam);
        if (s->list)
            SendMessage(s->list, WM_SETFONT, wParam, lParam);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(s->font);
    case WM_SETTEXT:
        if (s->edit)
            return SendMessage(s->edit, WM_SETTEXT, wParam, lParam);
        {
            LRESULT i = SendMessage(s->list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), lParam);
            if (i < 0)
                return CB_ERR;
            SendMessage(s->list, LB_SETCURSEL, i, 0);
            InvalidateRect(hwnd, nullptr, FALSE);
            return TRUE;
        }
    case WM_GETTEXT:
        if (s->edit)
            return SendMessage(s->edit, WM_GETTEXT, wParam, lParam);
        {
            std::string text = SelectedText(s);
            char* out = reinterpret_cast<char*>(lParam);
            if (!out || !wParam)
                return 0;
            size_t n = std::min<size_t>(wParam - 1, text.size());
            std::memcpy(out, text.data(), n);
            out[n] = 0;
            return static_cast<LRESULT>(n);
        }
    case WM_GETTEXTLENGTH:
        return s->edit ? SendMessage(s->edit, WM_GETTEXTLENGTH, 0, 0) : static_cast<LRESULT>(SelectedText(s).size());
    case WM_ENABLE:
        if (s->edit)
            EnableWindow(s->edit, static_cast<BOOL>(wParam));
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_SETFOCUS:
        if (s->edit) {
            SetFocus(s->edit);
            return 0;
        }
        s->focused = true;
        InvalidateRect(hwnd, nullptr, FALSE);
        Notify(hwnd, CBN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        if (!s->edit) {
            s->focused = false;
            CloseUp(hwnd, s);
            InvalidateRect(hwnd, nullptr, FALSE);
            Notify(hwnd, CBN_KILLFOCUS);
        }
        return 0;
    case WM_COMMAND: {
        HWND from = reinterpret_cast<HWND>(lParam);
        WORD code = HIWORD(wParam);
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
        return 0;
    }
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_COMPAREITEM: {
        // The list's questions go to the combo box's parent, as the combo box's own.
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
    case WM_LBUTTONDOWN: {
        SetFocus(s->edit ? s->edit : hwnd);
        if (!IsWindow(hwnd))
            return 0;
        POINT p{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
        RECT b = ButtonRect(w, s);
        bool onButton = p.x >= b.left && p.x < b.right && p.y >= b.top && p.y < b.bottom;
        if (Kind(w) == CBS_DROPDOWNLIST || onButton) {
            if (s->dropped)
                CloseUp(hwnd, s);
            else
                DropDown(hwnd, w, s);
        }
        return 0;
    }
    case WM_KEYDOWN: {
        bool alt = GetKeyState(VK_MENU) & 0x8000;
        if (wParam == VK_F4 || (alt && (wParam == VK_DOWN || wParam == VK_UP))) {
            if (s->dropped)
                CloseUp(hwnd, s);
            else
                DropDown(hwnd, w, s);
            return 0;
        }
        if (s->dropped && (wParam == VK_RETURN || wParam == VK_ESCAPE)) {
            Notify(hwnd, wParam == VK_RETURN ? CBN_SELENDOK : CBN_SELENDCANCEL);
            CloseUp(hwnd, s);
            return 0;
        }
        if (wParam == VK_UP || wParam == VK_DOWN || wParam == VK_HOME || wParam == VK_END || wParam == VK_PRIOR ||
            wParam == VK_NEXT) {
            LRESULT count = SendMessage(s->list, LB_GETCOUNT, 0, 0);
            LRESULT sel = SendMessage(s->list, LB_GETCURSEL, 0, 0);
            LRESULT next = sel;
            switch (wParam) {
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
            return 0;
        }
        if (s->edit)
            return SendMessage(s->edit, message, wParam, lParam);
        return 0;
    }
    case WM_CHAR:
        if (s->edit)
            return SendMessage(s->edit, message, wParam, lParam);
        if (wParam >= 0x20) {
            char key[2] = {static_cast<char>(wParam), 0};
            LRESULT sel = SendMessage(s->list, LB_GETCURSEL, 0, 0);
            LRESULT i = SendMessage(s->list, LB_FINDSTRING, static_cast<WPARAM>(sel), reinterpret_cast<LPARAM>(key));
            if (i >= 0 && i != sel) {
                SendMessage(s->list, LB_SETCURSEL, i, 0);
                Chosen(hwnd, w, s, false);
            }
        }
        return 0;
    case CB_SETCURSEL: {
        LRESULT r = SendMessage(s->list, LB_SETCURSEL, wParam, 0);
        ShowSelection(hwnd, w, s);
        return r;
    }
    case CB_SELECTSTRING: {
        LRESULT r = SendMessage(s->list, LB_SELECTSTRING, wParam, lParam);
        if (r >= 0)
            ShowSelection(hwnd, w, s);
        return r;
    }
    case CB_SHOWDROPDOWN:
        if (wParam)
            DropDown(hwnd, w, s);
        else
            CloseUp(hwnd, s);
        return TRUE;
    case CB_GETDROPPEDSTATE:
        return s->dropped;
    case CB_GETDROPPEDCONTROLRECT: {
        auto* r = reinterpret_cast<RECT*>(lParam);
        if (r) {
            GetWindowRect(hwnd, r);
            r->bottom = r->top + s->droppedHeight;
        }
        return CB_OKAY;
    }
    case CB_LIMITTEXT:
        return s->edit ? (SendMessage(s->edit, EM_LIMITTEXT, wParam, 0), TRUE) : CB_ERR;
    case CB_GETEDITSEL:
        return s->edit ? SendMessage(s->edit, EM_GETSEL, wParam, lParam) : CB_ERR;
    case CB_SETEDITSEL:
        return s->edit ? (SendMessage(s->edit, EM_SETSEL, static_cast<SHORT>(LOWORD(lParam)),
                                      static_cast<SHORT>(HIWORD(lParam))),
                          TRUE)
                       : CB_ERR;
    case CB_SETITEMHEIGHT:
        if (static_cast<int>(wParam) == -1) {
            s->fieldHeight = static_cast<int>(lParam) + 6;
            if (Kind(w) != CBS_SIMPLE)
                SetWindowPos(hwnd, nullptr, 0, 0, w->Width(), s->fieldHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            return CB_OKAY;
        }
        return SendMessage(s->list, LB_SETITEMHEIGHT, wParam, lParam);
    case CB_GETITEMHEIGHT:
        if (static_cast<int>(wParam) == -1)
            return s->fieldHeight - 6;
        return SendMessage(s->list, LB_GETITEMHEIGHT, wParam, 0);
    case CB_SETEXTENDEDUI:
        s->extendedUi = wParam != 0;
        return CB_OKAY;
    case CB_GETEXTENDEDUI:
        return s->extendedUi;
    default:
        break;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace platform::user
