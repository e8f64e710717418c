// PrintDlg: the Print and Print Setup dialogs over the machine's one printer,
// their templates written in code, and the printer's DEVMODE and DEVNAMES.
#include <commdlg/print_dialog.h>

#include <user/dialog_template_writer.h>
#include <winbase.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using platform::user::DialogTemplateWriter;
constexpr WORD kButton = DialogTemplateWriter::kButton, kEdit = DialogTemplateWriter::kEdit,
               kStatic = DialogTemplateWriter::kStatic;
constexpr DWORD kEditStyle = WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;

DialogTemplateWriter PrintTemplate()
{
    DialogTemplateWriter t(DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 220, 126, "Print");
    t.Item(kStatic, SS_LEFT, 8, 8, 40, 10, 0xFFFF, "Printer:");
    t.Item(kStatic, SS_LEFT, 50, 8, 160, 10, stc1, TW_PRINTER_NAME);
    t.Item(kButton, BS_GROUPBOX, 8, 24, 140, 70, 0xFFFF, "Print range");
    t.Item(kButton, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 16, 36, 60, 12, rad1, "&All");
    t.Item(kButton, BS_AUTORADIOBUTTON, 16, 50, 60, 12, rad2, "S&election");
    t.Item(kButton, BS_AUTORADIOBUTTON, 16, 64, 40, 12, rad3, "&Pages");
    t.Item(kStatic, SS_RIGHT, 20, 79, 24, 10, 0xFFFF, "&from:");
    t.Item(kEdit, kEditStyle | WS_GROUP, 46, 77, 30, 12, edt1, "");
    t.Item(kStatic, SS_RIGHT, 80, 79, 14, 10, 0xFFFF, "&to:");
    t.Item(kEdit, kEditStyle, 96, 77, 30, 12, edt2, "");
    t.Item(kStatic, SS_LEFT, 8, 104, 40, 10, 0xFFFF, "&Copies:");
    t.Item(kEdit, kEditStyle | WS_GROUP, 50, 102, 30, 12, edt3, "");
    t.Item(kButton, BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP, 160, 24, 52, 14, IDOK, "OK");
    t.Item(kButton, BS_PUSHBUTTON | WS_TABSTOP, 160, 42, 52, 14, IDCANCEL, "Cancel");
    return t;
}

DialogTemplateWriter SetupTemplate()
{
    DialogTemplateWriter t(DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 220, 90, "Print Setup");
    t.Item(kStatic, SS_LEFT, 8, 8, 40, 10, 0xFFFF, "Printer:");
    t.Item(kStatic, SS_LEFT, 50, 8, 160, 10, stc1, TW_PRINTER_NAME);
    t.Item(kButton, BS_GROUPBOX, 8, 24, 140, 50, 0xFFFF, "Orientation");
    t.Item(kButton, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 16, 38, 80, 12, rad1, "P&ortrait");
    t.Item(kButton, BS_AUTORADIOBUTTON, 16, 54, 80, 12, rad2, "&Landscape");
    t.Item(kButton, BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP, 160, 24, 52, 14, IDOK, "OK");
    t.Item(kButton, BS_PUSHBUTTON | WS_TABSTOP, 160, 42, 52, 14, IDCANCEL, "Cancel");
    return t;
}

HGLOBAL NewDevNames()
{
    const std::string names[] = {TW_PRINTER_DRIVER, TW_PRINTER_NAME, TW_PRINTER_PORT};
    size_t size = sizeof(DEVNAMES);
    for (const std::string& n : names) size += n.size() + 1;
    HGLOBAL mem = GlobalAlloc(GHND, size);
    auto* dn = static_cast<DEVNAMES*>(GlobalLock(mem));
    if (!dn) return NULL;
    char* base = reinterpret_cast<char*>(dn);
    WORD at = sizeof(DEVNAMES);
    WORD* offsets[] = {&dn->wDriverOffset, &dn->wDeviceOffset, &dn->wOutputOffset};
    for (int i = 0; i < 3; ++i) {
        *offsets[i] = at;
        std::memcpy(base + at, names[i].c_str(), names[i].size() + 1);
        at = static_cast<WORD>(at + names[i].size() + 1);
    }
    dn->wDefault = DN_DEFAULTPRN;
    GlobalUnlock(mem);
    return mem;
}

HGLOBAL NewDevMode()
{
    HGLOBAL mem = GlobalAlloc(GHND, sizeof(DEVMODE));
    auto* dm = static_cast<DEVMODE*>(GlobalLock(mem));
    if (!dm) return NULL;
    std::strncpy(reinterpret_cast<char*>(dm->dmDeviceName), TW_PRINTER_NAME, CCHDEVICENAME - 1);
    dm->dmSize = sizeof(DEVMODE);
    dm->dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES;
    dm->dmOrientation = DMORIENT_PORTRAIT;
    dm->dmPaperSize = DMPAPER_LETTER;
    dm->dmCopies = 1;
    GlobalUnlock(mem);
    return mem;
}

struct Run {
    LPPRINTDLG pd;
    DEVMODE* mode;
};

int NumberOf(HWND dialog, int id, int fallback)
{
    char text[16] = {};
    GetDlgItemText(dialog, id, text, sizeof text);
    char* end = nullptr;
    long n = std::strtol(text, &end, 10);
    return end != text && n >= 0 && n <= 0xFFFF ? static_cast<int>(n) : fallback;
}

