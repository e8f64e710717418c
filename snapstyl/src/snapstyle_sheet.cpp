#include "snapstyle_sheet.h"

#include "snapstyle_dialog_ids.h"
#include "snapstyle_file.h"
#include "snapstyle_index.h"
#include "snapstyle_strings.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

IMPLEMENT_DYNAMIC(CSnapStyleSheet, TWTabSheet)

BEGIN_MESSAGE_MAP(CSnapStyleSheet, TWTabSheet)
    ON_BN_CLICKED(IDC_SS_NEXT, OnNext)
    ON_BN_CLICKED(IDC_SS_PREVIOUS, OnPrevious)
    ON_COMMAND(IDC_SS_SAVE, OnSave)
    ON_COMMAND(ID_APPLY_NOW, OnApplyStyle)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(ID_HELP, OnSheetHelp)
    ON_WM_CLOSE()
    ON_WM_PAINT()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

TWCalDoc* CurrentDocument()
{
    CTwwinApp* app = dynamic_cast<CTwwinApp*>(AfxGetApp());
    return app != NULL ? app->CurrentDoc() : NULL;
}

CCalendar* CurrentCalendar()
{
    TWCalDoc* doc = CurrentDocument();
    return doc != NULL ? doc->Calendar() : NULL;
}

}  // namespace

TWDate SnapStylePreviewDate(TWDate date)
{
    if (date.IsNull()) return date;
    if (date.Year == 0) date.JulianToDate();
    int year = date.Year + 1;
    int day = std::min(static_cast<int>(date.Day), TWDate::DaysInMonth(year, date.Month));
    return TWDate(year, date.Month, day);
}

int ReadSnapStyleSetting(UINT valueId, int fallback)
{
    CString text = TWRegistry::ReadSectionGeneral(SnapStyleString(valueId), "");
    if (text.IsEmpty() || !std::isdigit(static_cast<unsigned char>(text[0]))) return fallback;
    return std::atoi(text);
}

CSnapStyleSheet::CSnapStyleSheet() : TWTabSheet(IDD_SNAPSTYLE_SHEET, IDC_SS_PLACEHOLDER, NULL, 0)
{
    m_page.reset(static_cast<CSnapStyleDlg*>(RUNTIME_CLASS(CSnapStyleDlg)->CreateObject()));
    m_pPage = m_page.get();
    m_pPage->m_pStyleSheet = this;
    AddPage(m_pPage);
    m_nStyle = ReadSnapStyleSetting(IDS_SS_LAST_STYLE, 1);
    m_bPreviewOpen = ReadSnapStyleSetting(IDS_SS_OPEN_PREVIEW, 1) != 0;
}

CSnapStyleSheet::~CSnapStyleSheet()
{
    if (m_hWnd != NULL && FromHandlePermanent(m_hWnd) == this) DestroyWindow();
    if (m_hPreview != NULL) ::DeleteObject(m_hPreview);
}

BOOL CSnapStyleSheet::OnInitDialog()
{
    TWTabSheet::OnInitDialog();
    m_previous.SubclassDlgItem(IDC_SS_PREVIOUS, this);
    m_next.SubclassDlgItem(IDC_SS_NEXT, this);
    m_frame.SubclassDlgItem(IDC_SS_PREVIEW_FRAME, this);

    // A stored number beyond the styles there are (or below 1) falls back to the first.
    int count = m_pPage->StyleCount();
    if (m_nStyle < 1 || m_nStyle > count) m_nStyle = 1;
    m_hPreview = LoadPreviewBitmap(m_sizeBitmap);

    m_pPage->SelectStyle(m_nStyle);
    ShowPreviewState();
    ComputePreviewRect();
    CDC* screen = GetDC();
    m_memDC.CreateCompatibleDC(screen);
    ReleaseDC(screen);
    if (m_hPreview != NULL) m_hOldBitmap = ::SelectObject(m_memDC.m_hDC, m_hPreview);
    ShowWindow(SW_SHOW);
    return TRUE;
}

