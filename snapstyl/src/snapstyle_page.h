// The SnapStyle dialog's one page: the stored SnapStyles, the name to save
// under, and the layouts to apply a SnapStyle to or to save.
#pragma once

#include <twengine.h>
#include <twutil.h>

#include <vector>

class CSnapStyleSheet;

class CSnapStyleDlg : public MFC3_CPropertyPage {
    DECLARE_DYNCREATE(CSnapStyleDlg)
public:
    CSnapStyleDlg();

    BOOL OnInitDialog() override;

    // Selects SnapStyle number in the style list (the first entry when it
    // is not listed), marks the page modified and shows the name in 2085.
    void SelectStyle(int number);
    // The SnapStyle number of the style list's entry after (or before) the
    // selected one, wrapping around; 0 when the list is empty.
    int NeighbourStyle(int step) const;
    CString SelectedStyleName() const;
    int StyleCount() const { return m_nStyles; }
    // The layouts an Apply or a Save works on: those listed, else the one
    // the layout combo shows (none when it shows none).
    std::vector<int> ChosenLayouts() const;

    CButton m_clearAll;
    CListBox m_layoutList;
    TWLayoutCombo m_layoutCombo;
    CComboBox m_styleList;
    CString m_name;
    int m_nStyles = 0;
    CSnapStyleSheet* m_pStyleSheet = NULL;
    int m_nInitialStyle = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    afx_msg void OnAdd();
    afx_msg void OnAddAll();
    afx_msg void OnRemove();
    afx_msg void OnClearAll();
    afx_msg void OnPreviewToggle();
    afx_msg void OnStyleSelChange();
    afx_msg void OnStyleEditUpdate();
    afx_msg void OnNothing();
    DECLARE_MESSAGE_MAP()

private:
    void ShowSelectedName();
    // Adds name unless the list holds exactly that name.
    void AddLayoutName(const CString& name);
};
