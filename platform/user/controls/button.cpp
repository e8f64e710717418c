// The button class: push, default push, check boxes, radio buttons, group boxes
// and owner-drawn buttons.
#include "control.h"

#include <algorithm>

namespace platform::user {

namespace {

struct ButtonState : CommonState {
    UINT state = BST_UNCHECKED;  // check bits, BST_PUSHED, BST_FOCUS
    HANDLE image = nullptr;      // BM_SETIMAGE's picture, drawn in place of the text
    bool tracking = false;       // the mouse went down on it and has not come up
};

DWORD Kind(Window* w) { return w->style & BS_TYPEMASK; }

bool IsPush(DWORD kind) { return kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON || kind == BS_USERBUTTON; }
bool IsCheck(DWORD kind)
{
    return kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_3STATE || kind == BS_AUTO3STATE;
}
bool IsRadio(DWORD kind) { return kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON; }

void Repaint(HWND hwnd) { InvalidateRect(hwnd, nullptr, TRUE); }

void SetCheck(HWND hwnd, ButtonState* s, UINT check)
{
    Window* w = FromHandle(hwnd);
    DWORD kind = Kind(w);
    if (!IsCheck(kind) && !IsRadio(kind))
        return;
    if (check == BST_INDETERMINATE && kind != BS_3STATE && kind != BS_AUTO3STATE)
        check = BST_CHECKED;
    UINT old = s->state & 3;
    s->state = (s->state & ~3u) | (check & 3);
    // A checked radio button is the one a Tab stops on.
    if (IsRadio(kind)) {
        if (check)
            w->style |= WS_TABSTOP;
        else
            w->style &= ~WS_TABSTOP;
    }
    if (old != (check & 3))
        Repaint(hwnd);
}

// The radio buttons of this one's group: from the WS_GROUP control at or before
// it to the next WS_GROUP.
std::vector<Window*> RadioGroup(Window* w)
{
    std::vector<Window*> group;
    if (!w->parent)
        return group;
    auto& list = w->parent->children;
    auto at = std::find(list.begin(), list.end(), w);
    long i = at - list.begin();
    long start = i;
    while (start > 0 && !(list[static_cast<size_t>(start)]->style & WS_GROUP))
        --start;
    for (long j = start; j < static_cast<long>(list.size()); ++j) {
        Window* c = list[static_cast<size_t>(j)];
        if (j > start && (c->style & WS_GROUP))
            break;
        if (SameName(c->cls->name, "Button") && IsRadio(Kind(c)))
            group.push_back(c);
    }
    return group;
}

// What a click does: auto kinds change their own check, then the parent hears.
void Clicked(HWND hwnd)
{
    Window* w = FromHandle(hwnd);
    auto* s = StateOf<ButtonState>(hwnd);
    if (!w || !s)
        return;
    switch (Kind(w)) {
    case BS_AUTOCHECKBOX: SetCheck(hwnd, s, (s->state & BST_CHECKED) ? BST_UNCHECKED : BST_CHECKED); break;
    case BS_AUTO3STATE: SetCheck(hwnd, s, ((s->state & 3) + 1) % 3); break;
    case BS_AUTORADIOBUTTON:
        for (Window* c : RadioGroup(w))
            if (c != w)
                SendMessage(c->hwnd, BM_SETCHECK, BST_UNCHECKED, 0);
        SetCheck(hwnd, s, BST_CHECKED);
        break;
    default: break;
    }
    Notify(hwnd, BN_CLICKED);
}

void SetPushed(HWND hwnd, ButtonState* s, bool pushed)
{
    bool was = (s->state & BST_PUSHED) != 0;
    if (was == pushed)
        return;
    if (pushed)
        s->state |= BST_PUSHED;
    else
        s->state &= ~BST_PUSHED;
    Repaint(hwnd);
}

void Paint(HWND hwnd, ButtonState* s)
{
    Window* w = FromHandle(hwnd);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    if (!dc)
        return;
    RECT r{0, 0, w->ClientWidth(), w->ClientHeight()};
    DWORD kind = Kind(w);
    bool disabled = !w->Enabled();
    bool focused = (s->state & BST_FOCUS) != 0;
    bool pushed = (s->state & BST_PUSHED) != 0;
    if (kind == BS_OWNERDRAW) {
        UINT state = (pushed ? ODS_SELECTED : 0) | (focused ? ODS_FOCUS : 0) | (disabled ? ODS_DISABLED : 0);
        OwnerDraw(hwnd, ODT_BUTTON, 0, ODA_DRAWENTIRE, state, dc, r, 0);
        EndPaint(hwnd, &ps);
        return;
    }
    HBRUSH brush = ParentColors(hwnd, dc, kind == BS_GROUPBOX || IsPush(kind) ? WM_CTLCOLORBTN : WM_CTLCOLORSTATIC);
    {
        Painter p(dc);
        p.SetFont(s->font);
        UINT prefix = 0;
        if (IsPush(kind)) {
            p.Fill(r, kButtonFace);
            RECT edge = r;
            if (kind == BS_DEFPUSHBUTTON) {
                p.Frame(edge, kWindowFrame);
                edge = {edge.left + 1, edge.top + 1, edge.right - 1, edge.bottom - 1};
            }
            if (pushed) {
                p.Frame(edge, kButtonShadow);
            } else {
                p.DrawEdge(edge, Edge::Raised);
            }
            RECT text = r;
            if (pushed)
                text = {text.left + 1, text.top + 1, text.right + 1, text.bottom + 1};
            UINT flags = kCenter | kVCenter | kSingleLine | prefix;
            if (s->image && (w->style & BS_BITMAP)) {
                SIZE b = p.BitmapSize(static_cast<HBITMAP>(s->image));
                p.Bitmap(static_cast<HBITMAP>(s->image), (r.right - b.cx) / 2 + (pushed ? 1 : 0),
                         (r.bottom - b.cy) / 2 + (pushed ? 1 : 0));
            } else if (disabled) {
                p.GrayText(text, w->text, flags);
            } else {
                p.Text(text, w->text, flags, kButtonText);
            }
            if (focused) {
                RECT f{r.left + 4, r.top + 4, r.right - 4, r.bottom - 4};
                p.FocusRect(f);
            }
        } else if (kind == BS_GROUPBOX) {
            int h = p.LineHeight();
            RECT frame{r.left, r.top + h / 2, r.right, r.bottom};
            p.DrawEdge(frame, Edge::Etched);
            SIZE t = p.Measure(w->text);
            if (!w->text.empty()) {
                RECT label{r.left + 8, r.top, r.left + 8 + t.cx + 4, r.top + h};
                p.FillBrush(label, brush);
                RECT text{label.left + 2, label.top, label.right, label.bottom};
                if (disabled)
                    p.GrayText(text, w->text, kLeft | kSingleLine);
                else
                    p.Text(text, w->text, kLeft | kSingleLine);
            }
        } else {
            // Check boxes and radio buttons: the box, then the text beside it.
            p.FillBrush(r, brush);
            int box = 13;
            int top = (r.bottom - box) / 2;
            bool leftText = (w->style & BS_LEFTTEXT) != 0;
            RECT mark = leftText ? RECT{r.right - box, top, r.right, top + box} : RECT{0, top, box, top + box};
            UINT check = s->state & 3;
            if (IsRadio(kind))
                p.RadioButton(mark, check | (pushed ? BST_PUSHED : 0), disabled);
            else
                p.CheckBox(mark, check | (pushed ? BST_PUSHED : 0), disabled);
            RECT text = leftText ? RECT{0, 0, r.right - box - 4, r.bottom} : RECT{box + 4, 0, r.right, r.bottom};
            UINT flags = kLeft | kVCenter | ((w->style & BS_MULTILINE) ? kWordBreak : kSingleLine);
            if (disabled)
                p.GrayText(text, w->text, flags);
            else
                p.Text(text, w->text, flags);
            if (focused && !w->text.empty()) {
                SIZE t = p.Measure(w->text);
                int y = (r.bottom - t.cy) / 2;
                RECT f{text.left - 1, y - 1, std::min<LONG>(text.left + t.cx + 1, r.right), y + t.cy + 1};
                p.FocusRect(f);
            }
        }
    }
    EndPaint(hwnd, &ps);
}

UINT DialogCodeOf(Window* w)
{
    DWORD kind = Kind(w);
    switch (kind) {
    case BS_PUSHBUTTON:
    case BS_USERBUTTON:
        return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case BS_DEFPUSHBUTTON: return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        return DLGC_BUTTON | DLGC_RADIOBUTTON;
    case BS_GROUPBOX: return DLGC_STATIC;
    case BS_OWNERDRAW: return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    default: return DLGC_BUTTON;
    }
}

LRESULT SetText(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    LRESULT r = DefWindowProc(hwnd, WM_SETTEXT, wParam, lParam);
    Repaint(hwnd);
    return r;
}

// Losing the focus lets a held button up without clicking it.
void Focus(HWND hwnd, Window* w, ButtonState* s, bool focused)
{
    if (focused) {
        s->state |= BST_FOCUS;
    } else {
        s->state &= ~BST_FOCUS;
        if (EndTracking(hwnd, s->tracking))
            SetPushed(hwnd, s, false);
    }
    Repaint(hwnd);
    if (w->style & BS_NOTIFY)
        Notify(hwnd, focused ? BN_SETFOCUS : BN_KILLFOCUS);
}

void ButtonDown(HWND hwnd, Window* w, ButtonState* s)
{
    if (Kind(w) == BS_GROUPBOX)
        return;
    SetCapture(hwnd);
    SetFocus(hwnd);
    if (!IsWindow(hwnd))
        return;
    s->tracking = true;
    SetPushed(hwnd, s, true);
}

// A held button shows pushed while the mouse is over it.
void MouseMove(HWND hwnd, Window* w, ButtonState* s, LPARAM lParam)
{
    if (!s->tracking)
        return;
    POINT p{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
    bool inside = p.x >= 0 && p.y >= 0 && p.x < w->ClientWidth() && p.y < w->ClientHeight();
    SetPushed(hwnd, s, inside);
}

// Letting go over the button clicks it.
void ButtonUp(HWND hwnd, ButtonState* s)
{
    if (!s->tracking)
        return;
    s->tracking = false;
    bool pushed = (s->state & BST_PUSHED) != 0;
    SetPushed(hwnd, s, false);
    if (GetCapture() == hwnd)
        ReleaseCapture();
    if (pushed)
        Clicked(hwnd);
}

void CaptureChanged(HWND hwnd, ButtonState* s, HWND to)
{
    if (s->tracking && to != hwnd) {
        s->tracking = false;
        SetPushed(hwnd, s, false);
    }
}

// The space bar pushes a button and clicks it when it comes up.
bool SpaceDown(HWND hwnd, Window* w, ButtonState* s, WPARAM vk)
{
    if (vk != VK_SPACE || Kind(w) == BS_GROUPBOX)
        return false;
    SetPushed(hwnd, s, true);
    return true;
}

bool SpaceUp(HWND hwnd, ButtonState* s, WPARAM vk)
{
    if (vk != VK_SPACE || !(s->state & BST_PUSHED))
        return false;
    SetPushed(hwnd, s, false);
    Clicked(hwnd);
    return true;
}

// A check box checks on + or = and clears on -.
bool CheckKey(HWND hwnd, Window* w, ButtonState* s, WPARAM ch)
{
    DWORD kind = Kind(w);
    if (kind != BS_AUTOCHECKBOX && kind != BS_CHECKBOX)
        return false;
    if (ch == '+' || ch == '=') {
        if (!(s->state & BST_CHECKED))
            Clicked(hwnd);
        return true;
    }
    if (ch == '-') {
        if (s->state & BST_CHECKED)
            Clicked(hwnd);
        return true;
    }
    return false;
}

void SetStyle(HWND hwnd, Window* w, WPARAM style, bool redraw)
{
    DWORD old = w->style;
    w->style = (w->style & 0xFFFF0000u) | (static_cast<DWORD>(style) & 0xFFFF);
    if (old != w->style && redraw)
        Repaint(hwnd);
}

// A click a person could not make does nothing: disabled or hidden buttons.
void Click(HWND hwnd, Window* w)
{
    if (!w->Enabled() || !IsWindowVisible(hwnd) || Kind(w) == BS_GROUPBOX)
        return;
    if (w->parent && !TopLevelOf(w)->Enabled())
        return;
    SetFocus(hwnd);
    if (!IsWindow(hwnd))
        return;
    Clicked(hwnd);
}

LRESULT SetImage(HWND hwnd, ButtonState* s, HANDLE image)
{
    HANDLE old = s->image;
    s->image = image;
    Repaint(hwnd);
    return reinterpret_cast<LRESULT>(old);
}

}  // namespace

LRESULT CALLBACK ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    Window* w = FromHandle(hwnd);
    if (!w)
        return 0;
    ButtonState* s = MakeState<ButtonState>(hwnd);
    switch (message) {
    case WM_CREATE: return 0;
    case WM_GETDLGCODE: return DialogCodeOf(w);
    case WM_PAINT: Paint(hwnd, s); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_SETTEXT: return SetText(hwnd, wParam, lParam);
    case WM_SETFOCUS: Focus(hwnd, w, s, true); return 0;
    case WM_KILLFOCUS: Focus(hwnd, w, s, false); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: ButtonDown(hwnd, w, s); return 0;
    case WM_MOUSEMOVE: MouseMove(hwnd, w, s, lParam); return 0;
    case WM_LBUTTONUP: ButtonUp(hwnd, s); return 0;
    case WM_CAPTURECHANGED: CaptureChanged(hwnd, s, reinterpret_cast<HWND>(lParam)); return 0;
    case WM_KEYDOWN:
        if (SpaceDown(hwnd, w, s, wParam))
            return 0;
        break;
    case WM_KEYUP:
        if (SpaceUp(hwnd, s, wParam))
            return 0;
        break;
    case WM_CHAR:
        if (CheckKey(hwnd, w, s, wParam))
            return 0;
        break;
    case WM_NCHITTEST:
        if (Kind(w) == BS_GROUPBOX)
            return HTTRANSPARENT;
        break;
    case BM_GETCHECK: return s->state & 3;
    case BM_SETCHECK: SetCheck(hwnd, s, static_cast<UINT>(wParam)); return 0;
    case BM_GETSTATE: return s->state;
    case BM_SETSTATE: SetPushed(hwnd, s, wParam != 0); return 0;
    case BM_SETSTYLE: SetStyle(hwnd, w, wParam, lParam != 0); return 0;
    case BM_CLICK: Click(hwnd, w); return 0;
    case BM_SETIMAGE: return SetImage(hwnd, s, reinterpret_cast<HANDLE>(lParam));
    case BM_GETIMAGE: return reinterpret_cast<LRESULT>(s->image);
    default: break;
    }
    return CommonControlProc(hwnd, s, message, wParam, lParam);
}

}  // namespace platform::user