HBITMAP CSnapStyleSheet::LoadPreviewBitmap(CSize& size)
{
    CString index, ext = SnapStyleString(IDS_SS_INDEX_EXT), styleFile, picFile, name;
    if (InitSnapStyleName(m_nStyle, index, ext, styleFile, picFile, name) != SS_OK || picFile.IsEmpty()) return NULL;
    // The index gives its picture names resolved; a bare name is the
    // program's directory's, as the index's own place is.
    if (picFile.FindOneOf(":\\") < 0) {
        char program[MAX_PATH] = {};
        ::GetModuleFileName(NULL, program, sizeof program);
        picFile = TWPath::MakePath(TWPath::GetDirectoryWithDrive(program), picFile, "");
    }
    HGLOBAL dib = LoadDIB(picFile);
    if (dib == NULL) return NULL;
    HPALETTE palette = CreateDIBPalette(dib);
    CDC* screen = GetDC();
    HPALETTE oldPalette = NULL;
    if (palette != NULL) {
        oldPalette = ::SelectPalette(screen->m_hDC, palette, FALSE);
        ::RealizePalette(screen->m_hDC);
    }
    HBITMAP bitmap = DIBToBitmap(dib, palette);
    if (palette != NULL) ::SelectPalette(screen->m_hDC, oldPalette, FALSE);
    ReleaseDC(screen);
    size = CSize(DIBWidth(dib), DIBHeight(dib));
    DestroyDIB(dib);
    if (palette != NULL) ::DeleteObject(palette);
    return bitmap;
}

void CSnapStyleSheet::ComputePreviewRect()
{
    if (m_frame.m_hWnd == NULL) return;
    m_frame.GetClientRect(&m_rectPreview);
    m_frame.ClientToScreen(&m_rectPreview);
    ScreenToClient(&m_rectPreview);
    // Inside the frame's black line.
    m_rectPreview.DeflateRect(1, 1);
}

