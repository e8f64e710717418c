#include "color_menu.h"

namespace {
// The entries of the stock default palette, in the menus' order.
constexpr int kPaletteEntry[16] = {0, 1, 2, 3, 4, 5, 6, 12, 7, 13, 14, 15, 16, 17, 18, 19};
constexpr int kItems = 17;
constexpr int kSwatchLeft = 5, kSwatchRight = 45, kTextLeft = 50;
}  // namespace

COLORREF CColorMenu::PositionToColor(int nPosition)
{
    if (nPosition < 0 || nPosition >= 16) return ::GetSysColor(COLOR_WINDOWTEXT);
    PALETTEENTRY entry{};
    auto palette = static_cast<HPALETTE>(::GetStockObject(DEFAULT_PALETTE));
    if (::GetPaletteEntries(palette, static_cast<UINT>(kPaletteEntry[nPosition]), 1, &entry) != 1)
        return ::GetSysColor(COLOR_WINDOWTEXT);
    return RGB(entry.peRed, entry.peGreen, entry.peBlue);
}

CColorMenu::CColorMenu(UINT nFirstId)
{
    CreatePopupMenu();
    for (UINT id = nFirstId; id < nFirstId + kItems; ++id)
        AppendMenu(MF_OWNERDRAW, id, reinterpret_cast<LPCTSTR>(static_cast<UINT_PTR>(id)));
}

void CColorMenu::MeasureItem(LPMEASUREITEMSTRUCT lpMIS)
{
    CString name;
    name.LoadString(lpMIS->itemID);
    HDC dc = ::CreateIC("DISPLAY", NULL, NULL, NULL);
    SIZE size{};
    ::GetTextExtentPoint(dc, name, name.GetLength(), &size);
    ::DeleteDC(dc);
    lpMIS->itemWidth = static_cast<UINT>(size.cx + kTextLeft);
    lpMIS->itemHeight = static_cast<UINT>(size.cy);
}

void CColorMenu::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    HDC dc = lpDIS->hDC;
    const RECT& r = lpDIS->rcItem;
    if (lpDIS->itemState & ODS_FOCUS) ::DrawFocusRect(dc, &r);
    const bool selected = (lpDIS->itemState & ODS_SELECTED) != 0;
    const COLORREF fill = selected ? ::GetSysColor(COLOR_HIGHLIGHT) : ::GetBkColor(dc);
    const COLORREF oldText = selected ? ::SetTextColor(dc, ::GetSysColor(COLOR_HIGHLIGHTTEXT)) : ::GetTextColor(dc);
    const int oldMode = ::SetBkMode(dc, TRANSPARENT);
    HBRUSH fillBrush = ::CreateSolidBrush(fill);
    ::FillRect(dc, &r, fillBrush);
    ::DeleteObject(fillBrush);

    CString name;
    name.LoadString(lpDIS->itemID);
    ::TextOut(dc, r.left + kTextLeft, r.top, name, name.GetLength());

    HBRUSH swatch = ::CreateSolidBrush(ColorOf(lpDIS->itemID));
    HGDIOBJ oldBrush = ::SelectObject(dc, swatch);
    ::Rectangle(dc, r.left + kSwatchLeft, r.top + 2, r.left + kSwatchRight, r.bottom - 2);
    ::SelectObject(dc, oldBrush);
    ::DeleteObject(swatch);
    ::SetTextColor(dc, oldText);
    ::SetBkMode(dc, oldMode);
}

void TrackColorMenu(CColorMenu& menu, CToolBar& bar, UINT nCommand, CWnd* pOwner)
{
    const int index = bar.CommandToIndex(nCommand);
    if (index < 0) return;
    CRect r;
    bar.GetItemRect(index, &r);
    bar.ClientToScreen(&r);
    menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, r.left, r.bottom, pOwner);
    menu.DestroyMenu();
}
