// The SnapStyle dialog: a tab sheet on template 3050 with the SnapStyle page,
// the preview picture of the current SnapStyle beside it, and the arrows
// that page through the stored SnapStyles.
#pragma once

#include "snapstyle_page.h"

#include <memory>

// The preview picture a save renders, in pixels.
constexpr int kPreviewWidth = 153;
constexpr int kPreviewHeight = 207;

class CSnapStyleSheet : public TWTabSheet {
    DECLARE_DYNAMIC(CSnapStyleSheet)
public:
    CSnapStyleSheet();
    ~CSnapStyleSheet() override;

    BOOL OnInitDialog() override;

    // Opens or closes the preview: the sheet's right edge moves to the
    // size marker's right or left edge.
    void TogglePreview();
    // The current SnapStyle's picture replaces the preview when it can be
    // read; otherwise the preview stays as it was.
    void ReloadPreview();

    CSnapStyleDlg* m_pPage = NULL;
    CButton m_previous, m_next;
    CStatic m_frame;
    int m_nStyle = 1;
    BOOL m_bPreviewOpen = TRUE;
    CDC m_memDC;
    HBITMAP m_hPreview = NULL;
    HGDIOBJ m_hOldBitmap = NULL;
    CSize m_sizeBitmap{0, 0};
    CRect m_rectPreview;

protected:
    afx_msg void OnNext();
    afx_msg void OnPrevious();
    afx_msg void OnSave();
    afx_msg void OnApplyStyle();
    afx_msg void OnOK() override;
    afx_msg void OnSheetHelp();
    afx_msg void OnPaint();
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void ShowPreviewState();
    void ComputePreviewRect();
    // The picture of the current SnapStyle as a bitmap; NULL when it cannot be read.
    HBITMAP LoadPreviewBitmap(CSize& size);
    void RenderPreview(const CString& picFile);
    std::unique_ptr<CSnapStyleDlg> m_page;
};

// Reads a registry number as the dialog does: the number when the text
// starts with a digit, else fallback.
int ReadSnapStyleSetting(UINT valueId, int fallback);
// The key date a preview is rendered for: the same day a year on (29
// February becomes 28 February); a date known by its day number only is
// completed first, a null date stays null.
TWDate SnapStylePreviewDate(TWDate date);
