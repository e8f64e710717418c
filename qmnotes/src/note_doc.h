// CNoteDoc: one note. Its text lives in the first view's edit control; the
// document keeps the font and the two colours that are stored with it.
#pragma once

#include <afxwin.h>

class CNoteView;

class CNoteDoc : public CDocument {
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
    // Brings every presentation of the note outside its own windows up to
    // date; nothing shows the note elsewhere yet.
    virtual void UpdateAllItems() {}

    COLORREF m_crText;
    COLORREF m_crBkg;
    LOGFONT m_lfFont;

protected:
    DECLARE_MESSAGE_MAP()
};
