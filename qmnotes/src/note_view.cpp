#include "note_view.h"

#include <cstring>

#include <afxdlgs.h>

#include "color_menu.h"
#include "main_frame.h"
#include "note_doc.h"
#include "resource.h"

IMPLEMENT_DYNCREATE(CNoteView, CEditView)

BEGIN_MESSAGE_MAP(CNoteView, CEditView)
    ON_WM_CREATE()
    ON_WM_RBUTTONDOWN()
    ON_MESSAGE(WM_USER + 1, OnUserOne)
    ON_COMMAND(ID_FORMAT_BOLD, OnBold)
    ON_COMMAND(ID_FORMAT_ITALIC, OnItalic)
    ON_COMMAND(ID_FORMAT_UNDERLINE, OnUnderline)
    ON_UPDATE_COMMAND_UI(ID_FORMAT_BOLD, OnUpdateBold)
    ON_UPDATE_COMMAND_UI(ID_FORMAT_ITALIC, OnUpdateItalic)
    ON_UPDATE_COMMAND_UI(ID_FORMAT_UNDERLINE, OnUpdateUnderline)
    ON_COMMAND(ID_WORD_WRAP, OnWordWrap)
    ON_UPDATE_COMMAND_UI(ID_WORD_WRAP, OnUpdateWordWrap)
    ON_COMMAND(ID_SET_FONT, OnSetFont)
    ON_COMMAND(ID_MIRROR_DISPLAY_FONT, OnMirrorDisplayFont)
    ON_UPDATE_COMMAND_UI(ID_MIRROR_DISPLAY_FONT, OnUpdateMirrorDisplayFont)
    ON_COMMAND(ID_SET_PRINTER_FONT, OnSetPrinterFont)
    ON_UPDATE_COMMAND_UI(ID_SET_PRINTER_FONT, OnUpdateSetPrinterFont)
    ON_COMMAND(ID_SET_TAB_STOPS, OnSetTabStops)
    ON_COMMAND_RANGE(ID_TEXT_COLOR_FIRST, ID_TEXT_COLOR_AUTO - 1, OnTextColor)
    ON_COMMAND_RANGE(ID_BKG_COLOR_FIRST, ID_BKG_COLOR_AUTO - 1, OnBkgColor)
    ON_COMMAND(ID_TEXT_COLOR_AUTO, OnColorAuto)
    ON_COMMAND(ID_BKG_COLOR_AUTO, OnColorAuto)
    ON_COMMAND(ID_FILE_PRINT, CView::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, CView::OnFilePrintPreview)
    ON_CONTROL_REFLECT(EN_CHANGE, OnNoteChange)
    ON_WM_TIMER()
    ON_WM_SIZE()
    ON_WM_DESTROY()
    ON_COMMAND(ID_EDIT_COPY, OnNoteCopy)
    ON_COMMAND(ID_EDIT_CUT, OnNoteCut)
END_MESSAGE_MAP()

LOGFONT CNoteView::DefaultDisplayFont()
{
    LOGFONT lf{};
    lf.lfHeight = -16;
    lf.lfWeight = FW_NORMAL;
    std::strcpy(lf.lfFaceName, "Arial");
    return lf;
}

LOGFONT CNoteView::m_lfDisplayFont = CNoteView::DefaultDisplayFont();
LOGFONT CNoteView::m_lfPrinterFont = {};
COLORREF CNoteView::m_crTextColor = RGB(0, 0, 0);
COLORREF CNoteView::m_crBkgColor = RGB(255, 255, 0);
BOOL CNoteView::m_bWordWrap = FALSE;
int CNoteView::m_nTabStops = 32;

CNoteView::CNoteView() { SetTabStops(m_nTabStops); }
CNoteView::~CNoteView() = default;

CNoteDoc* CNoteView::GetDocument() const { return static_cast<CNoteDoc*>(m_pDocument); }

int CNoteView::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CEditView::OnCreate(lpcs) == -1) return -1;
    if (m_lfDisplayFont.lfHeight != 0 && m_font.CreateFontIndirect(&m_lfDisplayFont)) SetFont(&m_font, TRUE);
    if (m_lfPrinterFont.lfHeight != 0 && m_fontPrint.CreateFontIndirect(&m_lfPrinterFont)) SetPrinterFont(&m_fontPrint);
    // The main frame's format bar shows the note's font.
    if (auto* main = dynamic_cast<CMainFrame*>(AfxGetMainWnd()); main != NULL) main->ShowFont(m_lfDisplayFont);
    return 0;
}

