// Page 160, never shown: after the copy it writes the calendar program's
// paths and picture filters into TWWin40.ini and applies the registry
// entries and file types of the 16-bit settings files, then lets the chain
// pass over it.
#pragma once

#include "wizard_page.h"

class CFileTypesPage : public CWizardPage {
public:
    CFileTypesPage();
    // Does the work and answers FALSE.
    BOOL ShouldShow() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    CListBox m_fileTypes;
};

// TWWin40.ini's [GENERAL] and [FILTERS] sections in the Windows directory.
void WriteCalendarIni();
// The registry and mediatypes sections of qm_set16.ini, qm_set17.ini and
// qm_set18.ini beside the setup program.
void ApplySettingsFiles16();
// A resolved destination path for an INI value: one trailing backslash
// dropped, unless the path is a root ("C:\").
CString IniPathValue(const CString& strPath);
