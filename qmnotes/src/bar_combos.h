// The format bar's two boxes: the face names of the screen's fonts (owner
// drawn, sorted, TrueType faces marked) and the point sizes of a face.
#pragma once

#include <afxwin.h>

#include <memory>
#include <vector>

#define IDB_FONT_GLYPHS 110

class CFormatBar;

// The item height of the face list follows the bar font's character height.
extern int g_cyFaceItem;

class CBarComboBox : public CComboBox {
public:
    // The text of the selected item, else the edit field's text.
    CString GetTheText() const;
    // Selects the first item equal to text (bExact) or beginning with it;
    // without one, clears the selection and puts text in the edit field.
    void SetTheText(LPCTSTR text, BOOL bExact);

    BOOL PreTranslateMessage(MSG* pMsg) override;
    CFormatBar* m_pBar = NULL;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    DECLARE_MESSAGE_MAP()
};

// One face of the enumeration, the item data of its list entry.
struct CFontListEntry {
    CString m_strFaceName;
    CString m_strScript;
    CString m_strStyle;
    BYTE m_nCharSet = 0;
    BYTE m_nPitchAndFamily = 0;
    int m_nType = 0;  // 0x200 TrueType, 0 otherwise
};

class CFaceNameCombo : public CBarComboBox {
public:
    static constexpr int kTrueType = 0x200;

    CFaceNameCombo();
    ~CFaceNameCombo() override;

    // The entry of an enumerated font, or none for a raster face, a
    // Macintosh character set or (with double-byte support) a vertical face.
    static std::unique_ptr<CFontListEntry> EntryFor(const ENUMLOGFONTEX& elf, DWORD fontType, BOOL bDbcs);
    // The texts of the entries: a face listed more than once as
    // "name (script)".
    static std::vector<CString> DisplayTexts(const std::vector<CFontListEntry*>& entries);

    void FillFaceNames(BYTE nCharSet);
    void SelectFace(LPCTSTR lpszFace, BYTE nCharSet);
    CFontListEntry* EntryAt(int nIndex) const;

    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMIS) override;
    int CompareItem(LPCOMPAREITEMSTRUCT lpCIS) override;

protected:
    void DeleteEntries();
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

    std::vector<CFontListEntry*> m_arrayFontDesc;  // while the list is filled
    // The entries the items point to, owned here so that they go with the
    // box whichever way its window ends.
    std::vector<std::unique_ptr<CFontListEntry>> m_entries;
    CBitmap m_bmFontType;
};

class CPointSizeCombo : public CBarComboBox {
public:
    static constexpr int kEmpty = -1, kInvalid = -2;
    // Any size above the largest allowed.
    static constexpr int kTooLarge = 32761;

    // A negative size gives the empty text; whole points as "%ld", half
    // points as "%.1f".
    static CString TwipsToText(int nTwips);
    // The box's size in twips: -1 empty, -2 not a number, 0 for a
    // negative number, kTooLarge above 1638 points.
    int GetTwipSize() const;
    static int TextToTwips(LPCTSTR text);
    void ShowTwips(int nTwips);
    void FillPointSizes(LPCTSTR lpszFace);
    void InsertSize(int nTwips);

    int m_nLogPixY = 96;
    int m_nTwipsLast = 0;
};
