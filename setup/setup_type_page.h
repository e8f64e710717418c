// Page 125, the setup type with the space each type needs; page 150, shown
// when the space is short; and dialog 151, the free space of each drive.
#pragma once

#include "wizard_page.h"

class CComboBox;
class CListBox;

// A setup type's picture button; the keyboard's focus shows on it as a
// dotted frame, as on any push button.
class CSetupTypeButton : public CBitmapButton {
public:
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
};

class CSetupTypePage : public CWizardPage {
public:
    CSetupTypePage();
    ~CSetupTypePage() override;
    void OnOK() override;

    // Sets the next page to 150 when the type does not fit; other types than
    // 1 and 2 check nothing.
    void CheckSpace(int nType);

    CString m_strMinimumSpace;
    CString m_strTypicalSpace;
    CString m_strCustomSpace;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnMinimum();
    afx_msg void OnTypical();
    afx_msg void OnCustom();
    afx_msg void OnBack();
    DECLARE_MESSAGE_MAP()

private:
    void Choose(int nType);

    CSetupTypeButton m_minimum;
    CSetupTypeButton m_typical;
    CSetupTypeButton m_custom;
};

class CNoSpacePage : public CWizardPage {
public:
    CNoSpacePage();
    ~CNoSpacePage() override;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange*) override {}
    afx_msg void OnChangePath();
    afx_msg void OnChangeOption();
    DECLARE_MESSAGE_MAP()
};

class CDriveSpaceDialog : public CDialog {
public:
    CDriveSpaceDialog(LPCTSTR lpszPath, CWnd* pParentWnd);
    // TRUE and the chosen drive letter when the dialog ends with OK.
    BOOL Run(CString& strDrive);

    CString m_strAvailable;
    CString m_strRequired;
    CString m_strDrive;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnSelChangeDrive();
    DECLARE_MESSAGE_MAP()
};

// The combo box gets one upper-case letter per drive, in the order the
// list box's drive listing gives them.
void FillDriveCombo(CComboBox& combo, CListBox& list);
