// Framework extensions: the bitmap button here; control bars (tool bars,
// status bars, dialog bars) and print preview in their own headers.
#pragma once

#include <afxwin.h>

#include <afxwin/control_bars.h>
#include <afxwin/print_preview.h>

// An owner-drawn button painted with up to four bitmaps: up, down (pressed),
// focused and disabled; only the up bitmap is needed.
class CBitmapButton : public CButton {
    DECLARE_DYNAMIC(CBitmapButton)
public:
    CBitmapButton() = default;

    BOOL LoadBitmaps(LPCTSTR lpszBitmapResource, LPCTSTR lpszBitmapResourceSel = NULL,
                     LPCTSTR lpszBitmapResourceFocus = NULL, LPCTSTR lpszBitmapResourceDisabled = NULL);
    BOOL LoadBitmaps(UINT nIDBitmapResource, UINT nIDBitmapResourceSel = 0, UINT nIDBitmapResourceFocus = 0,
                     UINT nIDBitmapResourceDisabled = 0);
    // Takes over the dialog's button nID and loads the bitmaps named by its
    // caption with the suffixes U, D, F and X; FALSE without the U bitmap.
    BOOL AutoLoad(UINT nID, CWnd* pParent);
    // Sizes the button to its up bitmap.
    void SizeToContent();

    CBitmap m_bitmap;          // up
    CBitmap m_bitmapSel;       // down
    CBitmap m_bitmapFocus;     // focused
    CBitmap m_bitmapDisabled;  // disabled

    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;
};
