// The modeless Find and Replace dialogs: one dialog procedure that shows the
// caller's texts and options, keeps the buttons that need a text to find
// disabled while there is none, and tells the owner of every request by the
// registered FINDMSGSTRING message, the caller's hook seeing the messages
// first.
#include <commdlg.h>
#include <winbase.h>
#include <winuser.h>

#include "dialog_template.h"

#include <cstring>
#include <memory>
#include <string>

namespace platform::commdlg {

namespace {

const char kDialogProp[] = "TwFindDialog";

// The flags the dialog sets on each notice; the others are the caller's.
constexpr DWORD kNoticeFlags =
    FR_DOWN | FR_WHOLEWORD | FR_MATCHCASE | FR_FINDNEXT | FR_REPLACE | FR_REPLACEALL | FR_DIALOGTERM;

class FindDialog {
public:
    FindDialog(LPFINDREPLACE fr, bool replace)
        : fr_(fr),
          replace_(replace),
          findMessage_(RegisterWindowMessage(FINDMSGSTRING)),
          helpMessage_(RegisterWindowMessage(HELPMSGSTRING))
    {
    }

    // The dialog's window; on failure NULL with the extended error set.
    static HWND Open(LPFINDREPLACE fr, bool replace);
    static INT_PTR CALLBACK Proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

private:
    bool Hooked() const { return (fr_->Flags & FR_ENABLEHOOK) && fr_->lpfnHook; }
    UINT_PTR CallHook(UINT message, WPARAM wParam, LPARAM lParam) const
    {
        return Hooked() ? fr_->lpfnHook(dialog_, message, wParam, lParam) : 0;
    }

    void Initialise();
    void ShowOption(int id, DWORD hideFlag, DWORD disableFlag) const;
    void EnableRequests() const;
    void Notify(DWORD request);
    void ShowText(int id, LPCSTR buffer, WORD size) const;
    void CopyText(int id, LPSTR buffer, WORD size) const;
    void OnCommand(int id, int code);

