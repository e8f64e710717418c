// The 16-bit warning pages that end the road of the start-up checks: file
// sharing (136) adds SHARE to AUTOEXEC.BAT and restarts the computer, the
// old Win32s (137) takes it out of SYSTEM.INI and removes its files with a
// batch file run after Windows has ended.
#pragma once

#include "wizard_page.h"

class CShareWarningPage16 : public CWizardPage {
public:
    CShareWarningPage16();
    void OnOK() override;

    int m_bAddShare = TRUE;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};

class COldWin32sPage16 : public CWizardPage {
public:
    COldWin32sPage16();
    void OnOK() override;

    int m_bOpenInstructions = FALSE;  // shown, and left alone, by the 16-bit build
    int m_bRemoveWin32s = TRUE;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void RemoveOldWin32s();
};

// The steps of the pages, each with its own result.
enum class AutoexecEdit { Done, NotFound, Unchanged };
// Finds AUTOEXEC.BAT (the roots of C: to Z:, then A: and B:, passing over
// letters without a drive or without media), keeps it as AUTOEXEC.BAK and
// writes it again with the SHARE lines before its first PATH line. The file
// found is left as it was whenever a step fails.
AutoexecEdit AddShareToAutoexec(CString* pFound = NULL);

// The old Win32s in SYSTEM.INI: its [386Enh] device= line, when that line's
// file is the Win32s driver in a directory of its own (never a root, the
// Windows or System directory or one that holds them, compared in canonical
// form; strDriverDir is that form).
struct CWin32sRemoval {
    CString strDriverLine;  // the line's value as it stands; empty: none
    CString strDriverDir;   // "C:\WINDOWS\SYSTEM\WIN32S"
};
CWin32sRemoval FindOldWin32s();
// A full MS-DOS path in one form for comparisons: "C:\A\B" with the drive
// in upper case, backslashes only, no empty, "." or ".." components and no
// trailing backslash ("C:\" for a root); empty when it names no drive's
// root or climbs above it.
CString CanonicalPath(const CString& strPath);
// Cuts "winmm16.dll" out of [boot] drivers=; FALSE when the write failed.
BOOL RemoveWinmm16FromDrivers();
// Removes exactly that [386Enh] line; FALSE when it could not.
BOOL RemoveSystemIniLine(LPCTSTR lpszSection, LPCTSTR lpszKey, LPCTSTR lpszValue);
// Writes delwin32.bat beside the setup program, else in the temporary
// directory; its full path, or empty when neither place takes it.
CString WriteRemovalBatch(const CString& strText);
// The lines of delwin32.bat, CR LF between them and none after the last.
CString BuildRemovalBatch(const CWin32sRemoval& removal, const CString& strSystemDir, const CString& strProgramDir);
