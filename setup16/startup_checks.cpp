#include "startup_checks.h"

#include <file_version.h>
#include <path.h>

#include "outside_libraries.h"
#include "setup_app16.h"
#include "setup_ids.h"
#include "small_pages.h"

namespace {

// Win32s older than this cannot be installed over: it must go first.
const WORD kFirstUpgradableWin32sBuild = 142;
// The Win32s the product brings.
const WORD kCurrentWin32sBuild = 172;
// Lets a missing library fail quietly instead of with the system's box.
const UINT kNoOpenFileErrorBox = 0x8000;

HMODULE LoadQuietly(LPCTSTR lpszPath)
{
    UINT oldMode = ::SetErrorMode(kNoOpenFileErrorBox);
    HMODULE hModule = ::LoadLibrary(lpszPath);
    ::SetErrorMode(oldMode);
    return hModule;
}

// A module loaded for one check, freed when the check is done.
class CCheckLibrary {
public:
    explicit CCheckLibrary(HMODULE hModule) : m_hModule(hModule) {}
    ~CCheckLibrary()
    {
        if (m_hModule != NULL)
            ::FreeLibrary(m_hModule);
    }
    CCheckLibrary(const CCheckLibrary&) = delete;
    CCheckLibrary& operator=(const CCheckLibrary&) = delete;
    HMODULE Get() const { return m_hModule; }

private:
    HMODULE m_hModule;
};

}  // namespace

int CheckFileSharing(const CString& strSourceDir)
{
    CString path = JoinPath(JoinPath(strSourceDir, WIN32S_SETUP_DIR), SHARE_TEST_LIBRARY);
    CCheckLibrary library(LoadQuietly(path));
    // Without the test library file sharing is taken as present.
    if (library.Get() == NULL)
        return 0;
    auto shareEnabled = reinterpret_cast<ShareEnabledProc>(::GetProcAddress(library.Get(), SHARE_TEST_ENTRY));
    if (shareEnabled == NULL) {
        AfxMessageBox("NO Function!!");
        return 0;
    }
    return shareEnabled() == 0 ? IDD_SHARE_WARNING : 0;
}

int CheckWin32s(CSetupApp16* pApp)
{
    // The System directory first: a copy elsewhere on the path is not the
    // Win32s that Windows runs.
    CPath systemCopy;
    systemCopy.SetToSystemDir();
    systemCopy.SetFileName(WIN32S_INFO_LIBRARY);
    HMODULE hModule = systemCopy.Exists() ? LoadQuietly(systemCopy) : NULL;
    if (hModule == NULL)
        hModule = LoadQuietly(WIN32S_INFO_LIBRARY);
    CCheckLibrary library(hModule);
    if (library.Get() == NULL) {
        pApp->m_bNeedWin32s = TRUE;
        pApp->m_bWin32sAbsent = TRUE;
        return 0;
    }
    auto getInfo = reinterpret_cast<GetWin32sInfoProc>(::GetProcAddress(library.Get(), WIN32S_INFO_ENTRY));
    // A Win32s without the entry is older than every one that has it.
    if (getInfo == NULL)
        return IDD_OLD_WIN32S;
    BYTE info[kWin32sInfoSize] = {};
    if (getInfo(info) != 0)
        return 0;
    WORD build = WORD(info[2] | (info[3] << 8));
    if (build < kFirstUpgradableWin32sBuild)
        return IDD_OLD_WIN32S;
    if (build < kCurrentWin32sBuild) {
        pApp->m_bNeedWin32s = TRUE;
        pApp->m_bWin32sAbsent = FALSE;
    }
    return 0;
}

void CheckVideoForWindows(CSetupApp16* pApp)
{
    CPath video;
    video.SetToSystemDir();
    video.SetFileName(VIDEO_LIBRARY);
    if (!video.Exists() || !pApp->m_bNeedVideoForWindows)
        return;
    CFileVersion version;
    WORD major = 0, minor = 0;
    if (!version.Load(video) || !version.GetFileVersion(major, minor))
        return;
    // Version 1.1 and every later one (1.10 and on, 2.0 and on).
    if (major > 1 || (major == 1 && minor >= 10))
        pApp->m_bNeedVideoForWindows = FALSE;
}

int RunStartupChecks(CSetupApp16* pApp)
{
    CString sourceDir;
    pApp->m_pSourcePath->GetDriveDir(sourceDir);
    if (int page = CheckFileSharing(sourceDir))
        return page;
    if (int page = CheckWin32s(pApp))
        return page;
    CheckVideoForWindows(pApp);
    return 0;
}

void SetSpaceFigures16(CSetupApp16* pApp)
{
    static const LONG kSpace[9] = {10943235, 8713947, 2229288, 29012081, 26782793,
                                   2229288,  41148017, 38918729, 2229288};
    for (int i = 0; i < 9; ++i)
        pApp->m_aSpace[i] = kSpace[i];
    // Win32s goes into the Windows directory along with the program.
    for (int type = 0; type < 3; ++type) {
        pApp->m_aSpace[type * 3] += pApp->SubsystemSpace();
        pApp->m_aSpace[type * 3 + 2] += pApp->SubsystemSpace();
    }
}