    LPFINDREPLACE fr_;
    bool replace_;
    UINT findMessage_, helpMessage_;
    HWND dialog_ = nullptr;
    bool closing_ = false;
    bool* adopted_ = nullptr;  // set once the window has taken the state
};

void FindDialog::ShowOption(int id, DWORD hideFlag, DWORD disableFlag) const
{
    HWND item = GetDlgItem(dialog_, id);
    if (!item) return;
    if (fr_->Flags & hideFlag) ShowWindow(item, SW_HIDE);
    else if (fr_->Flags & disableFlag) EnableWindow(item, FALSE);
}

void FindDialog::Initialise()
{
    const DWORD flags = fr_->Flags;
    ShowText(edt1, fr_->lpstrFindWhat, fr_->wFindWhatLen);
    if (replace_) ShowText(edt2, fr_->lpstrReplaceWith, fr_->wReplaceWithLen);
    CheckDlgButton(dialog_, chx1, (flags & FR_WHOLEWORD) ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(dialog_, chx2, (flags & FR_MATCHCASE) ? BST_CHECKED : BST_UNCHECKED);
    ShowOption(chx1, FR_HIDEWHOLEWORD, FR_NOWHOLEWORD);
    ShowOption(chx2, FR_HIDEMATCHCASE, FR_NOMATCHCASE);
    if (GetDlgItem(dialog_, rad1)) {
        CheckRadioButton(dialog_, rad1, rad2, (flags & FR_DOWN) ? rad2 : rad1);
        for (int id : {grp1, rad1, rad2}) ShowOption(id, FR_HIDEUPDOWN, FR_NOUPDOWN);
    }
    if (HWND help = GetDlgItem(dialog_, pshHelp); help && !(flags & FR_SHOWHELP)) ShowWindow(help, SW_HIDE);
    EnableRequests();
    SendDlgItemMessage(dialog_, edt1, EM_SETSEL, 0, -1);
}

// A buffer's text in its edit, no longer than the buffer can take back.
void FindDialog::ShowText(int id, LPCSTR buffer, WORD size) const
{
    SendDlgItemMessage(dialog_, id, EM_LIMITTEXT, size - 1u, 0);
    SetDlgItemText(dialog_, id, std::string(buffer, strnlen(buffer, size - 1u)).c_str());
}

// Find Next, Replace and Replace All ask for something only with a text to find.
void FindDialog::EnableRequests() const
{
    const BOOL any = GetWindowTextLength(GetDlgItem(dialog_, edt1)) > 0;
    for (int id : {IDOK, psh1, psh2})
        if (HWND button = GetDlgItem(dialog_, id)) EnableWindow(button, any);
}

void FindDialog::CopyText(int id, LPSTR buffer, WORD size) const
{
    if (!buffer || size == 0) return;
    GetDlgItemText(dialog_, id, buffer, size);
}

void FindDialog::Notify(DWORD request)
{
    CopyText(edt1, fr_->lpstrFindWhat, fr_->wFindWhatLen);
    if (replace_) CopyText(edt2, fr_->lpstrReplaceWith, fr_->wReplaceWithLen);
    DWORD flags = (fr_->Flags & ~kNoticeFlags) | request;
    if (IsDlgButtonChecked(dialog_, chx1) == BST_CHECKED) flags |= FR_WHOLEWORD;
    if (IsDlgButtonChecked(dialog_, chx2) == BST_CHECKED) flags |= FR_MATCHCASE;
    // The Replace dialog has no direction: it always searches down.
    if (!GetDlgItem(dialog_, rad1) || IsDlgButtonChecked(dialog_, rad2) == BST_CHECKED) flags |= FR_DOWN;
    fr_->Flags = flags;
    SendMessage(fr_->hwndOwner, findMessage_, 0, reinterpret_cast<LPARAM>(fr_));
}

void FindDialog::OnCommand(int id, int code)
{
    switch (id) {
    case IDOK:
    case psh1:
    case psh2:
        // Enter reaches a disabled default button only through the keyboard.
        if (code == BN_CLICKED && IsWindowEnabled(GetDlgItem(dialog_, id)))
            Notify(id == IDOK ? FR_FINDNEXT : id == psh1 ? FR_REPLACE : FR_REPLACEALL);
        return;
    case IDCANCEL:
        if (closing_) return;
        // The owner hears of the end while the dialog and the structure are
        // still there; after it, the dialog is gone.
        closing_ = true;
        Notify(FR_DIALOGTERM);
        DestroyWindow(dialog_);
        return;
    case pshHelp:
        if (code == BN_CLICKED)
            SendMessage(fr_->hwndOwner, helpMessage_, reinterpret_cast<WPARAM>(dialog_), reinterpret_cast<LPARAM>(fr_));
        return;
    case edt1:
        if (code == EN_CHANGE) EnableRequests();
        return;
    default: return;
    }
}

INT_PTR CALLBACK FindDialog::Proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        auto* self = reinterpret_cast<FindDialog*>(lParam);
        SetProp(dialog, kDialogProp, self);
        self->dialog_ = dialog;
        *self->adopted_ = true;
        self->Initialise();
        // The hook gets the caller's structure and decides the focus.
        if (self->Hooked())
            return static_cast<INT_PTR>(self->CallHook(WM_INITDIALOG, 0, reinterpret_cast<LPARAM>(self->fr_)));
        return TRUE;
    }
    auto* self = static_cast<FindDialog*>(GetProp(dialog, kDialogProp));
    if (!self) return FALSE;
    if (message == WM_NCDESTROY) {
        self->CallHook(message, wParam, lParam);
        RemoveProp(dialog, kDialogProp);
        delete self;  // the dialog's own state lives as long as its window
        return FALSE;
    }
    if (self->CallHook(message, wParam, lParam)) return TRUE;
    if (message == WM_COMMAND) {
        self->OnCommand(LOWORD(wParam), HIWORD(wParam));
        return TRUE;
    }
    if (message == WM_CLOSE) {
        self->OnCommand(IDCANCEL, BN_CLICKED);
        return TRUE;
    }
    return FALSE;
}

HWND FindDialog::Open(LPFINDREPLACE fr, bool replace)
{
    if (!fr || fr->lStructSize != sizeof(FINDREPLACE)) {
        return nullptr;
    }
    if (!fr->hwndOwner || !IsWindow(fr->hwndOwner) || !fr->lpstrFindWhat || (replace && !fr->lpstrReplaceWith)) {
        return nullptr;
    }
    if (fr->wFindWhatLen == 0 || (replace && fr->wReplaceWithLen == 0)) {
        return nullptr;
    }
    if ((fr->Flags & FR_ENABLEHOOK) && !fr->lpfnHook) {
        return nullptr;
    }
    // The window owns its state from WM_INITDIALOG on and frees it at
    // WM_NCDESTROY; before that, a failure leaves it here.
    auto self = std::make_unique<FindDialog>(fr, replace);
    bool adopted = false;
    self->adopted_ = &adopted;
    auto param = reinterpret_cast<LPARAM>(self.get());
    DialogTemplate t;
    if (!ChooseTemplate(fr->Flags & FR_ENABLETEMPLATEHANDLE, fr->Flags & FR_ENABLETEMPLATE, fr->hInstance,
                        fr->lpTemplateName, replace ? REPLACEDLGORD : FINDDLGORD, &t))
        return nullptr;
    HWND dialog = t.bytes ? CreateDialogIndirectParam(t.instance, t.bytes, fr->hwndOwner, Proc, param)
                          : CreateDialogParam(t.instance, t.name, fr->hwndOwner, Proc, param);
    if (adopted) self.release();
    if (!dialog) {
        return nullptr;
    }
    ShowWindow(dialog, SW_SHOW);
    return dialog;
}

}  // namespace

}  // namespace platform::commdlg

HWND WINAPI FindText(LPFINDREPLACE lpfr) { return platform::commdlg::FindDialog::Open(lpfr, false); }

HWND WINAPI ReplaceText(LPFINDREPLACE lpfr) { return platform::commdlg::FindDialog::Open(lpfr, true); }