INT_PTR CALLBACK SetupProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* run = reinterpret_cast<Run*>(GetWindowLongPtr(dialog, DWLP_USER));
    if (message == WM_INITDIALOG) {
        SetWindowLongPtr(dialog, DWLP_USER, lParam);
        run = reinterpret_cast<Run*>(lParam);
        CheckRadioButton(dialog, rad1, rad2, run->mode->dmOrientation == DMORIENT_LANDSCAPE ? rad2 : rad1);
        return TRUE;
    }
    if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        if (LOWORD(wParam) == IDOK) {
            run->mode->dmOrientation = IsDlgButtonChecked(dialog, rad2) ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
            run->mode->dmFields |= DM_ORIENTATION;
        }
        EndDialog(dialog, LOWORD(wParam) == IDOK);
        return TRUE;
    }
    return FALSE;
}

INT_PTR CALLBACK PrintProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* run = reinterpret_cast<Run*>(GetWindowLongPtr(dialog, DWLP_USER));
    if (message == WM_INITDIALOG) {
        SetWindowLongPtr(dialog, DWLP_USER, lParam);
        run = reinterpret_cast<Run*>(lParam);
        LPPRINTDLG pd = run->pd;
        int range = (pd->Flags & PD_PAGENUMS) ? rad3 : (pd->Flags & PD_SELECTION) ? rad2 : rad1;
        CheckRadioButton(dialog, rad1, rad3, range);
        EnableWindow(GetDlgItem(dialog, rad2), !(pd->Flags & PD_NOSELECTION));
        for (int id : {rad3, edt1, edt2}) EnableWindow(GetDlgItem(dialog, id), !(pd->Flags & PD_NOPAGENUMS));
        SetDlgItemInt(dialog, edt1, pd->nFromPage, FALSE);
        SetDlgItemInt(dialog, edt2, pd->nToPage, FALSE);
        int copies = (pd->Flags & PD_USEDEVMODECOPIES) ? run->mode->dmCopies : pd->nCopies;
        SetDlgItemInt(dialog, edt3, static_cast<UINT>(copies > 0 ? copies : 1), FALSE);
        return TRUE;
    }
    if (message != WM_COMMAND) return FALSE;
    LPPRINTDLG pd = run->pd;
    switch (LOWORD(wParam)) {
    case IDOK: {
        pd->Flags &= ~static_cast<DWORD>(PD_PAGENUMS | PD_SELECTION);
        if (IsDlgButtonChecked(dialog, rad3)) pd->Flags |= PD_PAGENUMS;
        if (IsDlgButtonChecked(dialog, rad2)) pd->Flags |= PD_SELECTION;
        if (pd->Flags & PD_PAGENUMS) {
            // Pages outside the document's range are brought inside it.
            int from = NumberOf(dialog, edt1, pd->nMinPage), to = NumberOf(dialog, edt2, pd->nMaxPage);
            if (from < pd->nMinPage) from = pd->nMinPage;
            if (to > pd->nMaxPage) to = pd->nMaxPage;
            if (to < from) to = from;
            pd->nFromPage = static_cast<WORD>(from);
            pd->nToPage = static_cast<WORD>(to);
        }
        int copies = NumberOf(dialog, edt3, 1);
        if (copies < 1) copies = 1;
        if (pd->Flags & PD_USEDEVMODECOPIES) {
            run->mode->dmCopies = static_cast<short>(copies);
            pd->nCopies = 1;
        } else {
            pd->nCopies = static_cast<WORD>(copies);
        }
        EndDialog(dialog, TRUE);
        return TRUE;
    }
    case IDCANCEL: EndDialog(dialog, FALSE); return TRUE;
    default: return FALSE;
    }
}

}  // namespace

BOOL WINAPI PrintDlg(LPPRINTDLG pd)
{
    if (!pd || pd->lStructSize != sizeof(PRINTDLG)) return FALSE;
    if (!pd->hDevNames) pd->hDevNames = NewDevNames();
    if (!pd->hDevMode) pd->hDevMode = NewDevMode();
    auto* mode = static_cast<DEVMODE*>(GlobalLock(pd->hDevMode));
    auto* names = static_cast<DEVNAMES*>(GlobalLock(pd->hDevNames));
    if (!mode || !names) return FALSE;
    BOOL ok = TRUE;
    if (!(pd->Flags & PD_RETURNDEFAULT)) {
        Run run{pd, mode};
        const bool setup = (pd->Flags & PD_PRINTSETUP) != 0;
        DialogTemplateWriter t = setup ? SetupTemplate() : PrintTemplate();
        ok = DialogBoxIndirectParam(pd->hInstance, t.Get(), pd->hwndOwner, setup ? SetupProc : PrintProc,
                                    reinterpret_cast<LPARAM>(&run)) == TRUE;
    }
    if (ok && (pd->Flags & (PD_RETURNDC | PD_RETURNIC))) {
        const char* base = reinterpret_cast<const char*>(names);
        auto make = (pd->Flags & PD_RETURNDC) ? CreateDC : CreateIC;
        pd->hDC = make(base + names->wDriverOffset, base + names->wDeviceOffset, base + names->wOutputOffset, mode);
        ok = pd->hDC != NULL;
    }
    GlobalUnlock(pd->hDevNames);
    GlobalUnlock(pd->hDevMode);
    return ok;
}
