// CFindReplaceDialog: the common Find or Replace dialog as a framework
// dialog. It is modeless and owns itself: made with new and Create, it
// deletes itself when its window goes (PostNcDestroy). Its owner learns of
// each request through the registered message FINDMSGSTRING, whose lParam
// GetNotifier turns back into the dialog; after IsTerminating the owner must
// forget the dialog.
#pragma once

#include <afxwin.h>
#include <commdlg.h>

class CFindReplaceDialog : public CDialog {
    DECLARE_DYNAMIC(CFindReplaceDialog)
public:
    CFindReplaceDialog();

    // The Find dialog (bFindDialogOnly) or the Replace dialog, started with
    // the texts given and the FR_ flags, owned by pParentWnd (the main
    // window when NULL), which receives the notices. FALSE when it cannot be
    // made.
    BOOL Create(BOOL bFindDialogOnly, LPCTSTR lpszFindWhat, LPCTSTR lpszReplaceWith = NULL,
                DWORD dwFlags = FR_DOWN, CWnd* pParentWnd = NULL);
    // The dialog a FINDMSGSTRING notice comes from, or NULL for a notice that
    // is not from a framework find dialog.
    static CFindReplaceDialog* PASCAL GetNotifier(LPARAM lParam);

    CString GetFindString() const { return m_fr.lpstrFindWhat; }
    CString GetReplaceString() const { return m_fr.lpstrReplaceWith; }
    BOOL SearchDown() const { return (m_fr.Flags & FR_DOWN) != 0; }
    BOOL FindNext() const { return (m_fr.Flags & FR_FINDNEXT) != 0; }
    BOOL MatchCase() const { return (m_fr.Flags & FR_MATCHCASE) != 0; }
    BOOL MatchWholeWord() const { return (m_fr.Flags & FR_WHOLEWORD) != 0; }
    BOOL ReplaceCurrent() const { return (m_fr.Flags & FR_REPLACE) != 0; }
    BOOL ReplaceAll() const { return (m_fr.Flags & FR_REPLACEALL) != 0; }
    BOOL IsTerminating() const { return (m_fr.Flags & FR_DIALOGTERM) != 0; }

    FINDREPLACE m_fr{};

protected:
    // The common dialog's own buttons do the work: the framework's OK and
    // Cancel must not end it as a modal dialog.
    void OnOK() override;
    void OnCancel() override;
    void PostNcDestroy() override;

    TCHAR m_szFindWhat[128];
    TCHAR m_szReplaceWith[128];

    DECLARE_MESSAGE_MAP()
};

// The hook through which the framework meets the dialog's window.
UINT_PTR CALLBACK AfxFindReplaceHook(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
