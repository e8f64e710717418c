// The note as a container holds it: the whole text (CEmbeddedItem) or a
// linked character range of it (CNoteLinkItem), drawn with the note's font
// and colours and offered as plain text.
#pragma once

#include <afxole.h>

#include <string>

class CNoteDoc;

class CEmbeddedItem : public COleServerItem {
    DECLARE_DYNAMIC(CEmbeddedItem)
public:
    CEmbeddedItem(CNoteDoc* pDoc, int nStart = 0, int nEnd = -1);
    ~CEmbeddedItem() override;

    CNoteDoc* GetDocument() const { return reinterpret_cast<CNoteDoc*>(COleServerItem::GetDocument()); }

    void Serialize(CArchive& ar) override;
    BOOL OnRenderFileData(LPFORMATETC lpFormatEtc, CFile* pFile) override;
    BOOL OnDraw(CDC* pDC, CSize& rSize) override;
    BOOL OnGetExtent(DVASPECT nDrawAspect, CSize& rSize) override;

    // The characters of the item's range as the first view holds them now;
    // FALSE when the note has no view. Both ends are clamped to the text, and
    // a range whose end lies before its start is empty.
    BOOL GetRangeText(std::string* text) const;

    int m_nStart;
    int m_nEnd;
    // The in-place view's width the container's picture was last made for.
    int m_nWidth = 0;
};

class CNoteLinkItem : public CEmbeddedItem {
    DECLARE_DYNAMIC(CNoteLinkItem)
public:
    // From a link name: two decimal numbers, start and end; a missing one
    // keeps its default (0, -1).
    CNoteLinkItem(CNoteDoc* pDoc, LPCTSTR lpszItemName);
    // From a range, named "start end".
    CNoteLinkItem(CNoteDoc* pDoc, int nStart, int nEnd);

    void OnShow() override;
};
