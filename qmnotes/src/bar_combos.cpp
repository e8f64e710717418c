#include "bar_combos.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>

#include "format_bar.h"
#include "note_app.h"

int g_cyFaceItem = 0;

// ---------------------------------------------------------------------------
// CBarComboBox

BEGIN_MESSAGE_MAP(CBarComboBox, CComboBox)
    ON_WM_CREATE()
END_MESSAGE_MAP()

int CBarComboBox::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CComboBox::OnCreate(lpcs) == -1) return -1;
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(NoteApp().m_nBarFont)));
    return 0;
}

CString CBarComboBox::GetTheText() const
{
    CString text, typed;
    GetWindowText(typed);
    const int selected = GetCurSel();
    if (selected == CB_ERR) return typed;
    GetLBText(selected, text);
    // What was typed over the selection counts, as the edit field shows it.
    return typed.IsEmpty() || typed == text ? text : typed;
}

void CBarComboBox::SetTheText(LPCTSTR text, BOOL bExact)
{
    int index = bExact ? FindStringExact(-1, text) : FindString(-1, text);
    if (bExact && index == CB_ERR) index = FindString(-1, text);
    if (index != CB_ERR) {
        SetCurSel(index);
        return;
    }
    SetCurSel(-1);
    SetWindowText(text);
}

BOOL CBarComboBox::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message != WM_KEYDOWN || (pMsg->hwnd != m_hWnd && ::GetParent(pMsg->hwnd) != m_hWnd))
        return CComboBox::PreTranslateMessage(pMsg);
    switch (pMsg->wParam) {
    case VK_TAB:
        if (m_pBar != NULL) m_pBar->FocusNextBox(this);
        return TRUE;
    case VK_RETURN:
        if (m_pBar != NULL) m_pBar->FocusView();
        return TRUE;
    case VK_ESCAPE:
        if (m_pBar != NULL) {
            m_pBar->SyncToView();
            m_pBar->FocusView();
        }
        return TRUE;
    case VK_UP:
    case VK_DOWN:
        if ((::GetKeyState(VK_MENU) & 0x8000) == 0 && (::GetKeyState(VK_CONTROL) & 0x8000) == 0 && !GetDroppedState()) {
            ShowDropDown(TRUE);
            return TRUE;
        }
        return CComboBox::PreTranslateMessage(pMsg);
    default: return CComboBox::PreTranslateMessage(pMsg);
    }
}

// ---------------------------------------------------------------------------
// CFaceNameCombo

BEGIN_MESSAGE_MAP(CFaceNameCombo, CBarComboBox)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CFaceNameCombo::CFaceNameCombo() { m_bmFontType.LoadBitmap(IDB_FONT_GLYPHS); }

CFaceNameCombo::~CFaceNameCombo() { DeleteEntries(); }

std::unique_ptr<CFontListEntry> CFaceNameCombo::EntryFor(const ENUMLOGFONTEX& elf, DWORD fontType, BOOL bDbcs)
{
    const LOGFONT& lf = elf.elfLogFont;
    if (fontType & RASTER_FONTTYPE) return nullptr;
    if (lf.lfCharSet == MAC_CHARSET) return nullptr;
    if (bDbcs && lf.lfFaceName[0] == '@') return nullptr;
    auto entry = std::make_unique<CFontListEntry>();
    char face[LF_FACESIZE + 1] = {};
    std::memcpy(face, lf.lfFaceName, LF_FACESIZE);
    entry->m_strFaceName = face;
    entry->m_strScript = reinterpret_cast<const char*>(elf.elfScript);
    entry->m_strStyle = reinterpret_cast<const char*>(elf.elfStyle);
    entry->m_nCharSet = lf.lfCharSet;
    entry->m_nPitchAndFamily = lf.lfPitchAndFamily;
    entry->m_nType = (fontType & TRUETYPE_FONTTYPE) ? kTrueType : 0;
    return entry;
}

std::vector<CString> CFaceNameCombo::DisplayTexts(const std::vector<CFontListEntry*>& entries)
{
    std::map<CString, int> count;
    for (const CFontListEntry* e : entries) ++count[e->m_strFaceName];
    std::vector<CString> texts;
    for (const CFontListEntry* e : entries)
        texts.push_back(count[e->m_strFaceName] > 1 ? e->m_strFaceName + " (" + e->m_strScript + ")" : e->m_strFaceName);
    return texts;
}

