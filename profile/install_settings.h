// The script's interface sections (texts and titles for the pages and
// message boxes, the log file name, two numbers and the splash flag) and its
// Billboard sections. The setup uses FileCopyDelayInterval; the rest is read
// and kept.
#pragma once

#include "billboard.h"

#include <afx.h>

#include <memory>

class CProfileSection;

class CInstallSettings : public CObject {
public:
    CInstallSettings();
    ~CInstallSettings() override;

    // Applies the keys of one interface section; a later section or key
    // overwrites what an earlier one set, unknown keys are skipped.
    void ReadFromSection(const CProfileSection& section);
    // Appends the billboards of one Billboard section: each bitmap key with the
    // text key that follows it; a bitmap without a text is dropped.
    void ReadBillboards(const CProfileSection& section);

    int GetFileCopyDelayInterval() const { return m_nFileCopyDelayInterval; }
    void SetFileCopyDelayInterval(int nSeconds) { m_nFileCopyDelayInterval = nSeconds; }
    CBillboardList& GetBillboards() const { return *m_pBillboards; }

    // Each named by its script key.
    BOOL m_bDisplaySplashFlag;
    CString m_strLogFilename;
    int m_nFileCopyDelayInterval;
    int m_nInstallTitleHeight;
    CString m_strUnWelcomeText, m_strUnWelcomeTitle, m_strUnDoneText, m_strUnDoneTitle;
    CString m_strBrowseDirText, m_strBrowseDirTitle;
    CString m_strTypical, m_strCompact, m_strCustom;
    CString m_strInstallName, m_strPMGroup;
    CString m_strWelcomeTitle, m_strWelcomeText, m_strReadingInfoTitle, m_strReadingInfoText;
    CString m_strInstallOptionsTitle, m_strCustomOptionsTitle;
    CString m_strCustomMBOptionsTitle, m_strCustomMBOptionsText;
    CString m_strTypicalMBOptionsTitle, m_strTypicalMBOptionsText;
    CString m_strCompactMBOptionsTitle, m_strCompactMBOptionsText;
    CString m_strAbortedTitle, m_strAbortedText, m_strDoneTitle, m_strDoneText;
    CString m_strReallyCancelMBTitle, m_strReallyCancelMBText;
    CString m_strCopyingFilesTitle, m_strDefaultOptionDescription, m_strUninstallProgressTitle;
    CString m_strOutOfDiskTitle, m_strOutOfDiskText;

private:
    std::unique_ptr<CBillboardList> m_pBillboards;
};
