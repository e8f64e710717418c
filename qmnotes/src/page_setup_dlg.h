// CPageSetupDlg: the header and footer templates of printed notes, and
// whether each shows the note file's time or the time of printing.
#pragma once

#include <afxwin.h>

#include "resource.h"


class CPageSetupDlg : public CDialog {
public:
    CPageSetupDlg() : CDialog(IDD_PAGE_SETUP) {}

    // "&p" becomes the page number and "&f" the note's name, the first of
    // each only; no name gives the empty text.
    static void ExpandTokens(CString& text, LPCTSTR pszName, int nPage);
    // The template expanded, then formatted with the time (strftime's
    // fields). A "%" in the name stands as itself.
    void GetHeaderText(CString& text, const CTime& time, LPCTSTR pszName, int nPage) const;
    void GetFooterText(CString& text, const CTime& time, LPCTSTR pszName, int nPage) const;

    void LoadSettings();
    void SaveSettings();

    CString m_strHeader = "File: &f";
    CString m_strFooter = "Page: &p";
    int m_nHeaderTime = -1;  // 0: the file's time; other: the time of printing
    int m_nFooterTime = -1;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    CString m_strHeaderLoaded, m_strFooterLoaded;
    int m_nHeaderTimeLoaded = -1, m_nFooterTimeLoaded = -1;
};

extern CPageSetupDlg thePageSetupDlg;
