// The font dialog, made from a template built here: the faces of the screen
// (or of the printer given), four styles, the usual point sizes and, with
// effects, strike-out, underline and the sixteen basic colours.
#include <commdlg/font_dialog.h>

#include <user/dialog_template_writer.h>
#include <winbase.h>
#include <winuser.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int kSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
const char* const kStyles[] = {"Regular", "Italic", "Bold", "Bold Italic"};
struct NamedColour {
    const char* name;
    COLORREF colour;
};
constexpr NamedColour kColours[] = {
    {"Black", RGB(0, 0, 0)},         {"Maroon", RGB(128, 0, 0)},     {"Green", RGB(0, 128, 0)},
    {"Olive", RGB(128, 128, 0)},     {"Navy", RGB(0, 0, 128)},       {"Purple", RGB(128, 0, 128)},
    {"Teal", RGB(0, 128, 128)},      {"Gray", RGB(128, 128, 128)},   {"Silver", RGB(192, 192, 192)},
    {"Red", RGB(255, 0, 0)},         {"Lime", RGB(0, 255, 0)},       {"Yellow", RGB(255, 255, 0)},
    {"Blue", RGB(0, 0, 255)},        {"Fuchsia", RGB(255, 0, 255)},  {"Aqua", RGB(0, 255, 255)},
    {"White", RGB(255, 255, 255)},
};
using platform::user::DialogTemplateWriter;
constexpr WORD kButton = DialogTemplateWriter::kButton, kStatic = DialogTemplateWriter::kStatic,
               kComboBox = DialogTemplateWriter::kComboBox;

struct FaceEntry {
    std::string name;
    BYTE charSet = DEFAULT_CHARSET;
    BYTE pitchAndFamily = 0;
    DWORD type = 0;
};

struct DialogState {
    LPCHOOSEFONT cf = nullptr;
    std::vector<FaceEntry> faces;
    int logPixelsY = 96;
    HFONT sample = nullptr;
};

int CALLBACK CollectFace(const LOGFONT* lf, const TEXTMETRIC*, DWORD type, LPARAM data)
{
    auto* state = reinterpret_cast<DialogState*>(data);
    const DWORD flags = state->cf->Flags;
    if ((flags & CF_TTONLY) && !(type & TRUETYPE_FONTTYPE)) return 1;
    for (const FaceEntry& f : state->faces)
        if (f.name == lf->lfFaceName) return 1;
    state->faces.push_back({lf->lfFaceName, lf->lfCharSet, lf->lfPitchAndFamily, type});
    return 1;
}

std::string ItemText(HWND dialog, int id)
{
    char text[LF_FACESIZE + 16] = {};
    GetDlgItemText(dialog, id, text, static_cast<int>(sizeof text));
    return text;
}

int Selected(HWND dialog, int id) { return static_cast<int>(SendDlgItemMessage(dialog, id, CB_GETCURSEL, 0, 0)); }

void SelectText(HWND dialog, int id, const std::string& text)
{
    const LRESULT at = SendDlgItemMessage(dialog, id, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                          reinterpret_cast<LPARAM>(text.c_str()));
    if (at != CB_ERR) SendDlgItemMessage(dialog, id, CB_SETCURSEL, static_cast<WPARAM>(at), 0);
    else SetDlgItemText(dialog, id, text.c_str());
}

// The size box's text in tenths of a point, or 0 when it holds no number.
int SizeTenths(HWND dialog)
{
    const std::string text = ItemText(dialog, IDC_FONT_SIZE);
    char* end = nullptr;
    const double points = std::strtod(text.c_str(), &end);
    while (end && (*end == ' ' || *end == '\t')) ++end;
    if (text.empty() || end == text.c_str() || (end && *end) || points <= 0 || points > 1638) return 0;
    return static_cast<int>(points * 10 + 0.5);
}

// The dialog's choice as a LOGFONT; false when the size is no number.
bool Choice(HWND dialog, DialogState* s, LOGFONT* lf, int* tenths)
{
    *tenths = SizeTenths(dialog);
    if (*tenths == 0) return false;
    *lf = LOGFONT{};
    const std::string face = ItemText(dialog, IDC_FONT_FACE);
    std::strncpy(lf->lfFaceName, face.c_str(), LF_FACESIZE - 1);
    for (const FaceEntry& f : s->faces)
        if (f.name == face) {
            lf->lfCharSet = f.charSet;
            lf->lfPitchAndFamily = f.pitchAndFamily;
        }
    const int style = std::max(0, Selected(dialog, IDC_FONT_STYLE));
    lf->lfWeight = style >= 2 ? FW_BOLD : FW_NORMAL;
    lf->lfItalic = (style % 2) ? 1 : 0;
    lf->lfHeight = -MulDiv(*tenths, s->logPixelsY, 720);
    if (s->cf->Flags & CF_EFFECTS) {
        lf->lfStrikeOut = IsDlgButtonChecked(dialog, IDC_FONT_STRIKEOUT) == BST_CHECKED;
        lf->lfUnderline = IsDlgButtonChecked(dialog, IDC_FONT_UNDERLINE) == BST_CHECKED;
    }
    return true;
}