void CSnapStyleSheet::ShowPreviewState()
{
    CWnd* marker = GetDlgItem(IDC_SS_SIZE_MARKER);
    if (marker != NULL) {
        CRect edge;
        marker->GetWindowRect(&edge);
        ScreenToClient(&edge);
        CRect client, window;
        GetClientRect(&client);
        GetWindowRect(&window);
        int width = (m_bPreviewOpen ? edge.right : edge.left) + window.Width() - client.Width();
        SetWindowPos(NULL, 0, 0, width, window.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (m_pPage->m_hWnd != NULL)
        m_pPage->SetDlgItemText(IDC_SS_PREVIEW_TOGGLE,
                                SnapStyleString(m_bPreviewOpen ? IDS_SS_PREVIEW_OPEN : IDS_SS_PREVIEW_CLOSED));
}

void CSnapStyleSheet::TogglePreview()
{
    m_bPreviewOpen = !m_bPreviewOpen;
    ShowPreviewState();
}

void CSnapStyleSheet::ReloadPreview()
{
    CSize size;
    HBITMAP bitmap = LoadPreviewBitmap(size);
    if (bitmap == NULL) return;
    if (m_hPreview != NULL) {
        ::SelectObject(m_memDC.m_hDC, m_hOldBitmap);
        ::DeleteObject(m_hPreview);
    }
    m_hPreview = bitmap;
    m_sizeBitmap = size;
    m_hOldBitmap = ::SelectObject(m_memDC.m_hDC, m_hPreview);
    ComputePreviewRect();
    InvalidateRect(&m_rectPreview, FALSE);
    UpdateWindow();
}

void CSnapStyleSheet::OnPaint()
{
    CPaintDC dc(this);
    if (m_hPreview == NULL || m_sizeBitmap.cx <= 0 || m_sizeBitmap.cy <= 0) return;
    dc.SetStretchBltMode(COLORONCOLOR);
    dc.StretchBlt(m_rectPreview.left, m_rectPreview.top, m_rectPreview.Width(), m_rectPreview.Height(), &m_memDC, 0, 0,
                  m_sizeBitmap.cx - 1, m_sizeBitmap.cy - 1, SRCCOPY);
}

void CSnapStyleSheet::OnNext()
{
    int number = m_pPage->NeighbourStyle(1);
    if (number <= 0) return;
    m_nStyle = number;
    m_pPage->SelectStyle(m_nStyle);
    ReloadPreview();
}

void CSnapStyleSheet::OnPrevious()
{
    int number = m_pPage->NeighbourStyle(-1);
    if (number <= 0) return;
    m_nStyle = number;
    m_pPage->SelectStyle(m_nStyle);
    ReloadPreview();
}

void CSnapStyleSheet::OnApplyStyle()
{
    CWaitCursor wait;
    CString name = m_pPage->SelectedStyleName();
    if (!name.IsEmpty()) {
        for (int layout : m_pPage->ChosenLayouts()) {
            CString index, ext = SnapStyleString(IDS_SS_INDEX_EXT), styleFile, picFile;
            LoadSnapStyle(layout, name, index, ext, styleFile, picFile);  // a failing layout stays as it was
        }
    }
    if (CCalendar* calendar = CurrentCalendar()) calendar->InvalidateCalendar();
    MFC3_CPropertySheet::OnApply();
}

void CSnapStyleSheet::OnOK()
{
    OnApplyStyle();
    TWTabSheet::OnOK();
}

void CSnapStyleSheet::OnSave()
{
    CWaitCursor wait;
    CString name;
    m_pPage->GetDlgItemText(IDC_SS_NAME, name);
    // A name that cannot be stored leaves the dialog open for another.
    if (!snapstyl::IsValidSnapStyleName(name)) {
        ::MessageBeep(MB_ICONEXCLAMATION);
        if (CWnd* edit = m_pPage->GetDlgItem(IDC_SS_NAME)) edit->SetFocus();
        return;
    }
    CString index, ext = SnapStyleString(IDS_SS_INDEX_EXT), styleFile, picFile;
    bool saved = false;
    for (int layout : m_pPage->ChosenLayouts())
        saved = snapstyl::SaveSnapStyle(layout, name, index, ext, styleFile, picFile) == SS_OK || saved;
    // A picture only for a SnapStyle that was stored, and only where it may be written.
    if (saved && !picFile.IsEmpty()) RenderPreview(picFile);
    TWTabSheet::OnOK();
}

void CSnapStyleSheet::RenderPreview(const CString& picFile)
{
    CCalendar* calendar = CurrentCalendar();
    if (calendar == NULL) return;
    HWND window = calendar->GetCalendarWindow();
    CWnd* view = window != NULL ? CWnd::FromHandle(window) : NULL;
    CRect placed;
    if (view != NULL && view->m_hWnd != NULL) {
        // Its whole place in its parent, to be put back afterwards.
        view->GetWindowRect(&placed);
        if (CWnd* parent = view->GetParent()) parent->ScreenToClient(&placed);
    }
    TWDate keyDate = calendar->GetKeyDate();
    calendar->SetKeyDate(SnapStylePreviewDate(keyDate));
    if (view != NULL && view->m_hWnd != NULL)
        view->SetWindowPos(NULL, 0, 0, kPreviewWidth, kPreviewHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    calendar->SaveCalendarAsBitmapFile(picFile, kPreviewWidth, kPreviewHeight);
    calendar->SetKeyDate(keyDate);
    if (view != NULL && view->m_hWnd != NULL)
        view->SetWindowPos(NULL, placed.left, placed.top, placed.Width(), placed.Height(),
                           SWP_NOZORDER | SWP_NOACTIVATE);
}

void CSnapStyleSheet::OnSheetHelp() { MFC3_CPropertySheet::OnHelp(); }

void CSnapStyleSheet::OnDestroy()
{
    if (m_memDC.m_hDC != NULL) {
        if (m_hOldBitmap != NULL) ::SelectObject(m_memDC.m_hDC, m_hOldBitmap);
        m_hOldBitmap = NULL;
        m_memDC.DeleteDC();
    }
    if (m_hPreview != NULL) ::DeleteObject(m_hPreview);
    m_hPreview = NULL;
    CString number;
    number.Format(SnapStyleString(IDS_SS_NUMBER_FORMAT), m_nStyle);
    TWRegistry::Write(TWRegistry::GetSectionGeneral(), SnapStyleString(IDS_SS_LAST_STYLE), number);
    number.Format(SnapStyleString(IDS_SS_NUMBER_FORMAT), m_bPreviewOpen ? 1 : 0);
    TWRegistry::Write(TWRegistry::GetSectionGeneral(), SnapStyleString(IDS_SS_OPEN_PREVIEW), number);
    TWTabSheet::OnDestroy();
}

// The dialog for the calendar program: TRUE when it ended with OK or Save.
SNAPSTYL_API BOOL DoSnapStyleDlg()
{
    auto sheet = std::make_unique<CSnapStyleSheet>();
    INT_PTR result = sheet->DoModal();
    sheet.reset();
    return result == IDOK;
}