namespace {
int CALLBACK CollectFace(const LOGFONT* lf, const TEXTMETRIC*, DWORD type, LPARAM data)
{
    auto* entries = reinterpret_cast<std::vector<CFontListEntry*>*>(data);
    const BOOL dbcs = ::GetSystemMetrics(SM_DBCSENABLED);
    if (auto entry = CFaceNameCombo::EntryFor(*reinterpret_cast<const ENUMLOGFONTEX*>(lf), type, dbcs))
        entries->push_back(entry.release());
    return 1;
}
}  // namespace

CFontListEntry* CFaceNameCombo::EntryAt(int nIndex) const
{
    const DWORD_PTR data = GetItemData(nIndex);
    return data == static_cast<DWORD_PTR>(CB_ERR) ? NULL : reinterpret_cast<CFontListEntry*>(data);
}

void CFaceNameCombo::DeleteEntries()
{
    if (m_hWnd != NULL)
        for (int i = 0; i < GetCount(); ++i) SetItemData(i, 0);
    for (CFontListEntry* e : m_arrayFontDesc) delete e;
    m_arrayFontDesc.clear();
    m_entries.clear();
}

void CFaceNameCombo::FillFaceNames(BYTE nCharSet)
{
    const CString text = GetTheText();
    DeleteEntries();
    ResetContent();
    LOGFONT lf{};
    lf.lfCharSet = nCharSet;
    HDC dc = ::GetDC(NULL);
    ::EnumFontFamiliesEx(dc, &lf, CollectFace, reinterpret_cast<LPARAM>(&m_arrayFontDesc), 0);
    ::ReleaseDC(NULL, dc);
    const std::vector<CString> texts = DisplayTexts(m_arrayFontDesc);
    for (size_t i = 0; i < texts.size(); ++i) {
        m_entries.emplace_back(m_arrayFontDesc[i]);
        const int index = AddString(texts[i]);
        if (index >= 0) SetItemDataPtr(index, m_arrayFontDesc[i]);
    }
    m_arrayFontDesc.clear();
    SetTheText(text, FALSE);
}

void CFaceNameCombo::SelectFace(LPCTSTR lpszFace, BYTE nCharSet)
{
    const int count = GetCount();
    const int first = FindString(-1, lpszFace);
    for (int index = first, seen = 0; index != CB_ERR && seen < count; ++seen) {
        if (CFontListEntry* e = EntryAt(index); e != NULL && e->m_strFaceName == lpszFace &&
                                                 (nCharSet == DEFAULT_CHARSET || e->m_nCharSet == nCharSet)) {
            if (GetCurSel() != index) SetCurSel(index);
            return;
        }
        const int next = FindString(index, lpszFace);
        if (next == first || next <= index) break;  // wrapped once around
        index = next;
    }
    SetTheText(lpszFace, TRUE);
}

void CFaceNameCombo::MeasureItem(LPMEASUREITEMSTRUCT lpMIS)
{
    CRect r;
    GetWindowRect(&r);
    lpMIS->itemWidth = static_cast<UINT>(r.Width());
    lpMIS->itemHeight = static_cast<UINT>(std::max(15, g_cyFaceItem));
}

int CFaceNameCombo::CompareItem(LPCOMPAREITEMSTRUCT lpCIS)
{
    const auto* a = reinterpret_cast<const CFontListEntry*>(lpCIS->itemData1);
    const auto* b = reinterpret_cast<const CFontListEntry*>(lpCIS->itemData2);
    if (a == NULL || b == NULL) return a == b ? 0 : a == NULL ? -1 : 1;
    return std::strcoll(a->m_strFaceName, b->m_strFaceName);
}

