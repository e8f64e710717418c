// CFileDialog: the framework's Open and Save As dialog over GetOpenFileName and
// GetSaveFileName. The dialog object meets its window at the dialog's
// initialisation (its hook), so message maps, data exchange and OnInitDialog
// of derived classes work as in any dialog; the common dialog's notices come
// as the virtual calls OnLBSelChangedNotify and OnFileNameOK.
#pragma once

#include <afxwin/dialog.h>
#include <commdlg.h>

class CFileDialog : public CDialog {
    DECLARE_DYNAMIC(CFileDialog)
public:
    // lpszFilter: pairs "Text files (*.txt)|*.txt|" ending in "|".
    explicit CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = NULL, LPCTSTR lpszFileName = NULL,
                         DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR lpszFilter = NULL,
                         CWnd* pParentWnd = NULL);

    // IDOK or IDCANCEL (also when the dialog could not be made).
    INT_PTR DoModal() override;

    CString GetPathName() const;   // the full path
    CString GetFileName() const;   // the name with its extension
    CString GetFileExt() const;    // the extension without its dot
    CString GetFileTitle() const;  // the name without its extension
    BOOL GetReadOnlyPref() const { return (m_ofn.Flags & OFN_READONLY) != 0; }

    OPENFILENAME m_ofn;

protected:
    // A selection changed in the file list (lst1) or the directory list (lst2).
    virtual void OnLBSelChangedNotify(UINT nIDBox, UINT iCurSel, UINT nCode);
    // A name was chosen: TRUE keeps the dialog open.
    virtual BOOL OnFileNameOK();
    // OK and Cancel are the common dialog's own unless a derived class says otherwise.
    void OnOK() override;
    void OnCancel() override;

    BOOL m_bOpenFileDialog;
    CString m_strFilter;
    TCHAR m_szFileTitle[64];
    TCHAR m_szFileName[MAX_PATH];

    DECLARE_MESSAGE_MAP()

private:
    friend UINT_PTR CALLBACK AfxFileDialogHook(HWND, UINT, WPARAM, LPARAM);
};

// The hook every CFileDialog gives the common dialog.
UINT_PTR CALLBACK AfxFileDialogHook(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
