// The billboards of the script's Billboard sections: a bitmap name and a text each.
#pragma once

#include <afx.h>

class CBillboard : public CObject {
public:
    CBillboard() = default;
    CBillboard(const CBillboard& other) : CObject(), m_strBitmap(other.m_strBitmap), m_strText(other.m_strText) {}
    CBillboard& operator=(const CBillboard& other);
    ~CBillboard() override = default;

    void SetBitmap(LPCTSTR lpszBitmap) { m_strBitmap = lpszBitmap; }
    void SetText(LPCTSTR lpszText) { m_strText = lpszText; }
    CString GetBitmap() const { return m_strBitmap; }
    CString GetText() const { return m_strText; }

private:
    CString m_strBitmap;  // as written
    CString m_strText;    // escapes already replaced
};

class CBillboardList : public CObList {
public:
    CBillboardList() = default;
    CBillboardList(const CBillboardList& other);
    CBillboardList& operator=(const CBillboardList& other);
    ~CBillboardList() override;

    // The list owns the billboard from now on.
    void AddBillboard(CBillboard* pBillboard) { AddTail(pBillboard); }
    CBillboard* GetNextBillboard(POSITION& rPosition) const {
        return static_cast<CBillboard*>(GetNext(rPosition));
    }
    // The billboard at a 0-based index, or NULL.
    CBillboard* GetBillboardAt(int nIndex) const;
    void RemoveAll();
};
