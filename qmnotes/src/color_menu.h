// The format bar's colour menus: sixteen named colours of the system palette
// and "Automatic", each drawn as a swatch and its name. Text colours take the
// ids 3 to 19, background colours 20 to 36.
#pragma once

#include <afxwin.h>
#include <afxwin/control_bars.h>

#define ID_TEXT_COLOR_FIRST 3
#define ID_TEXT_COLOR_AUTO 19
#define ID_BKG_COLOR_FIRST 20
#define ID_BKG_COLOR_AUTO 36
#define ID_FORMAT_TEXT_COLOR 40
#define ID_FORMAT_BKG_COLOR 41

class CColorMenu : public CMenu {
public:
    // The colour of a menu position 0 to 16 (16: "Automatic", the
    // window-text colour, as is an entry that cannot be read).
    static COLORREF PositionToColor(int nPosition);

    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMIS) override;

protected:
    // An empty pop-up menu with the 17 owner-drawn items from nFirstId on.
    explicit CColorMenu(UINT nFirstId);
    virtual COLORREF ColorOf(UINT nId) const = 0;
};

class CTextColorMenu : public CColorMenu {
public:
    CTextColorMenu() : CColorMenu(ID_TEXT_COLOR_FIRST) {}
    static COLORREF IdToColor(UINT nId) { return PositionToColor(static_cast<int>(nId) - ID_TEXT_COLOR_FIRST); }

protected:
    COLORREF ColorOf(UINT nId) const override { return IdToColor(nId); }
};

class CBkgColorMenu : public CColorMenu {
public:
    CBkgColorMenu() : CColorMenu(ID_BKG_COLOR_FIRST) {}
    static COLORREF IdToColor(UINT nId) { return PositionToColor(static_cast<int>(nId) - ID_BKG_COLOR_FIRST); }

protected:
    COLORREF ColorOf(UINT nId) const override { return IdToColor(nId); }
};

// Drops menu under the bar's button of nCommand, left-aligned at its left
// and bottom edges, with pOwner receiving the choice as a command.
void TrackColorMenu(CColorMenu& menu, CToolBar& bar, UINT nCommand, CWnd* pOwner);