void CFaceNameCombo::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    if (static_cast<int>(lpDIS->itemID) < 0) return;
    HDC dc = lpDIS->hDC;
    RECT r = lpDIS->rcItem;
    if (lpDIS->itemState & ODS_FOCUS) ::DrawFocusRect(dc, &r);
    const bool selected = (lpDIS->itemState & ODS_SELECTED) != 0;
    const COLORREF oldText = selected ? ::SetTextColor(dc, ::GetSysColor(COLOR_HIGHLIGHTTEXT)) : ::GetTextColor(dc);
    HBRUSH fill = ::CreateSolidBrush(selected ? ::GetSysColor(COLOR_HIGHLIGHT) : ::GetBkColor(dc));
    ::FillRect(dc, &r, fill);
    ::DeleteObject(fill);
    const int oldMode = ::SetBkMode(dc, TRANSPARENT);
    const CFontListEntry* e = EntryAt(static_cast<int>(lpDIS->itemID));
    if (e != NULL && e->m_nType == kTrueType && m_bmFontType.GetSafeHandle() != NULL) {
        HDC glyphs = ::CreateCompatibleDC(dc);
        HGDIOBJ old = ::SelectObject(glyphs, m_bmFontType.GetSafeHandle());
        ::BitBlt(dc, r.left, r.top, 16, 15, glyphs, 16, 0, SRCAND);
        ::SelectObject(glyphs, old);
        ::DeleteDC(glyphs);
    }
    CString text;
    GetLBText(static_cast<int>(lpDIS->itemID), text);
    ::TextOut(dc, r.left + 22, r.top, text, text.GetLength());
    ::SetTextColor(dc, oldText);
    ::SetBkMode(dc, oldMode);
}

void CFaceNameCombo::OnDestroy()
{
    DeleteEntries();
    CBarComboBox::OnDestroy();
}

// ---------------------------------------------------------------------------
// CPointSizeCombo

namespace {
constexpr int kStandardSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
constexpr double kLargestPoints = 1638;
}  // namespace

CString CPointSizeCombo::TwipsToText(int nTwips)
{
    CString text;
    if (nTwips < 0) return text;
    const long halfPoints = (nTwips + 5) / 10;
    if (halfPoints % 2 == 0)
        text.Format("%ld", static_cast<long>((nTwips + 5) / 20));
    else
        text.Format("%.1f", halfPoints * 0.5);
    return text;
}

int CPointSizeCombo::TextToTwips(LPCTSTR text)
{
    const char* p = text;
    while (*p == ' ' || *p == '\t') ++p;
    if (*p == '\0') return kEmpty;
    char* end = nullptr;
    const double points = std::strtod(p, &end);
    if (end == p) return kInvalid;
    for (p = end; *p == ' ' || *p == '\t'; ++p) {}
    // The value is judged before it is converted: nothing outside the
    // range can wrap into it.
    if (*p != '\0' || !std::isfinite(points)) return kInvalid;
    if (points < 0) return 0;
    if (points > kLargestPoints) return kTooLarge;
    return static_cast<int>(points * 20);
}

int CPointSizeCombo::GetTwipSize() const { return TextToTwips(GetTheText()); }

void CPointSizeCombo::ShowTwips(int nTwips)
{
    if (nTwips != GetTwipSize()) SetTheText(TwipsToText(nTwips), TRUE);
    m_nTwipsLast = nTwips;
}

namespace {
struct SizeFill {
    CPointSizeCombo* box;
    bool outline = false;
};

int CALLBACK CollectSize(const LOGFONT*, const TEXTMETRIC* tm, DWORD type, LPARAM data)
{
    auto* fill = reinterpret_cast<SizeFill*>(data);
    if ((type & RASTER_FONTTYPE) && !(type & TRUETYPE_FONTTYPE)) {
        fill->box->InsertSize(::MulDiv(tm->tmHeight - tm->tmInternalLeading, 1440, fill->box->m_nLogPixY));
        return 1;
    }
    fill->outline = true;
    return 0;
}
}  // namespace

void CPointSizeCombo::FillPointSizes(LPCTSTR lpszFace)
{
    ResetContent();
    if (lpszFace == NULL || *lpszFace == '\0') return;
    HDC dc = ::GetDC(NULL);
    m_nLogPixY = ::GetDeviceCaps(dc, LOGPIXELSY);
    SizeFill fill{this};
    ::EnumFontFamilies(dc, lpszFace, CollectSize, reinterpret_cast<LPARAM>(&fill));
    ::ReleaseDC(NULL, dc);
    if (!fill.outline) return;
    ResetContent();
    for (int points : kStandardSizes) {
        CString text;
        text.Format("%d", points);
        AddString(text);
    }
}

void CPointSizeCombo::InsertSize(int nTwips)
{
    const CString text = TwipsToText(nTwips);
    if (FindStringExact(-1, text) != CB_ERR) return;
    int at = -1;
    for (int i = 0; i < GetCount(); ++i)
        if (static_cast<UINT>(GetItemData(i)) > static_cast<UINT>(nTwips)) {
            at = i;
            break;
        }
    const int index = InsertString(at, text);
    if (index >= 0) SetItemData(index, static_cast<DWORD_PTR>(nTwips));
}
