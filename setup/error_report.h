// How the setup reports an error: one dialog (template 1544) naming the
// operation that failed and the exception's message, with the explanation
// and an error information line behind "&More>>".
#pragma once

#include <afxwin.h>
#include <point_font.h>
#include <xexception.h>

// A dialog that shows or hides its lower part; the hidden frame 123 marks
// the corner of the collapsed part.
class CExpandingDialog : public CDialog {
public:
    explicit CExpandingDialog(UINT nIDTemplate, CWnd* pParent = NULL) : CDialog(nIDTemplate, pParent) {}

    void Toggle();
    BOOL IsExpanded() const { return m_bExpanded; }

protected:
    BOOL OnInitDialog() override;
    afx_msg void OnMore();
    DECLARE_MESSAGE_MAP()

private:
    BOOL m_bExpanded = TRUE;
    CRect m_rcFull;
};

class CErrorDialog : public CExpandingDialog {
public:
    CErrorDialog();
    ~CErrorDialog() override;

    int m_nReport = 0;
    CString m_strOperation;
    CString m_strMessage;
    CString m_strExplanation;
    CString m_strErrorInfo;
    BOOL m_bCanContinue = FALSE;
    UINT m_nIconId = 32515;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()

private:
    CBrush m_brBackground;
    CPointFont m_smallFont;
};

// A missing or damaged install profile. Causes: 0 no destinations section,
// 1 destinations that cannot be resolved, 3 a diskette number without label.
class CInstallProfileException : public CXException {
    DECLARE_DYNAMIC(CInstallProfileException)
public:
    enum {
        missingSection = 0,
        unresolvedDestination = 1,
        badDiskNumber = 3,
        // A registry key of the settings script that the uninstall log
        // could not record as it is.
        unloggableKey = 4,
    };

    explicit CInstallProfileException(int nCause) : CXException(nCause) {}
    ~CInstallProfileException() override;
    BOOL FindMessage() override;
};

// The operation is string nMessageId formatted with the arguments (at most
// 512 characters). The exception stays the caller's.
void ReportError(UINT nMessageId, CException* e, ...);
// The same with "Continue Operation" and "Cancel Operation"; TRUE to continue.
BOOL ReportErrorWithChoice(UINT nMessageId, CException* e, ...);
int ReportException(int nReport, LPCTSTR lpszOperation, CException* e, BOOL bCanContinue, UINT nIconId);
int ShowErrorDialog(int nReport, LPCTSTR lpszOperation, LPCTSTR lpszClassName, int nCause, LPCTSTR lpszMessage,
                    LPCTSTR lpszExplanation, UINT nHelpId, BOOL bCanContinue, UINT nIconId);
