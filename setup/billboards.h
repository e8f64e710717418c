// The billboards shown while files are copied: panels with a picture and a
// text, picked by the share of bytes done. Also the modeless dialog base the
// panel derives from.
#pragma once

#include <afxwin.h>

// A modeless dialog that deletes itself when its window is gone, placed at
// one half of the screen's width and one third of its height.
class CModelessDialog : public CDialog {
public:
    CModelessDialog(UINT nIDTemplate, CWnd* pParent);
    ~CModelessDialog() override;

    BOOL Create();
    virtual void OnCreated() {}
    virtual void PositionDialog();

protected:
    BOOL OnInitDialog() override;
    void PostNcDestroy() override;

private:
    UINT m_nIDTemplate;
    CWnd* m_pParent;
};

class CBillboardDialog : public CModelessDialog {
public:
    CBillboardDialog(UINT nIDTemplate, UINT nBitmapId, UINT nStringId, CWnd* pParent);
    ~CBillboardDialog() override;

    CString m_strText;

protected:
    BOOL OnInitDialog() override;
    afx_msg void OnPaint();
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    CStatic m_picture;
    UINT m_nBitmapId;
    CDC m_memDC;
    CBitmap m_bitmap;
    HBITMAP m_hOldBitmap = NULL;
    CSize m_bitmapSize;
    CRect m_rcPicture;
};

// The copy will handle dwTotal bytes; shows billboard 0.
void StartBillboards(DWORD dwTotal);
// The billboard for that many bytes done (the index computed in 64 bits).
void ShowBillboardFor(DWORD dwDone);
void CloseBillboards();
// The panel of the billboard table, or NULL for another index.
CBillboardDialog* CreateBillboard(int nIndex);
// 2 when running from the source, else 6.
int BillboardCount();
// The index shown, -1 for none.
int ShownBillboard();
CBillboardDialog* ShownBillboardPanel();
