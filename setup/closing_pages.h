// The pages that end a road of the wizard: finish (115), installation not
// complete (116), restart Windows (138), uninstall not complete (179), the
// uninstall confirmation (1545) and uninstall finished (1547).
#pragma once

#include "wizard_page.h"

class CFinishPage : public CClosingPage {
public:
    CFinishPage();

protected:
    BOOL OnInitDialog() override;
};

class CNotInstalledPage : public CClosingPage {
public:
    CNotInstalledPage();
};

// The calls a restart makes, replaceable so that a test can make one fail.
struct RestartCalls {
    BOOL (*lookupPrivilegeValue)(LPCSTR, LPCSTR, PLUID) = ::LookupPrivilegeValue;
    BOOL (*openProcessToken)(HANDLE, DWORD, PHANDLE) = ::OpenProcessToken;
    BOOL (*adjustTokenPrivileges)(HANDLE, BOOL, PTOKEN_PRIVILEGES, DWORD, PTOKEN_PRIVILEGES,
                                  PDWORD) = ::AdjustTokenPrivileges;
    BOOL (*exitWindowsEx)(UINT, DWORD) = ::ExitWindowsEx;
    DWORD (*getLastError)() = ::GetLastError;
};
RestartCalls& TheRestartCalls();

class CRestartPage : public CClosingPage {
public:
    CRestartPage();
    void OnOK() override;
    // Ends the setup at once, without a restart and without a question.
    void OnCancel() override { CWizardPage::OnOK(); }

protected:
    BOOL OnInitDialog() override;
};

// Asks Windows to restart; on failure tells the user which call failed.
void RestartWindows();

class CNotUninstalledPage : public CClosingPage {
public:
    CNotUninstalledPage();
};

class CRemoveConfirmPage : public CWizardPage {
public:
    CRemoveConfirmPage();
    BOOL ConfirmCancel() override;

protected:
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    DECLARE_MESSAGE_MAP()
};

class CRemovedPage : public CClosingPage {
public:
    CRemovedPage();
};
