// Borders, text styles, text items and paper forms of the layouts.
#pragma once

#include <afxwin.h>

// A border: its type (0 none, 1 single line, 2 double line), line width in
// Value1 (hundredths of an inch, at least one device unit), colours and the
// values the engine keeps for it.
class CBorder {
public:
    enum { NONE = 0, SINGLE = 1, DOUBLE = 2 };

    WORD Value1 = 1;
    int Type = NONE;
    WORD Value3 = 0, Value4 = 0, Value5 = 0, Value6 = 0;
    WORD Value7 = 0;
    LONG Value8 = 0, Value9 = 0, Value10 = 0;
    LONG Value11 = 0;
    COLORREF FirstColor = RGB(0, 0, 0);
    COLORREF SecondColor = RGB(128, 128, 128);

    void SetBorderType(int type) { Type = type; }
    // The width the border takes on each side, in device units.
    int Size(CDC* dc) const;
    int BorderVerticalSize(CDC* dc = NULL) const { return 2 * Size(dc); }
    void ShrinkRectByBorderWidth(CRect& rect, CDC* dc = NULL) const;
    void ExpandToBorderLimits(CRect& rect, CDC* dc = NULL) const;
    void DrawBorder(CDC* dc, const CRect& rect) const;
};

// Alignments of CTextStyle::Alignment.
enum { TWALIGN_LEFT = 0, TWALIGN_CENTER = 1, TWALIGN_RIGHT = 2 };

// A text style: font (heights in units of the default paper form, see
// CPaperStock), colour, alignment, the upper-case flag and a border.
class CTextStyle {
public:
    CTextStyle();
    CBorder Border;
    LOGFONT Font;
    COLORREF TextColor = RGB(0, 0, 0);
    BOOL Flag = FALSE;  // TRUE: texts in upper case
    WORD Alignment = TWALIGN_CENTER;

    void SetFont(LPCSTR face, LONG height, LONG weight = FW_NORMAL);
};

class CTextItem {
public:
    CTextStyle Style;
    CString Text;
    CString GetTextString() const { return Text; }
};

// The paper form of a layout, in hundredths of an inch. Font heights of a
// layout are sized for the view of the default form (Letter landscape,
// 1100 x 850 less margins, a view 800 units high) and scaled to the view the
// calendar draws into. Extent is the width of the view last laid out, in
// device units.
class CPaperStock {
public:
    LONG Width = 1100;
    LONG Height = 850;
    LONG Margin = 25;
    LONG Extent = 1050;

    void Reset() { *this = CPaperStock(); }
    LONG ViewHeight() const { return Height - 2 * Margin; }
};

// Rescales the fonts of a layout sized for its own paper form to another form.
class TWLayout;
void AdjustLayoutFontsToForm(TWLayout* layout, const CPaperStock& form);