COLORREF ChosenColour(HWND dialog)
{
    const int at = Selected(dialog, IDC_FONT_COLOR);
    return at >= 0 && at < static_cast<int>(std::size(kColours)) ? kColours[at].colour : 0;
}

void UpdateSample(HWND dialog, DialogState* s)
{
    LOGFONT lf{};
    int tenths = 0;
    if (!Choice(dialog, s, &lf, &tenths)) return;
    HFONT font = CreateFontIndirect(&lf);
    if (!font) return;
    SendDlgItemMessage(dialog, IDC_FONT_SAMPLE, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    if (s->sample) DeleteObject(s->sample);
    s->sample = font;
}

void Fill(HWND dialog, DialogState* s)
{
    LPCHOOSEFONT cf = s->cf;
    HDC screen = GetDC(nullptr);
    s->logPixelsY = GetDeviceCaps(screen, LOGPIXELSY);
    HDC source = (cf->Flags & CF_PRINTERFONTS) && cf->hDC ? cf->hDC : screen;
    EnumFontFamilies(source, nullptr, CollectFace, reinterpret_cast<LPARAM>(s));
    ReleaseDC(nullptr, screen);
    for (const FaceEntry& f : s->faces)
        SendDlgItemMessage(dialog, IDC_FONT_FACE, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(f.name.c_str()));
    for (const char* style : kStyles)
        SendDlgItemMessage(dialog, IDC_FONT_STYLE, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(style));
    for (int size : kSizes) {
        if ((cf->Flags & CF_LIMITSIZE) && (size < cf->nSizeMin || size > cf->nSizeMax)) continue;
        const std::string text = std::to_string(size);
        SendDlgItemMessage(dialog, IDC_FONT_SIZE, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    for (const NamedColour& c : kColours)
        SendDlgItemMessage(dialog, IDC_FONT_COLOR, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(c.name));

    // The start: the caller's font, else the first face at 10 points.
    LOGFONT lf{};
    if ((cf->Flags & CF_INITTOLOGFONTSTRUCT) && cf->lpLogFont) lf = *cf->lpLogFont;
    std::string face = lf.lfFaceName;
    if (face.empty() && !s->faces.empty()) face = s->faces.front().name;
    SelectText(dialog, IDC_FONT_FACE, face);
    const int style = (lf.lfWeight >= FW_SEMIBOLD ? 2 : 0) + (lf.lfItalic ? 1 : 0);
    SendDlgItemMessage(dialog, IDC_FONT_STYLE, CB_SETCURSEL, static_cast<WPARAM>(style), 0);
    int points = lf.lfHeight != 0 ? MulDiv(std::abs(lf.lfHeight), 72, s->logPixelsY) : 10;
    SelectText(dialog, IDC_FONT_SIZE, std::to_string(points));
    CheckDlgButton(dialog, IDC_FONT_STRIKEOUT, lf.lfStrikeOut ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(dialog, IDC_FONT_UNDERLINE, lf.lfUnderline ? BST_CHECKED : BST_UNCHECKED);
    int colour = 0;
    for (size_t i = 0; i < std::size(kColours); ++i)
        if (kColours[i].colour == cf->rgbColors) colour = static_cast<int>(i);
    SendDlgItemMessage(dialog, IDC_FONT_COLOR, CB_SETCURSEL, static_cast<WPARAM>(colour), 0);
    UpdateSample(dialog, s);
}

INT_PTR CALLBACK FontDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* s = reinterpret_cast<DialogState*>(GetWindowLongPtr(dialog, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG:
        SetWindowLongPtr(dialog, DWLP_USER, lParam);
        Fill(dialog, reinterpret_cast<DialogState*>(lParam));
        return TRUE;
    case WM_COMMAND: {
        const int id = LOWORD(wParam), code = HIWORD(wParam);
        if (id == IDOK) {
            LOGFONT lf{};
            int tenths = 0;
            if (!Choice(dialog, s, &lf, &tenths)) {
                MessageBox(dialog, "Size must be a number.", "Font", MB_OK | MB_ICONEXCLAMATION);
                SetFocus(GetDlgItem(dialog, IDC_FONT_SIZE));
                return TRUE;
            }
            if (s->cf->lpLogFont) *s->cf->lpLogFont = lf;
            s->cf->iPointSize = tenths;
            if (s->cf->Flags & CF_EFFECTS) s->cf->rgbColors = ChosenColour(dialog);
            s->cf->nFontType = static_cast<WORD>((lf.lfWeight >= FW_BOLD ? BOLD_FONTTYPE : 0) |
                                                 (lf.lfItalic ? ITALIC_FONTTYPE : 0) |
                                                 (lf.lfWeight < FW_BOLD && !lf.lfItalic ? REGULAR_FONTTYPE : 0) |
                                                 ((s->cf->Flags & CF_PRINTERFONTS) ? PRINTER_FONTTYPE
                                                                                   : SCREEN_FONTTYPE));
            EndDialog(dialog, IDOK);
            return TRUE;
        }
        if (id == IDCANCEL) {
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        }
        if (code == CBN_SELCHANGE || code == CBN_EDITCHANGE || code == BN_CLICKED) UpdateSample(dialog, s);
        return FALSE;
    }
    case WM_DESTROY:
        if (s && s->sample) {
            SendDlgItemMessage(dialog, IDC_FONT_SAMPLE, WM_SETFONT, 0, FALSE);
            DeleteObject(s->sample);
            s->sample = nullptr;
        }
        return FALSE;
    default: return FALSE;
    }
}

}  // namespace

BOOL WINAPI ChooseFont(LPCHOOSEFONT lpcf)
{
    if (!lpcf || lpcf->lStructSize < sizeof(CHOOSEFONT) - 2 * sizeof(INT)) return FALSE;
    const bool effects = (lpcf->Flags & CF_EFFECTS) != 0;
    DialogTemplateWriter t(DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 250, effects ? 170 : 120, "Font");
    t.Item(kStatic, SS_LEFT, 7, 7, 100, 9, 0xFFFF, "&Font:");
    t.Item(kComboBox, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP, 7, 17, 110, 120, IDC_FONT_FACE, "");
    t.Item(kStatic, SS_LEFT, 123, 7, 60, 9, 0xFFFF, "Font st&yle:");
    t.Item(kComboBox, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 123, 17, 60, 80, IDC_FONT_STYLE, "");
    t.Item(kStatic, SS_LEFT, 189, 7, 40, 9, 0xFFFF, "&Size:");
    t.Item(kComboBox, CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP, 189, 17, 40, 120, IDC_FONT_SIZE, "");
    t.Item(kButton, BS_DEFPUSHBUTTON | WS_TABSTOP, 189, 40, 54, 14, IDOK, "OK");
    t.Item(kButton, BS_PUSHBUTTON | WS_TABSTOP, 189, 58, 54, 14, IDCANCEL, "Cancel");
    const short sampleTop = effects ? 110 : 40;
    t.Item(kButton, BS_GROUPBOX, 7, sampleTop, 176, 50, 0xFFFF, "Sample");
    t.Item(kStatic, SS_CENTER | SS_SUNKEN, 14, sampleTop + 12, 162, 32, IDC_FONT_SAMPLE, "AaBbYyZz");
    if (effects) {
        t.Item(kButton, BS_GROUPBOX, 7, 40, 110, 64, 0xFFFF, "Effects");
        t.Item(kButton, BS_AUTOCHECKBOX | WS_TABSTOP, 14, 52, 90, 10, IDC_FONT_STRIKEOUT, "Stri&keout");
        t.Item(kButton, BS_AUTOCHECKBOX | WS_TABSTOP, 14, 64, 90, 10, IDC_FONT_UNDERLINE, "&Underline");
        t.Item(kStatic, SS_LEFT, 14, 78, 90, 9, 0xFFFF, "&Color:");
        t.Item(kComboBox, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 14, 88, 90, 120, IDC_FONT_COLOR, "");
    }
    DialogState state;
    state.cf = lpcf;
    const INT_PTR result = DialogBoxIndirectParam(GetModuleHandle(nullptr), t.Get(), lpcf->hwndOwner,
                                                  FontDialogProc, reinterpret_cast<LPARAM>(&state));
    return result == IDOK;
}
