// The directory browse dialog: the common Save dialog with the program's own
// template, in which only directories matter. The directory it returns is the
// common dialog's current directory with the typed new subdirectory added.
#pragma once

#include <afxdlgs.h>
#include <afxext.h>

class CPath;

class CBrowseDirDialog : public CFileDialog {
public:
    explicit CBrowseDirDialog(CWnd* pParentWnd = NULL);
    ~CBrowseDirDialog() override;

    // Opens in the path's directory, or in its parent with the last level as
    // the new subdirectory when the directory does not exist. On OK the path
    // becomes the chosen directory; the process's current directory stays
    // where the dialog left it. The second argument has no effect.
    BOOL Browse(CPath& path, int nUnused = 0);
    virtual BOOL IsDirectoryAcceptable() { return TRUE; }

    CBitmapButton m_wizardPicture;
    CString m_strNewSubdir;
    CString m_strDirectory;
    CString m_strCurrentDir;
    BOOL m_bInitialised = FALSE;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnLBSelChangedNotify(UINT nIDBox, UINT iCurSel, UINT nCode) override;
    afx_msg void OnChangeNewDir();
    void UpdateDirectory();

    DECLARE_MESSAGE_MAP()

private:
    CString m_strInitialDir;
};
