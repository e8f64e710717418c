// CNoteDoc: one note. Its text lives in the first view's edit control; the
// document keeps the font and the two colours that are stored with it.
#pragma once

#include <afxole.h>

class CEmbeddedItem;
class CNoteView;

class CNoteDoc : public COleServerDoc {
    DECLARE_DYNCREATE(CNoteDoc)
public:
    CNoteDoc();
    ~CNoteDoc() override;

    // The note stream: the text (u32 length and bytes), then the format.
    void Serialize(CArchive& ar) override;
    // The first 28 bytes of the LOGFONT, the face name as an archive string,
    // the text colour and the background colour.
    void SerializeFormat(CArchive& ar);
    void DeleteContents() override;

    CNoteView* GetFirstNoteView() const;
    // Every container that shows the note gets a new presentation.
    using COleServerDoc::UpdateAllItems;
    void UpdateAllItems();

    COleServerItem* OnGetEmbeddedItem() override;
    COleServerItem* OnGetLinkedItem(LPCTSTR lpszItemName) override;
    CEmbeddedItem* GetNoteItem() { return reinterpret_cast<CEmbeddedItem*>(GetEmbeddedItem()); }
    // Selects characters nStart to nEnd in the first view and scrolls the
    // caret into view.
    void SelectRange(int nStart, int nEnd);

    COLORREF m_crText;
    COLORREF m_crBkg;
    LOGFONT m_lfFont;

protected:
    afx_msg void OnUpdateNow();
    afx_msg void OnCancelInPlace();
    DECLARE_MESSAGE_MAP()
};