void CNoteView::ApplyFont(const LOGFONT& lf)
{
    m_font.DeleteObject();
    if (!m_font.CreateFontIndirect(&lf)) return;
    CWaitCursor wait;
    SetFont(&m_font, TRUE);
    m_lfDisplayFont = lf;
    if (CNoteDoc* doc = GetDocument(); doc != NULL) {
        doc->SetModifiedFlag();
        doc->UpdateAllItems();
        doc->UpdateAllViews(NULL);
    }
}

namespace {
constexpr LPCTSTR kSettings = "Settings";
constexpr LPCTSTR kFont = "Font";
constexpr LPCTSTR kPrintFont = "PrintFont";
constexpr LPCTSTR kDefaultFace = "Arial";

// The values as loaded, so that only changed ones are written back.
struct LoadedSettings {
    LOGFONT display{}, printer{};
    COLORREF text = 0, bkg = 0;
    BOOL wordWrap = FALSE;
    int tabStops = 0;
} g_loaded;

LOGFONT ReadFont(CWinApp* app, LPCTSTR section, bool display)
{
    LOGFONT lf{};
    lf.lfHeight = static_cast<LONG>(app->GetProfileInt(section, "Height", 0));
    if (lf.lfHeight != 0) {
        lf.lfWeight = static_cast<LONG>(app->GetProfileInt(section, "Weight", 0));
    } else {
        if (display) lf.lfHeight = -16;
        lf.lfWeight = static_cast<LONG>(app->GetProfileInt(section, "Weight", FW_NORMAL));
    }
    lf.lfItalic = static_cast<BYTE>(app->GetProfileInt(section, "Italic", 0));
    lf.lfUnderline = static_cast<BYTE>(app->GetProfileInt(section, "Underline", 0));
    lf.lfPitchAndFamily = static_cast<BYTE>(app->GetProfileInt(section, "PitchAndFamily", 0));
    const CString face = app->GetProfileString(section, "FaceName", kDefaultFace);
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    lf.lfFaceName[LF_FACESIZE - 1] = '\0';
    return lf;
}

void WriteFont(CWinApp* app, LPCTSTR section, const LOGFONT& lf, LOGFONT& loaded)
{
    if (lf.lfHeight != loaded.lfHeight) app->WriteProfileInt(section, "Height", lf.lfHeight);
    if (lf.lfHeight != 0) {
        if (lf.lfWeight != loaded.lfWeight) app->WriteProfileInt(section, "Weight", lf.lfWeight);
        if (lf.lfItalic != loaded.lfItalic) app->WriteProfileInt(section, "Italic", lf.lfItalic);
        if (lf.lfUnderline != loaded.lfUnderline) app->WriteProfileInt(section, "Underline", lf.lfUnderline);
        if (lf.lfPitchAndFamily != loaded.lfPitchAndFamily)
            app->WriteProfileInt(section, "PitchAndFamily", lf.lfPitchAndFamily);
        if (std::strcmp(lf.lfFaceName, loaded.lfFaceName) != 0)
            app->WriteProfileString(section, "FaceName", lf.lfFaceName);
    }
    loaded = lf;
}
}  // namespace

void CNoteView::LoadSettings()
{
    CWinApp* app = AfxGetApp();
    m_bWordWrap = static_cast<BOOL>(app->GetProfileInt(kSettings, "WordWrap", 0));
    m_nTabStops = static_cast<int>(app->GetProfileInt(kSettings, "TabStops", 32));
    m_lfDisplayFont = ReadFont(app, kFont, true);
    m_lfPrinterFont = ReadFont(app, kPrintFont, false);
    m_crTextColor = app->GetProfileInt(kSettings, "TextColor", 0);
    m_crBkgColor = app->GetProfileInt(kSettings, "BkgColor", RGB(255, 255, 0));
    g_loaded = {m_lfDisplayFont, m_lfPrinterFont, m_crTextColor, m_crBkgColor, m_bWordWrap, m_nTabStops};
}

