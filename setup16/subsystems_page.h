// Page 129: installs the Windows sub-systems the start-up checks found
// missing or old, Video for Windows through the run-and-wait library (the
// setup goes on after it) and Win32s by starting its setup (this one ends).
#pragma once

#include "wizard_page.h"

class CSubsystemsPage : public CWizardPage {
public:
    CSubsystemsPage();
    BOOL ShouldShow() override;
    int DoPageWork() override;
    void OnOK() override;
    // Goes on to the finish page, installing nothing, without a question.
    void OnCancel() override { CWizardPage::OnOK(); }

    BOOL m_bInstallWin32s;
    BOOL m_bInstallVfW;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void RunVideoForWindowsSetup();
    BOOL m_bWorking = FALSE;
};

// TRUE when the setup installs the program files: /N or the group "program".
BOOL ProgramFilesInstalled();
