// Dialogs: made from templates, run modeless or in their own modal loop, with the
// dialog class's default behaviour (DialogWindowProc) and the dialog-item helpers.
#include "dialog_template.h"
#include "internal.h"
#include "queue.h"
#include "surface.h"
#include "window.h"

#include <user/dialog_caption.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

namespace platform::user {

struct DialogState : ControlState {
    HFONT font = nullptr;
    bool ownsFont = false;
    BaseUnits units;
    bool ended = false;
    bool modal = false;
    INT_PTR result = 0;
    HWND savedFocus = nullptr;
    int defaultId = 0;
    ~DialogState() override
    {
        if (ownsFont)
            DeleteDialogFont(font);
    }
};

DialogState* DialogOf(Window* w)
{
    if (!w || !SameName(w->cls->name, "#32770"))
        return nullptr;
    return dynamic_cast<DialogState*>(w->control.get());
}

Window* DialogAncestor(Window* control)
{
    for (Window* w = control ? control->parent : nullptr; w; w = w->IsChild() ? w->parent : nullptr)
        if (DialogOf(w))
            return w;
    return nullptr;
}

BaseUnits BaseUnitsOf(HWND dialog)
{
    if (DialogState* d = DialogOf(FromHandle(dialog)))
        return d->units;
    return MeasureBaseUnits(nullptr);
}

bool IsButtonOfKind(Window* w, DWORD kind)
{
    return w && SameName(w->cls->name, "Button") && (w->style & BS_TYPEMASK) == kind;
}

namespace {

int Scale(int value, int numerator, int denominator)
{
    // MulDiv's rounding: halves away from zero.
    long long p = static_cast<long long>(value) * numerator;
    long long q = denominator;
    return static_cast<int>(p >= 0 ? (p + q / 2) / q : (p - q / 2) / q);
}

UINT DialogCode(Window* w, const MSG* msg = nullptr)
{
    return static_cast<UINT>(SendMessage(w->hwnd, WM_GETDLGCODE, 0, reinterpret_cast<LPARAM>(msg)));
}

bool CanTakeFocus(Window* w) { return w->Visible() && w->Enabled(); }

void SetDefaultButtonStyle(Window* button, bool isDefault)
{
    if (!button || !SameName(button->cls->name, "Button"))
        return;
    DWORD kind = button->style & BS_TYPEMASK;
    if (isDefault && kind == BS_PUSHBUTTON)
        SendMessage(button->hwnd, BM_SETSTYLE, (button->style & ~BS_TYPEMASK) | BS_DEFPUSHBUTTON, TRUE);
    else if (!isDefault && kind == BS_DEFPUSHBUTTON)
        SendMessage(button->hwnd, BM_SETSTYLE, (button->style & ~BS_TYPEMASK) | BS_PUSHBUTTON, TRUE);
}

Window* ChildById(Window* dialog, int id)
{
    for (Window* c : dialog->children)
        if (static_cast<int>(c->id) == id)
            return c;
    return nullptr;
}

int DefaultId(Window* dialog)
{
    LRESULT r = SendMessage(dialog->hwnd, DM_GETDEFID, 0, 0);
    return HIWORD(r) == DC_HASDEFID ? LOWORD(r) : 0;
}

void SelectAndFocus(HWND control)
{
    Window* w = FromHandle(control);
    if (!w)
        return;
    if (DialogCode(w) & DLGC_HASSETSEL)
        SendMessage(control, EM_SETSEL, 0, -1);
    SetFocus(control);
}

HWND FirstTabItem(Window* dialog)
{
    HWND first = GetNextDlgTabItem(dialog->hwnd, nullptr, FALSE);
    return first;
}

void RestoreFocus(Window* dialog, DialogState* d)
{
    HWND target = d->savedFocus;
    if (!target || !IsWindow(target) || !IsChild(dialog->hwnd, target) || !CanTakeFocus(FromHandle(target)))
        target = FirstTabItem(dialog);
    if (target)
        SelectAndFocus(target);
}

LRESULT DefaultDialog(Window* w, DialogState* d, UINT message, WPARAM wParam, LPARAM lParam)
{
    HWND hwnd = w->hwnd;
    switch (message) {
    case WM_ERASEBKGND: {
        HDC dc = reinterpret_cast<HDC>(wParam);
        auto brush = reinterpret_cast<HBRUSH>(SendMessage(hwnd, WM_CTLCOLORDLG, wParam, reinterpret_cast<LPARAM>(hwnd)));
        if (!brush)
            brush = DefaultControlColor(dc, WM_CTLCOLORDLG);
        RECT r;
        GetClientRect(hwnd, &r);
        FillWithBrush(dc, r, brush);
        return 1;
    }
    case WM_SHOWWINDOW:
        if (!wParam && d) {
            HWND f = GetFocus();
            if (f && IsChild(hwnd, f))
                d->savedFocus = f;
        }
        return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_ACTIVATE:
        if (!d)
            return 0;
        if (LOWORD(wParam) == WA_INACTIVE) {
            HWND f = GetFocus();
            if (f && IsChild(hwnd, f))
                d->savedFocus = f;
        } else {
            RestoreFocus(w, d);
        }
        return 0;
    case WM_SETFOCUS:
        if (d)
            RestoreFocus(w, d);
        return 0;
    case DM_SETDEFID: {
        if (!d)
            return FALSE;
        Window* old = ChildById(w, d->defaultId);
        d->defaultId = static_cast<int>(wParam);
        SetDefaultButtonStyle(old, false);
        SetDefaultButtonStyle(ChildById(w, d->defaultId), true);
        return TRUE;
    }
    case DM_GETDEFID:
        if (d && d->defaultId)
            return MAKELONG(d->defaultId, DC_HASDEFID);
        for (Window* c : w->children)
            if (IsButtonOfKind(c, BS_DEFPUSHBUTTON))
                return MAKELONG(c->id, DC_HASDEFID);
        return 0;
    case WM_NEXTDLGCTL: {
        HWND target;
        if (lParam)
            target = reinterpret_cast<HWND>(wParam);
        else
            target = GetNextDlgTabItem(hwnd, GetFocus(), wParam != 0);
        if (target)
            SelectAndFocus(target);
        return 0;
    }
    case WM_GETFONT:
        return d ? reinterpret_cast<LRESULT>(d->font) : 0;
    case WM_SETFONT:
        if (d) {
            if (d->ownsFont && d->font != reinterpret_cast<HFONT>(wParam))
                DeleteDialogFont(d->font);
            d->ownsFont = false;
            d->font = reinterpret_cast<HFONT>(wParam);
        }
        return 0;
    case WM_CLOSE: {
        // Closing a dialog is its Cancel, unless that button is there and disabled.
        HWND cancel = GetDlgItem(hwnd, IDCANCEL);
        if (!cancel || IsWindowEnabled(cancel))
            PostMessage(hwnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
        return 0;
    }
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

bool ResultIsReturned(UINT message)
{
    return (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) || message == WM_COMPAREITEM ||
           message == WM_VKEYTOITEM || message == WM_CHARTOITEM || message == WM_QUERYDRAGICON ||
           message == WM_INITDIALOG;
}

std::optional<std::string>& NextDialogCaption()
{
    thread_local std::optional<std::string> caption;
    return caption;
}

HWND CreateFromTemplate(const DialogTemplate& t, HINSTANCE instance, HWND parentHandle, DLGPROC proc, LPARAM param,
                        int templateId, bool modal)
{
    auto state = std::make_unique<DialogState>();
    state->modal = modal;
    if (t.hasFont) {
        state->font = CreateDialogFont(t.faceName, t.pointSize, t.weight, t.italic, t.charset);
        state->ownsFont = state->font != nullptr;
        state->units = MeasureBaseUnits(state->font);
        if (!state->font && t.pointSize) {
            // Without GDI, scale the MS Sans Serif 8 figures to the point size.
            state->units = {std::max(1, Scale(6, t.pointSize, 8)), std::max(1, Scale(13, t.pointSize, 8))};
        }
    } else {
        state->units = MeasureBaseUnits(nullptr);
    }
    BaseUnits u = state->units;
    auto toPixels = [&](short x, short y, short cx, short cy) {
        return RECT{Scale(x, u.x, 4), Scale(y, u.y, 8), Scale(x + cx, u.x, 4), Scale(y + cy, u.y, 8)};
    };

    DWORD style = t.style;
    DWORD exStyle = t.exStyle;
    if (style & DS_MODALFRAME)
        exStyle |= WS_EX_DLGMODALFRAME;
    if ((style & WS_CHILD) && (style & DS_CONTROL))
        exStyle |= WS_EX_CONTROLPARENT;
    RECT client = toPixels(0, 0, t.cx, t.cy);
    RECT frame{0, 0, client.right, client.bottom};
    bool hasMenu = !t.menu.empty();
    AdjustWindowRectEx(&frame, style, hasMenu && !(style & WS_CHILD), exStyle);
    int width = frame.right - frame.left, height = frame.bottom - frame.top;
    RECT at = toPixels(t.x, t.y, 0, 0);
    int x = at.left + frame.left, y = at.top + frame.top;
    Window* parent = FromHandle(parentHandle);
    if (!(style & WS_CHILD)) {
        if (style & DS_CENTER) {
            RECT work;
            SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
            x = work.left + (work.right - work.left - width) / 2;
            y = work.top + (work.bottom - work.top - height) / 2;
        } else if (parent && !(style & DS_ABSALIGN)) {
            POINT o = ClientOrigin(parent);
            x += o.x;
            y += o.y;
        }
    }
    std::string className = t.windowClass.empty() ? "#32770"
                            : t.windowClass.isOrdinal ? "#" + std::to_string(t.windowClass.ordinal)
                                                      : t.windowClass.name;

    NextCreation().templateId = templateId;
    const std::string caption = NextDialogCaption().value_or(t.caption);
    NextDialogCaption().reset();
    HWND hwnd = CreateWindowEx(exStyle, className.c_str(), caption.c_str(), style & ~WS_VISIBLE, x, y, width,
                               height, parentHandle, nullptr, instance, nullptr);
    NextCreation() = {};
    Window* dialog = FromHandle(hwnd);
    if (!dialog)
        return nullptr;
    // DialogWindowProc made the dialog's state at WM_NCCREATE; the template's font goes in now.
    DialogState* d = DialogOf(dialog);
    if (d) {
        d->font = state->font;
        d->ownsFont = state->ownsFont;
        d->units = state->units;
        d->modal = modal;
        state->ownsFont = false;
    }
    SetWindowLongPtr(hwnd, DWL_DLGPROC, reinterpret_cast<LONG_PTR>(proc));
    HFONT font = d ? d->font : nullptr;
    if (font)
        SendMessage(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    if (d && font) {
        // WM_SETFONT handled above takes the font over; the dialog still owns it.
        d->font = font;
        d->ownsFont = true;
    }

    for (const DialogItemTemplate& item : t.items) {
        if (!IsWindow(hwnd))
            return nullptr;
        std::string cls = item.windowClass.isOrdinal ? StandardClassName(item.windowClass.ordinal)
                                                     : item.windowClass.name;
        if (cls.empty() && item.windowClass.isOrdinal)
            cls = "#" + std::to_string(item.windowClass.ordinal);
        std::string text = item.text.isOrdinal ? "#" + std::to_string(item.text.ordinal) : item.text.name;
        DWORD itemStyle = item.style | WS_CHILD;
        DWORD itemEx = item.exStyle | WS_EX_NOPARENTNOTIFY;
        // The 3-D look: bordered edits and lists get the sunken edge instead.
        if ((itemStyle & WS_BORDER) && (SameName(cls, "Edit") || SameName(cls, "ListBox"))) {
            itemStyle &= ~WS_BORDER;
            itemEx |= WS_EX_CLIENTEDGE;
        }
        RECT r = toPixels(item.x, item.y, item.cx, item.cy);
        LPVOID data = item.creationData.empty() ? nullptr : const_cast<BYTE*>(item.creationData.data());
        HWND control = CreateWindowEx(itemEx, cls.c_str(), text.c_str(), itemStyle, r.left, r.top,
                                      r.right - r.left, r.bottom - r.top, hwnd,
                                      reinterpret_cast<HMENU>(static_cast<UINT_PTR>(item.id)), instance, data);
        if (!control) {
            if (!(t.style & DS_NOFAILCREATE)) {
                DestroyWindow(hwnd);
                return nullptr;
            }
            continue;
        }
        if (font)
            SendMessage(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        if (d && !d->defaultId && IsButtonOfKind(FromHandle(control), BS_DEFPUSHBUTTON))
            d->defaultId = static_cast<int>(item.id);
    }
    if (!IsWindow(hwnd))
        return nullptr;
    HWND first = GetNextDlgTabItem(hwnd, nullptr, FALSE);
    LRESULT setFocus = SendMessage(hwnd, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param);
    if (!IsWindow(hwnd))
        return nullptr;
    if (setFocus) {
        HWND target = GetNextDlgTabItem(hwnd, nullptr, FALSE);
        if (target)
            SelectAndFocus(target);
    }
    if (!IsWindow(hwnd))
        return nullptr;
    d = DialogOf(dialog);
    if ((style & WS_VISIBLE) && !(d && d->ended))
        ShowWindow(hwnd, SW_SHOWNORMAL);
    return IsWindow(hwnd) ? hwnd : nullptr;
}

int TemplateIdOf(LPCSTR name)
{
    if (!name)
        return 0;
    if (IS_INTRESOURCE(name))
        return static_cast<int>(reinterpret_cast<UINT_PTR>(name));
    if (name[0] == '#')
        return std::atoi(name + 1);
    return 0;
}

const std::optional<DialogTemplate> LoadTemplate(HINSTANCE instance, LPCSTR name)
{
    size_t size = 0;
    const BYTE* bytes = FindResourceBytes(instance, name, MAKEINTRESOURCE(kRtDialog), &size);
    if (!bytes)
        return std::nullopt;
    return ParseDialogTemplate(bytes, size);
}

INT_PTR RunModal(HWND hwnd, HWND ownerHandle)
{
    Window* dialog = FromHandle(hwnd);
    if (!dialog)
        return -1;
    DialogState* d = DialogOf(dialog);
    Window* owner = FromHandle(ownerHandle);
    bool ownerDisabled = false;
    if (owner && owner->Enabled()) {
        EnableWindow(ownerHandle, FALSE);
        ownerDisabled = true;
    }
    if (d && !d->ended)
        ShowWindow(hwnd, SW_SHOWNORMAL);
    INT_PTR result = -1;
    for (;;) {
        dialog = FromHandle(hwnd);
        d = DialogOf(dialog);
        if (!dialog || !d || d->ended)
            break;
        MSG msg;
        if (!GetMessage(&msg, nullptr, 0, 0)) {
            // The quit request ends the modal loop and goes on to the loop outside.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (!IsDialogMessage(hwnd, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    if (d && dialog)
        result = d->result;
    if (ownerDisabled && IsWindow(ownerHandle))
        EnableWindow(ownerHandle, TRUE);
    if (IsWindow(hwnd))
        DestroyWindow(hwnd);
    return result;
}

HWND ModalOwner(HWND parent)
{
    Window* p = FromHandle(parent);
    if (!p || p == WindowManager::Get().Desktop())
        return nullptr;
    return TopLevelOf(p)->hwnd;
}

}  // namespace

INT_PTR RunModalDialog(HWND dialog, HWND owner)
{
    if (DialogState* d = DialogOf(FromHandle(dialog)))
        d->modal = true;
    return RunModal(dialog, owner);
}

void NoteDialogFocus(Window* focus)
{
    Window* dialog = DialogAncestor(focus);
    if (!dialog || focus->parent != dialog)
        return;
    UINT code = DialogCode(focus);
    int defId = DefaultId(dialog);
    if (code & (DLGC_UNDEFPUSHBUTTON | DLGC_DEFPUSHBUTTON)) {
        // A push button with the focus is the one Enter presses.
        for (Window* c : dialog->children)
            if (c != focus)
                SetDefaultButtonStyle(c, false);
        SetDefaultButtonStyle(focus, true);
    } else {
        for (Window* c : dialog->children)
            SetDefaultButtonStyle(c, static_cast<int>(c->id) == defId && defId);
    }
}

LRESULT CALLBACK DialogWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    Window* w = FromHandle(hwnd);
    if (!w)
        return 0;
    if (message == WM_NCCREATE && !w->control)
        w->control = std::make_unique<DialogState>();
    auto proc = reinterpret_cast<DLGPROC>(GetWindowLongPtr(hwnd, DWL_DLGPROC));
    if (proc) {
        INT_PTR r = proc(hwnd, message, wParam, lParam);
        if (!IsWindow(hwnd))
            return r;
        if (r) {
            if (ResultIsReturned(message))
                return r;
            return GetWindowLongPtr(hwnd, DWL_MSGRESULT);
        }
        if (message == WM_INITDIALOG)
            return r;
    }
    return DefaultDialog(w, DialogOf(w), message, wParam, lParam);
}

}  // namespace platform::user

using namespace platform::user;

HWND WINAPI CreateDialogIndirectParam(HINSTANCE instance, LPCDLGTEMPLATE dialogTemplate, HWND parent, DLGPROC proc,
                                      LPARAM param)
{
    // The template's length is not passed; the reader stops at its last item.
    auto t = ParseDialogTemplate(reinterpret_cast<const BYTE*>(dialogTemplate), 1 << 20);
    return t ? CreateFromTemplate(*t, instance, parent, proc, param, TemplateIdOfBytes(instance, dialogTemplate), false)
             : nullptr;
}

HWND WINAPI CreateDialogParam(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc, LPARAM param)
{
    auto t = LoadTemplate(instance, templateName);
    return t ? CreateFromTemplate(*t, instance, parent, proc, param, TemplateIdOf(templateName), false) : nullptr;
}

INT_PTR WINAPI DialogBoxIndirectParam(HINSTANCE instance, LPCDLGTEMPLATE dialogTemplate, HWND parent, DLGPROC proc,
                                      LPARAM param)
{
    auto t = ParseDialogTemplate(reinterpret_cast<const BYTE*>(dialogTemplate), 1 << 20);
    if (!t)
        return -1;
    HWND owner = ModalOwner(parent);
    HWND hwnd = CreateFromTemplate(*t, instance, owner, proc, param, TemplateIdOfBytes(instance, dialogTemplate), true);
    return hwnd ? RunModal(hwnd, owner) : -1;
}

INT_PTR WINAPI DialogBoxParam(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc, LPARAM param)
{
    auto t = LoadTemplate(instance, templateName);
    if (!t)
        return -1;
    HWND owner = ModalOwner(parent);
    HWND hwnd = CreateFromTemplate(*t, instance, owner, proc, param, TemplateIdOf(templateName), true);
    return hwnd ? RunModal(hwnd, owner) : -1;
}

BOOL WINAPI EndDialog(HWND hwnd, INT_PTR result)
{
    Window* w = FromHandle(hwnd);
    DialogState* d = DialogOf(w);
    if (!d)
        return FALSE;
    d->ended = true;
    d->result = result;
    // The owner comes back before the dialog goes, so that it takes the activation.
    if (d->modal && w->owner && !w->owner->Enabled())
        EnableWindow(w->owner->hwnd, TRUE);
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}

HWND WINAPI GetDlgItem(HWND dialog, int id)
{
    Window* w = FromHandle(dialog);
    if (!w)
        return nullptr;
    Window* c = ChildById(w, id);
    return c ? c->hwnd : nullptr;
}

int WINAPI GetDlgCtrlID(HWND hwnd)
{
    Window* w = FromHandle(hwnd);
    return w && w->IsChild() ? static_cast<int>(w->id) : 0;
}

LRESULT WINAPI SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam)
{
    HWND item = GetDlgItem(dialog, id);
    return item ? SendMessage(item, message, wParam, lParam) : 0;
}

UINT WINAPI GetDlgItemText(HWND dialog, int id, LPSTR text, int size)
{
    if (text && size > 0)
        text[0] = 0;
    HWND item = GetDlgItem(dialog, id);
    return item ? static_cast<UINT>(GetWindowText(item, text, size)) : 0;
}

BOOL WINAPI SetDlgItemText(HWND dialog, int id, LPCSTR text)
{
    HWND item = GetDlgItem(dialog, id);
    return item ? SetWindowText(item, text) : FALSE;
}

UINT WINAPI GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned)
{
    if (translated)
        *translated = FALSE;
    char buffer[64];
    if (!GetDlgItemText(dialog, id, buffer, sizeof buffer) && !GetDlgItem(dialog, id))
        return 0;
    const char* p = buffer;
    while (*p == ' ' || *p == '\t')
        ++p;
    bool negative = false;
    if (isSigned && *p == '-') {
        negative = true;
        ++p;
    }
    if (*p < '0' || *p > '9')
        return 0;
    unsigned long long value = 0;
    while (*p >= '0' && *p <= '9') {
        value = value * 10 + static_cast<unsigned>(*p - '0');
        if (value > (isSigned ? static_cast<unsigned long long>(INT_MAX) + (negative ? 1 : 0) : UINT_MAX))
            return 0;  // too large: not translated
        ++p;
    }
    while (*p == ' ' || *p == '\t')
        ++p;
    if (*p)
        return 0;
    if (translated)
        *translated = TRUE;
    if (negative)
        return static_cast<UINT>(-static_cast<long long>(value));
    return static_cast<UINT>(value);
}

BOOL WINAPI SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned)
{
    std::string text = isSigned ? std::to_string(static_cast<int>(value)) : std::to_string(value);
    return SetDlgItemText(dialog, id, text.c_str());
}

BOOL WINAPI CheckDlgButton(HWND dialog, int id, UINT check)
{
    HWND item = GetDlgItem(dialog, id);
    if (!item)
        return FALSE;
    SendMessage(item, BM_SETCHECK, check, 0);
    return TRUE;
}

UINT WINAPI IsDlgButtonChecked(HWND dialog, int id)
{
    return static_cast<UINT>(SendDlgItemMessage(dialog, id, BM_GETCHECK, 0, 0));
}

BOOL WINAPI CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId)
{
    Window* w = FromHandle(dialog);
    if (!w)
        return FALSE;
    for (Window* c : w->children) {
        int id = static_cast<int>(c->id);
        if (id >= firstId && id <= lastId)
            SendMessage(c->hwnd, BM_SETCHECK, id == checkId ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    return TRUE;
}

BOOL WINAPI MapDialogRect(HWND dialog, LPRECT rect)
{
    if (!rect)
        return FALSE;
    BaseUnits u = BaseUnitsOf(dialog);
    rect->left = Scale(rect->left, u.x, 4);
    rect->right = Scale(rect->right, u.x, 4);
    rect->top = Scale(rect->top, u.y, 8);
    rect->bottom = Scale(rect->bottom, u.y, 8);
    return TRUE;
}

namespace {

// The controls a Tab walks, in z-order: children of nested dialogs that are
// control parents (property pages) take their place in the order.
void TabOrder(Window* parent, std::vector<Window*>* out)
{
    for (Window* c : parent->children) {
        if ((c->exStyle & WS_EX_CONTROLPARENT) && CanTakeFocus(c))
            TabOrder(c, out);
        else
            out->push_back(c);
    }
}

}  // namespace

HWND WINAPI GetNextDlgTabItem(HWND dialogHandle, HWND controlHandle, BOOL previous)
{
    Window* dialog = FromHandle(dialogHandle);
    if (!dialog)
        return nullptr;
    std::vector<Window*> list;
    TabOrder(dialog, &list);
    auto isStop = [](Window* c) {
        return (c->style & WS_TABSTOP) && CanTakeFocus(c) && (!c->parent || TrulyVisible(c));
    };
    std::vector<Window*> stops;
    for (Window* c : list)
        if (isStop(c))
            stops.push_back(c);
    Window* control = FromHandle(controlHandle);
    if (stops.empty())
        return controlHandle;
    auto at = std::find(list.begin(), list.end(), control);
    if (!control || at == list.end())
        return previous ? stops.back()->hwnd : stops.front()->hwnd;
    // Walk the order from the control, wrapping, to the next tab stop.
    long n = static_cast<long>(list.size());
    long i = at - list.begin();
    for (long step = 1; step <= n; ++step) {
        long j = ((i + (previous ? -step : step)) % n + n) % n;
        Window* c = list[static_cast<size_t>(j)];
        if (isStop(c))
            return c->hwnd;
    }
    return controlHandle;
}

HWND WINAPI GetNextDlgGroupItem(HWND dialogHandle, HWND controlHandle, BOOL previous)
{
    Window* dialog = FromHandle(dialogHandle);
    Window* control = FromHandle(controlHandle);
    if (!dialog)
        return nullptr;
    if (control && control->parent && IsDescendant(dialog, control->parent))
        dialog = control->parent;  // a group lies within one page
    auto& list = dialog->children;
    auto at = std::find(list.begin(), list.end(), control);
    if (!control || at == list.end())
        return list.empty() ? nullptr : list.front()->hwnd;
    // The group: from the WS_GROUP control at or before this one to the next WS_GROUP.
    long i = at - list.begin();
    long start = i;
    while (start > 0 && !(list[static_cast<size_t>(start)]->style & WS_GROUP))
        --start;
    long end = i + 1;
    while (end < static_cast<long>(list.size()) && !(list[static_cast<size_t>(end)]->style & WS_GROUP))
        ++end;
    long n = end - start;
    for (long step = 1; step < n; ++step) {
        long j = start + (((i - start) + (previous ? -step : step)) % n + n) % n;
        Window* c = list[static_cast<size_t>(j)];
        if (CanTakeFocus(c))
            return c->hwnd;
    }
    return controlHandle;
}

namespace {

// A mnemonic press: the control whose text has &key, searched from the focus on.
bool Mnemonic(Window* dialog, char key)
{
    key = static_cast<char>(std::toupper(static_cast<unsigned char>(key)));
    auto& list = dialog->children;
    if (list.empty())
        return false;
    Window* focus = WindowManager::Get().focus;
    auto at = std::find(list.begin(), list.end(), focus);
    long n = static_cast<long>(list.size());
    long i = at == list.end() ? -1 : at - list.begin();
    for (long step = 1; step <= n; ++step) {
        Window* c = list[static_cast<size_t>(((i + step) % n + n) % n)];
        if (!CanTakeFocus(c))
            continue;
        UINT code = DialogCode(c);
        bool isStatic = (code & DLGC_STATIC) && !SameName(c->cls->name, "Button");
        if (isStatic && (c->style & SS_NOPREFIX))
            continue;
        if (!(code & (DLGC_BUTTON | DLGC_STATIC)) || MnemonicOf(c->text) != key)
            continue;
        if (isStatic || IsButtonOfKind(c, BS_GROUPBOX)) {
            // A label gives the focus to the control after it.
            HWND next = GetNextDlgTabItem(dialog->hwnd, c->hwnd, FALSE);
            if (next)
                SelectAndFocus(next);
            return true;
        }
        SetFocus(c->hwnd);
        SendMessage(c->hwnd, BM_CLICK, 0, 0);
        return true;
    }
    return false;
}

}  // namespace

BOOL WINAPI IsDialogMessage(HWND dialogHandle, LPMSG msg)
{
    Window* dialog = FromHandle(dialogHandle);
    if (!dialog || !msg || !msg->hwnd)
        return FALSE;
    if (msg->hwnd != dialogHandle && !IsChild(dialogHandle, msg->hwnd))
        return FALSE;
    Window* target = FromHandle(msg->hwnd);
    if (!target)
        return FALSE;
    switch (msg->message) {
    case WM_KEYDOWN: {
        UINT code = DialogCode(target, msg);
        if (code & DLGC_WANTMESSAGE)
            break;
        switch (msg->wParam) {
        case VK_TAB:
            if (code & DLGC_WANTTAB)
                break;
            if (HWND next = GetNextDlgTabItem(dialogHandle, GetFocus(), (GetKeyState(VK_SHIFT) & 0x8000) != 0))
                SelectAndFocus(next);
            return TRUE;
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN: {
            if (code & DLGC_WANTARROWS)
                break;
            bool back = msg->wParam == VK_LEFT || msg->wParam == VK_UP;
            HWND next = GetNextDlgGroupItem(dialogHandle, GetFocus(), back);
            if (next && next != GetFocus()) {
                Window* n = FromHandle(next);
                SetFocus(next);
                if (n && IsButtonOfKind(n, BS_AUTORADIOBUTTON))
                    SendMessage(next, BM_CLICK, 0, 0);
            }
            return TRUE;
        }
        case VK_RETURN: {
            Window* focus = WindowManager::Get().focus;
            UINT focusCode = focus && IsChild(dialogHandle, focus->hwnd) ? DialogCode(focus) : 0;
            int id;
            HWND button;
            if (focusCode & DLGC_DEFPUSHBUTTON) {
                id = static_cast<int>(focus->id);
                button = focus->hwnd;
            } else {
                id = DefaultId(dialog);
                if (!id)
                    id = IDOK;
                button = GetDlgItem(dialogHandle, id);
            }
            if (!button || IsWindowEnabled(button))
                SendMessage(dialogHandle, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
            else
                LayerBeep(0);
            return TRUE;
        }
        case VK_ESCAPE:
            // Escape is the dialog's Cancel even where no Cancel button shows.
            SendMessage(dialogHandle, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                        reinterpret_cast<LPARAM>(GetDlgItem(dialogHandle, IDCANCEL)));
            return TRUE;
        default:
            break;
        }
        break;
    }
    case WM_CHAR: {
        UINT code = DialogCode(target, msg);
        if (code & (DLGC_WANTCHARS | DLGC_WANTMESSAGE))
            break;
        if (msg->wParam == '\t' || msg->wParam == '\r' || msg->wParam == 0x1B)
            return TRUE;
        if (Mnemonic(dialog, static_cast<char>(msg->wParam)))
            return TRUE;
        break;
    }
    case WM_SYSCHAR:
        if (Mnemonic(dialog, static_cast<char>(msg->wParam)))
            return TRUE;
        break;
    default:
        break;
    }
    TranslateMessage(msg);
    DispatchMessage(msg);
    return TRUE;
}

void platform::user::SetNextDialogCaption(std::string caption) { NextDialogCaption() = std::move(caption); }