void CNoteView::SaveSettings()
{
    CWinApp* app = AfxGetApp();
    if (m_nTabStops != g_loaded.tabStops) app->WriteProfileInt(kSettings, "TabStops", m_nTabStops);
    if (m_bWordWrap != g_loaded.wordWrap) app->WriteProfileInt(kSettings, "WordWrap", m_bWordWrap);
    WriteFont(app, kFont, m_lfDisplayFont, g_loaded.display);
    WriteFont(app, kPrintFont, m_lfPrinterFont, g_loaded.printer);
    if (m_crTextColor != g_loaded.text) app->WriteProfileInt(kSettings, "TextColor", static_cast<int>(m_crTextColor));
    if (m_crBkgColor != g_loaded.bkg) app->WriteProfileInt(kSettings, "BkgColor", static_cast<int>(m_crBkgColor));
    g_loaded = {m_lfDisplayFont, m_lfPrinterFont, m_crTextColor, m_crBkgColor, m_bWordWrap, m_nTabStops};
}

BOOL CNoteView::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CEditView::PreCreateWindow(cs)) return FALSE;
    if (m_bWordWrap) cs.style &= ~static_cast<LONG>(WS_HSCROLL | ES_AUTOHSCROLL);
    return TRUE;
}

void CNoteView::OnBold()
{
    LOGFONT lf = m_lfDisplayFont;
    lf.lfWeight = lf.lfWeight == FW_BOLD ? FW_NORMAL : FW_BOLD;
    ApplyFont(lf);
}

void CNoteView::OnItalic()
{
    LOGFONT lf = m_lfDisplayFont;
    lf.lfItalic = lf.lfItalic == 1 ? 0 : 1;
    ApplyFont(lf);
}

void CNoteView::OnUnderline()
{
    LOGFONT lf = m_lfDisplayFont;
    lf.lfUnderline = lf.lfUnderline == 1 ? 0 : 1;
    ApplyFont(lf);
}

void CNoteView::OnUpdateBold(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_lfDisplayFont.lfWeight == FW_BOLD); }
void CNoteView::OnUpdateItalic(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_lfDisplayFont.lfItalic == 1); }
void CNoteView::OnUpdateUnderline(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_lfDisplayFont.lfUnderline == 1); }

void CNoteView::OnWordWrap()
{
    CWaitCursor wait;
    SetWordWrap(!IsWordWrap());
    m_bWordWrap = IsWordWrap();
}

void CNoteView::OnUpdateWordWrap(CCmdUI* pCmdUI) { pCmdUI->SetCheck(IsWordWrap()); }

BOOL CNoteView::SetWordWrap(BOOL bWrap)
{
    if (IsWordWrap() == (bWrap != FALSE)) return FALSE;

    HFONT font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    CString text;
    GetWindowText(text);
    CRect rect;
    GetWindowRect(&rect);
    HWND parent = ::GetParent(m_hWnd);
    ::ScreenToClient(parent, reinterpret_cast<POINT*>(&rect.left));
    ::ScreenToClient(parent, reinterpret_cast<POINT*>(&rect.right));
    const bool hadFocus = ::GetFocus() == m_hWnd;
    const int id = GetDlgCtrlID();

    DWORD style = dwStyleDefault & ~static_cast<DWORD>(WS_VISIBLE | WS_HSCROLL | ES_AUTOHSCROLL);
    if (!bWrap) style |= WS_HSCROLL | ES_AUTOHSCROLL;
    HWND newEdit = ::CreateWindowEx(GetExStyle(), "edit", NULL, style, rect.left, rect.top, rect.Width(),
                                    rect.Height(), parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                    AfxGetInstanceHandle(), NULL);
    if (newEdit == NULL) return FALSE;

    SetWindowText("");
    ::SetWindowText(newEdit, text);
    ::SendMessage(newEdit, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);

    // The old control goes back to its own window procedure; the view takes
    // over the new one.
    SetDlgCtrlID(id + 1);
    HWND oldEdit = UnsubclassWindow();
    SubclassWindow(newEdit);
    SetTabStops(m_nTabWidth);
    ::SetWindowPos(newEdit, NULL, 0, 0, 0, 0,
                   SWP_FRAMECHANGED | SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
    ::UpdateWindow(newEdit);
    ::ShowWindow(oldEdit, SW_HIDE);
    ::DestroyWindow(oldEdit);
    GetEditCtrl().LimitText(static_cast<int>(nMaxSize));
    if (hadFocus) ::SetFocus(newEdit);
    if (CNoteDoc* doc = GetDocument(); doc != NULL) doc->UpdateAllItems();
    return TRUE;
}

void CNoteView::OnRButtonDown(UINT, CPoint)
{
    // The click raises the note; the control itself does not see it.
    if (CFrameWnd* frame = GetParentFrame(); frame != NULL) frame->BringWindowToTop();
}

void CNoteView::OnSetFont()
{
    // The dialog starts from the control's font (the system font when none).
    LOGFONT lf{};
    if (CFont* font = GetFont(); font != NULL && font->GetSafeHandle() != NULL) {
        font->GetLogFont(&lf);
    } else {
        ::GetObject(::GetStockObject(SYSTEM_FONT), sizeof lf, &lf);
    }
    CFontDialog dialog(&lf, CF_EFFECTS | CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT, NULL, this);
    dialog.m_cf.rgbColors = m_crFontDlg;
    if (dialog.DoModal() != IDOK) return;
    m_crFontDlg = dialog.GetColor();
    dialog.GetCurrentFont(&lf);
    m_font.DeleteObject();
    if (!m_font.CreateFontIndirect(&lf)) return;
    CWaitCursor wait;
    SetFont(&m_font, TRUE);
    m_lfDisplayFont = lf;
    CNoteDoc* doc = GetDocument();
    if (doc == NULL) return;
    doc->m_lfFont = lf;
    // With a printer font of its own the note prints unchanged.
    if (m_fontPrint.GetSafeHandle() == NULL) {
        doc->SetModifiedFlag();
        doc->UpdateAllItems();
    }
}

void CNoteView::OnMirrorDisplayFont()
{
    if (GetPrinterFont() == NULL) return;
    SetPrinterFont(NULL);
    m_fontPrint.DeleteObject();
    m_lfPrinterFont.lfHeight = 0;
    if (CNoteDoc* doc = GetDocument(); doc != NULL) doc->UpdateAllItems();
}

void CNoteView::OnUpdateMirrorDisplayFont(CCmdUI* pCmdUI) { pCmdUI->SetCheck(GetPrinterFont() == NULL); }
void CNoteView::OnUpdateSetPrinterFont(CCmdUI* pCmdUI) { pCmdUI->SetCheck(GetPrinterFont() != NULL); }

void CNoteView::OnSetPrinterFont()
{
    CWaitCursor wait;
    LOGFONT lf{};
    CFont* current = GetPrinterFont();
    const bool haveFont = current != NULL && current->GetSafeHandle() != NULL;
    if (haveFont) current->GetLogFont(&lf);

    CPrintDialog print(FALSE, PD_ALLPAGES | PD_NOSELECTION | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE | PD_USEDEVMODECOPIES);
    if (!AfxGetApp()->GetPrinterDeviceDefaults(&print.m_pd)) {
        AfxMessageBox(IDS_PRINTER_DEFAULTS_FAILED, MB_OK);
        return;
    }
    HDC printer = print.CreatePrinterDC();
    if (printer == NULL) {
        AfxMessageBox(IDS_PRINTER_DC_FAILED, MB_OK);
        return;
    }
    HDC screen = ::GetDC(NULL);
    // The dialog shows the printer font at the screen's resolution.
    auto scale = [&](LOGFONT& f, HDC from, HDC to) {
        f.lfHeight = ::MulDiv(f.lfHeight, ::GetDeviceCaps(to, LOGPIXELSY), ::GetDeviceCaps(from, LOGPIXELSY));
        f.lfWidth = ::MulDiv(f.lfWidth, ::GetDeviceCaps(to, LOGPIXELSX), ::GetDeviceCaps(from, LOGPIXELSX));
    };
    if (haveFont) scale(lf, printer, screen);
    CDC printerDC;
    printerDC.Attach(printer);
    CFontDialog dialog(haveFont ? &lf : NULL, CF_PRINTERFONTS, &printerDC, this);
    if (dialog.DoModal() == IDOK) {
        dialog.GetCurrentFont(&lf);
        scale(lf, screen, printer);
        m_fontPrint.DeleteObject();
        if (m_fontPrint.CreateFontIndirect(&lf)) {
            SetPrinterFont(&m_fontPrint);
            m_lfPrinterFont = lf;
            if (CNoteDoc* doc = GetDocument(); doc != NULL) doc->UpdateAllItems();
        }
    }
    ::ReleaseDC(NULL, screen);
    printerDC.Detach();
    ::DeleteDC(printer);
}
